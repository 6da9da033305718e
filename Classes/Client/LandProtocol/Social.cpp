/*
 * Turns the server's replies about rankings, friends, searches and the mailbox into records that
 * LandProtocol keeps, then posts a message to the layer of the screen concerned. The helpers at
 * the top convert single JSON entries, and the parse methods store the results in boards_,
 * friendLists_, search_ and mailbox_. Storing comes before posting, so the records are up to date
 * when the message goes out. Replies about an added or deleted friend change no list here and only
 * report the outcome.
 */
#include <algorithm>

#include "Classes/Client/LandProtocol.h"
#include "Classes/Client/Records/ShownTexts.h"
#include "Classes/Client/Wire/Readers.h"
#include "Classes/Client/Wire/Results.h"
#include "Platform/Base/Log.h"

using namespace json;
using namespace wire;
using results::layerOf;
using results::post;

namespace {

// A kind's position here, not its enum value, is its index in friendLists_: NewPhotos has the
// value 1 but the index 0. The last entry also serves unknown kinds.
constexpr FriendListKind kFriendListKinds[] = {FriendListKind::NewPhotos, FriendListKind::Online,
                                               FriendListKind::Active};

// In the order of RankType.
constexpr LocalMsgType kBoardMessages[kRankTypeCount] = {NET_SUC_RANK_1, NET_SUC_RANK_2, NET_SUC_RANK_3,
                                                         NET_SUC_RANK_4, NET_SUC_RANK_5};

int slotOf(RankType type) {
    return static_cast<int>(type) - static_cast<int>(RankType::TotalChips);
}

// The board's rows name their player and place with other keys than the user's row and yesterday's.
RankData::rankPlayData toRankRow(const Json::Value& entry, RankType type, const char* nameKey,
                                 const char* rankKey) {
    RankData::rankPlayData row{.rank = readInt(entry, rankKey),
                               .playerId = readInt(entry, "idBgt"),
                               .headImg = readText(entry, "headImg"),
                               .name = readShownText(entry, nameKey, kLongestName),
                               .upRanking = readInt(entry, "upRanking")};
    const char* value = "rankingData";
    // The same key is read for each board, but the type decides how it is read and which one of
    // the five fields takes it; the other four are left untouched.
    switch (type) {
        case RankType::TotalChips: row.rankingData1 = readChips(entry, value); break;
        case RankType::WinRate: row.rankingData2 = readRate(entry, value); break;
        case RankType::ChipsWon: row.rankingData3 = readChips(entry, value); break;
        case RankType::HandsWon: row.rankingData4 = readInt(entry, value); break;
        case RankType::Activity: row.rankingData5 = readRate(entry, value); break;
    }
    return row;
}

PlayerInfo toFriend(const Json::Value& entry, FriendListKind kind) {
    PlayerInfo player = toListedPlayer(entry);
    switch (kind) {
        case FriendListKind::NewPhotos: player.setbPlayerUpdatePic(readBool(entry, "new")); break;
        case FriendListKind::Online: player.setbPlayerOnline(readBool(entry, "Online")); break;
        case FriendListKind::Active: player.setbPlayerActive(readBool(entry, "alive")); break;
    }
    return player;
}

MessageData::MessageListItem toMessage(const Json::Value& entry) {
    return {.id = readInt(entry, "id"),
            .title = readShownText(entry, "title", kLongestTitle),
            .contxt = readShownText(entry, "contxt", kLongestMessage),
            .state = readEnum<MessageData::State>(entry, "state"),
            .msgType = readEnum<MessageData::Kind>(entry, "msgType"),
            .time = readText(entry, "time"),
            .chip = readChips(entry, "chip"),
            .playerID = readInt(entry, "playerID"),
            .isAward = readBool(entry, "isAward"),
            .headImg = readText(entry, "headImg"),
            .items = readText(entry, "items")};
}

// The late reply to an earlier visit's request must not list a message twice.
void appendMessages(const Json::Value& result, MessageData& mailbox) {
    forFirst(result, "list", kMostEntries, [&](const Json::Value& entry) { mailbox.add(toMessage(entry)); });
}

}  // namespace

RankData* LandProtocol::getRankingData(RankType type) {
    // slotOf checks nothing, so an unknown type must be turned away before it becomes an index
    // into boards_.
    return exists(type) ? orNull(boards_[slotOf(type)]) : nullptr;
}

