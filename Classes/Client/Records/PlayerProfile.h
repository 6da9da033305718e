#pragma once

#include <cstdint>
#include <string>

enum class Sex { NotSet = 0, Male = 1, Female = 2 };

// The name under which a player's head picture is cached.
std::string headIconName(int playerId);

// What the user's own profile and another player's card have in common.
class PlayerProfile {
public:
    const std::string& getName() const { return name_; }
    void setName(const std::string& text) { name_ = text; }
    Sex getSex() const { return sex_; }
    void setSex(Sex value) { sex_ = value; }
    int getLv() const { return level_; }
    void setLv(int value) { level_ = value; }
    std::int64_t getChipCnt() const { return chips_; }
    void setChipCnt(std::int64_t value) { chips_ = value; }
    std::int64_t getDiamond() const { return diamonds_; }
    void setDiamond(std::int64_t value) { diamonds_ = value; }
    const std::string& getAddersss() const { return place_; }  // where the player lives
    void setAddersss(const std::string& text) { place_ = text; }
    const std::string& getSignature() const { return signature_; }
    void setSignature(const std::string& text) { signature_ = text; }
    const std::string& getHeadIconName() const { return headIconName_; }  // the cache file
    void setHeadIconName(const std::string& text) { headIconName_ = text; }

private:
    std::string name_;
    Sex sex_ = Sex::NotSet;
    int level_ = 0;
    std::int64_t chips_ = 0;
    std::int64_t diamonds_ = 0;
    std::string place_;
    std::string signature_;
    std::string headIconName_;
};
