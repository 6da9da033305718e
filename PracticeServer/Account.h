#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace practice {

struct Comment {
    int author = 0;
    std::string text;
};

struct Photo {
    int id = 0;
    std::string path;  // on the web service
    std::set<int> likedBy;
    std::set<int> reportedBy;
    std::vector<Comment> comments;  // newest first
    bool isNew = false;
};

struct Mail {
    enum class Kind { System, FriendRequest, ChipGift, RequestAccepted };
    enum class State { Unread, Read, Taken };

    int id = 0;
    Kind kind = Kind::System;
    State state = State::Unread;
    int sender = 0;
    std::string title;
    std::string text;
    std::int64_t time = 0;  // milliseconds since 1970
    std::int64_t chips = 0;
    std::map<int, int> items;  // amounts by item id
};

struct Question {
    int id = 0;
    std::string text;
    std::int64_t time = 0;  // milliseconds since 1970
};

// What statistics, achievements, tasks and leader boards count.
enum class Tally {
    HandsPlayed,
    HandsWon,
    Showdowns,
    Folds,
    AllIns,
    ChipsWon,
    BiggestWin,
    MostChips,
    SecondsPlayed,
    ChipGifts,
    Expressions,
    ChatMessages,
    Friends,
    Photos,
    Purchases,
    Level,
};

enum class PhotoAudience { Nobody, Friends, Everybody };

// All that the server knows of one player, be it a person or a computer player.
struct Account {
    int id = 0;
    bool isComputer = false;
    std::string name;
    std::string signature;
    std::string address;
    std::string head;  // a path on the web service, or a whole URL
    int sex = 0;       // 0 not given, 1 male, 2 female

    std::int64_t chips = 0;  // without those at a table
    std::int64_t diamonds = 0;
    int level = 1;
    int experience = 0;                      // within the level
    std::map<int, int> items;                // amounts of items and pieces, by id
    std::map<int, std::int64_t> itemExpiry;  // of items that last a while: milliseconds since 1970

    std::map<Tally, std::int64_t> tallies;
    std::string bestHand;  // five card codes
    std::uint32_t bestScore = 0;
    std::set<int> claimedAchievements;
    std::map<int, std::int64_t> tasks;  // progress of the running tasks, by id
    std::size_t tasksGiven = 0;

    std::vector<Photo> photos;
    std::set<int> friends;
    std::set<int> giftedToday;
    std::set<int> reportedHeads;
    std::map<int, std::int64_t> statisticsOpenUntil;  // by player: milliseconds since 1970
    std::map<int, std::int64_t> invitedAt;            // by friend: milliseconds since 1970
    std::vector<Mail> mail;                           // newest first
    std::vector<Question> questions;

    bool isOnline = false;
    bool isBound = false;  // can log in with an e-mail address
    bool allowsFollowing = true;
    bool allowsInvitations = true;
    PhotoAudience photoAudience = PhotoAudience::Everybody;

    int logins = 0;
    std::int64_t lastDay = 0;  // days since 1970 of the last login; 0 before the first
    int loginDay = 1;          // in the cycle of seven awards
    bool loginAwardWaits = true;
    int almsTakenToday = 0;
    bool hasRatingAward = false;

    bool hasNewPhoto() const { return !photos.empty() && photos.back().isNew; }
    bool showsPhotosTo(int viewer) const {
        return viewer == id || photoAudience == PhotoAudience::Everybody ||
               (photoAudience == PhotoAudience::Friends && friends.contains(viewer));
    }
};

}  // namespace practice