void LandProtocol::parseRankingData(Result result) {
    const auto type = readEnum<RankType>(result, "type");
    if (!exists(type)) return;
    // A fresh board replaces the former one, so no row of an earlier reply survives, and pointers
    // to former rows must not be used any more.
    RankData& board = boards_[slotOf(type)].emplace();
    const auto toOwnOrFormerRow = [type](Result entry) { return toRankRow(entry, type, "name", "rank"); };
    board.base = toOwnOrFormerRow(member(result, "base"));
    board.time = readText(member(result, "base"), "time");
    board.hRank = readList(result, "hRank", toOwnOrFormerRow);
    board.ranks = readList(result, "ranks", [type](Result entry) {
        auto row = toRankRow(entry, type, "playerName", "ranking");
        row.online = readInt(entry, "online") == 0;  // the server's sense is reversed here
        return row;
    });
    post(layerOf(SceneId::Rankings), kBoardMessages[slotOf(type)]);
}

PlayerList& LandProtocol::getFriendList(FriendListKind kind) {
    const auto* last = std::end(kFriendListKinds) - 1;  // stands in for an unknown kind
    // The search stops before the last entry, so a kind that is not found yields that entry's
    // index: Online gives 1, Active gives 2, and so does an unknown kind.
    return friendLists_[std::find(kFriendListKinds, last, kind) - kFriendListKinds];
}

void LandProtocol::friendListClear(FriendListKind kept) {
    // Without this check an unknown kind would differ from every entry, and all three lists would
    // be emptied.
    if (std::ranges::count(kFriendListKinds, kept) == 0) return;
    for (const FriendListKind kind : kFriendListKinds) {
        if (kind != kept) getFriendList(kind).clear();
    }
}

void LandProtocol::onFriendList(Result result) {
    parseFriendList(result);
    SceneId asker = SceneId::Friends;
    // The later check wins: a running FriendSearch overrides Lobby, and Friends is addressed when
    // neither runs.
    if (isRunningScreen(SceneId::Lobby)) asker = SceneId::Lobby;
    if (isRunningScreen(SceneId::FriendSearch)) asker = SceneId::FriendSearch;
    post(layerOf(asker), NET_SUC_FRIEND_LIST);
}

void LandProtocol::parseFriendList(Result result) {
    friendCount_ = readInt(result, "frdCount");
    friendLimit_ = readInt(result, "maxFrd");
    // Only the list that "func" names is replaced, and as a whole. With an unknown name the lists
    // stay as they were, though the two counts above are already taken over.
    for (const FriendListKind kind : kFriendListKinds) {
        if (readText(result, "func") != nameOf(kind)) continue;
        getFriendList(kind) = readList(result, "frd", [kind](Result entry) { return toFriend(entry, kind); });
    }
}

void LandProtocol::onSearch(Result result) {
    if (readBool(result, "success")) parseSearchPlayerList(result);
    // The message goes out after a failed search too, with search_ unchanged.
    post(layerOf(isRunningScreen(SceneId::Friends) ? SceneId::Friends : SceneId::FriendSearch),
         NET_SUC_FRIEND_SEARCH);
}

void LandProtocol::parseSearchPlayerList(Result result) {
    search_.total = readInt(result, "total");
    search_.limit = readInt(result, "max");
    // Found players join those already in search_, so several replies add up, while total and
    // limit hold the latest reply's numbers.
    forFirst(result, "frd", kMostEntries,
             [&](Result entry) { search_.players.push_back(toFriend(entry, FriendListKind::Online)); });
}

void LandProtocol::onFriendAdded(Result result) {
    if (readBool(result, "success")) post(layerOf(SceneId::FriendSearch), NET_SUC_FRIEND_ADD);
}

void LandProtocol::onFriendDeleted(Result result) {
    post(layerOf(SceneId::Friends), NET_SUC_FRIEND_DELETE, readBool(result, "success"));
}

void LandProtocol::parseMessage(Result result) {
    // The mailbox is made by the first reply and then reused, so later replies add to the same
    // lists.
    MessageData& mailbox = mailbox_ ? *mailbox_ : mailbox_.emplace();
    mailbox.frdMsgCount = readInt(result, "frdMsgCount");
    mailbox.sysMsgCount = readInt(result, "sysMsgCount");

    MailboxReply reply{readEnum<MailboxFunc>(result, "func"), readBool(result, "success"),
                       readInt(result, "msgID")};
    if (reply.func == MailboxFunc::List) {
        appendMessages(result, mailbox);
        reply.success = true;  // a list comes without the key
    } else if (reply.func != MailboxFunc::TakeAward) {
        platform::log("message func %d success %d", static_cast<int>(reply.func), reply.success);
    } else if (reply.success) {
        // Only system messages are searched for the award. The list shares its messages, so
        // whoever holds the same pointer sees the new state as well.
        for (const auto& message : mailbox.systemMessages) {
            if (message->id == reply.messageId) message->state = MessageData::State::AwardTaken;
        }
    }
    // Every kind of reply gets here, failed ones included, so the receiver has to look at func and
    // success.
    post(layerOf(SceneId::Mailbox), NET_SUC_MESSAGE, reply);
}
