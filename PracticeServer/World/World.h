#pragma once

#include <map>
#include <string>
#include <vector>

#include "PracticeServer/Catalogue.h"
#include "PracticeServer/Net/Messages.h"
#include "PracticeServer/PracticeServer.h"
#include "PracticeServer/Rules/Dice.h"

namespace practice {

constexpr std::int64_t kSecond = 1000;  // all times are in milliseconds
constexpr std::int64_t kMinute = 60 * kSecond;
constexpr std::int64_t kHour = 60 * kMinute;
constexpr std::int64_t kDay = 24 * kHour;

// The players, and what every part of the server needs: the time, chance, and a way to reach them.
class World {
public:
    World(std::string host, std::uint32_t seed, PracticeServer::Clock clock, Messenger& messenger);

    const std::string& host() const { return host_; }
    std::int64_t now() const { return clock_(); }
    Dice& dice() { return dice_; }
    Messenger& messenger() { return messenger_; }
    int newId() { return ++lastId_; }  // for photos, mail and questions

    std::map<int, Account>& accounts() { return accounts_; }
    Account* find(std::int64_t id);
    Account& at(std::int64_t id);  // refuses an unknown id
    const std::vector<int>& computers() const { return computers_; }

    // The account that the next new player gets. It exists beforehand so that a test can prepare it.
    Account& newcomer() { return accounts_.at(newcomer_); }
    Account& admitNewcomer();
    // Everybody but the newcomer, by id.
    std::vector<Account*> players();

    // The way into an account. A guest's key is the device, a registered player's the e-mail address.
    struct Login {
        int player = 0;
        std::string passwordDigest;
    };
    std::map<std::string, Login>& logins() { return logins_; }

    std::string url(const std::string& path) const;
    std::string headUrl(const Account& account) const { return url(account.head); }
    // Returns the path under which the web service serves the bytes.
    std::string storePicture(std::string bytes);
    const std::string* storedPicture(const std::string& path) const;

    void deliver(Account& to, Mail mail);

    // Time passes for the computer players too: they answer a friend request after a moment.
    void poll();
    void answerLater(int computer, int asker);

private:
    struct FriendRequest {
        int computer;
        int asker;
        std::int64_t answerTime;
    };

    std::string host_;
    PracticeServer::Clock clock_;
    Messenger& messenger_;
    Dice dice_;
    std::map<int, Account> accounts_;
    std::vector<int> computers_;
    std::map<std::string, Login> logins_;
    std::map<std::string, std::string> pictures_;
    std::vector<FriendRequest> friendRequests_;
    int newcomer_;
    int lastId_ = 0;
};

// strftime in UTC.
std::string timeText(std::int64_t time, const char* pattern);
// "7 Mar 2026 12:30:00 GMT", the clock of the shop and the leader boards.
std::string serverTimeText(std::int64_t time);
// "2026-03-07 12:30:00"
std::string dateTimeText(std::int64_t time);

}  // namespace practice
