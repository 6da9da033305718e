#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

enum class MailboxType { Friends = 1, System = 2 };
enum class MailboxFunc { None = 0, List = 1, Delete = 2, TakeAward = 3, AcceptFriend = 4, Read = 5 };

// Which mailbox request was answered, and how.
struct MailboxReply {
    static constexpr int kUnnamed = 0;

    MailboxFunc func = MailboxFunc::None;
    bool success = false;
    int messageId = kUnnamed;
};

// The mailbox.
struct MessageData {
    enum class Kind { System = 0, FriendRequest = 1, ChipGift = 2, RequestAccepted = 3 };
    enum class State { Unread = 0, Read = 1, AwardTaken = 2 };

    struct MessageItem {
        int itemId = 0;
        int count = 0;
    };

    struct MessageListItem {
        int id = 0;
        std::string title;
        std::string contxt;
        State state = State::Unread;
        Kind msgType = Kind::System;
        std::string time;  // "2015-03-07 12:30:00"
        std::int64_t chip = 0;
        int playerID = 0;
        bool isAward = false;
        std::string headImg;
        std::string items;  // "id:count;id:count"

        std::string getTimeString() const;                      // "12:30:00", or empty
        int getDateMonth() const;                               // 1 when it cannot be read
        int getDateDay() const;                                 // likewise
        std::string getDateString() const;                      // "Mar 07th"
        void getItemInfo(std::vector<MessageItem>& out) const;  // appends
    };

    // Shared, so that a row on the screen may outlast its message's place in the list.
    using List = std::vector<std::shared_ptr<MessageListItem>>;

    int frdMsgCount = 0;
    int sysMsgCount = 0;
    List friendMessages;  // changed only through add() and removeItem()
    List systemMessages;  // likewise

    // Appends the message to the list of its kind, unless that list holds a message of its id already.
    void add(const MessageListItem& message);
    void removeItem(const MessageListItem* item);  // from the friend messages only

private:
    // The ids that each list holds, so that a check costs the same however full the mailbox is.
    std::unordered_set<int> friendIds_;
    std::unordered_set<int> systemIds_;
};
