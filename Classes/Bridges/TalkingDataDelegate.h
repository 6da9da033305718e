#pragma once

#include <map>
#include <string>

// Reports to the game-analytics service.
class TalkingDataDelegate {
public:
    // `kind` is the number of a LoginKind. setSex and setLevel do nothing until the service has an account.
    static void setLogin(const std::string& accountId, const std::string& name, int kind);
    static void setSex(int gender);
    static void setLevel(int level);

    static void onPurchase(const std::string& item, int count, double price);
    static void onUse(const std::string& item, int count);
    static void onReward(double amount, const std::string& reason);

    static void onBegin(const std::string& mission);
    static void onCompleted(const std::string& mission);
    static void onFailed(const std::string& mission, const std::string& cause);

    static void onEvent(const std::string& eventId, const std::map<std::string, std::string>& values);
    static void onSetFollowTrack(bool allowed);
    static void onSetInviteTrack(bool allowed);
    static void onSetSeePhotoTrack(int audience);  // 0 no one, 1 only friends, otherwise anyone
};
