/*
 * Holds one listed player as plain values; the setters store what they get without checks. For
 * friend lists and search results, toFriend takes the player that toListedPlayer returns and sets
 * the flag that matches the list's kind. PlayerList stores its entries by value, so changing a
 * copy leaves the list as it was.
 */
#pragma once

#include <string>
#include <vector>

enum class FriendListKind { NewPhotos = 1, Online = 2, Active = 3 };
enum class WallKind { None = 0, Recommended = 1, Nearby = 2, Active = 3 };

// One entry of the player wall, a friend list or the search results.
class PlayerInfo {
public:
    int getPlayerID() const { return id_; }
    void setPlayerID(int value) { id_ = value; }
    // The reference points into this object, so it ends with the entry, for example when
    // parseFriendList replaces the list.
    const std::string& getPlayerName() const { return name_; }
    void setPlayerName(const std::string& text) { name_ = text; }
    const std::string& getPlayerHeadIconUrl() const { return headUrl_; }
    void setPlayerHeadIconUrl(const std::string& text) { headUrl_ = text; }
    const std::string& getPlayerHeadIconName() const { return headIconName_; }  // the cache file
    void setPlayerHeadIconName(const std::string& text) { headIconName_ = text; }
    bool getbPlayerOnline() const { return online_; }
    void setbPlayerOnline(bool value) { online_ = value; }
    bool getbPlayerUpdatePic() const { return hasNewPhoto_; }
    void setbPlayerUpdatePic(bool value) { hasNewPhoto_ = value; }
    bool getbPlayerActive() const { return active_; }
    void setbPlayerActive(bool value) { active_ = value; }

    // No reply fills these.
    const std::string& getPlayerUpdatePicUrl() const { return newPhotoUrl_; }
    void setPlayerUpdatePicUrl(const std::string& text) { newPhotoUrl_ = text; }
    const std::string& getPlayerUpdatepicName() const { return newPhotoName_; }
    void setPlayerUpdatepicName(const std::string& text) { newPhotoName_ = text; }
    bool getbPlayerHeadIconUpdate() const { return headDrawn_; }
    void setbPlayerHeadIconUpdate(bool value) { headDrawn_ = value; }

private:
    int id_ = 0;
    std::string name_;
    std::string headUrl_;
    std::string headIconName_;
    // A false flag may just mean that the entry came with a list of another kind: toFriend reads
    // one of "new", "Online" and "alive" per entry.
    bool online_ = false;
    bool hasNewPhoto_ = false;
    bool active_ = false;

    std::string newPhotoUrl_;
    std::string newPhotoName_;
    bool headDrawn_ = false;
};

using PlayerList = std::vector<PlayerInfo>;
