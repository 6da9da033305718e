/*
 * Drives the protocol from both ends: commands go in through HandleMsg and are compared with the
 * package text that sent() hands back, while replies and address notices are fed in as the server
 * would give them. Their results are read from the messages that collect() copies, from UserInfo
 * and from the stored preferences. A test that expects messages first puts up a screen or a table.
 * The last test feeds malformed bodies to the handlers and checks little more than that they
 * survive.
 */
#include "Classes/Client/Records/ChatRecords.h"
#include "Classes/Client/Records/InviteRecords.h"
#include "Classes/Client/Records/NetDataSet.h"
#include "Classes/Client/Records/PlayerDetailed.h"
#include "Classes/Client/Records/RoomListRecords.h"
#include "Classes/Client/ServerAddress.h"
#include "Classes/Client/UserInfo.h"
#include "Classes/Engine/Json/Object.h"
#include "Platform/Net/Http.h"
#include "Platform/Storage/Preferences.h"
#include "Tests/Client/ProtocolTest.h"

namespace {

using Requests = ProtocolTest;

TEST_F(Requests, CommandsSpeakTheServersVocabulary) {
    // The whole text is compared, so the sorted key order and the spelling of names such as
    // frd_invate count too. sent() empties the list, which leaves each expectation only the
    // package of its own command.
    const auto expectSent = [&](const char* wireForm, LocalMsgType command, const auto&... data) {
        protocol->HandleMsg(command, data...);
        EXPECT_EQ(sent(), Texts{wireForm});
    };
    // This has to come first: the protocol keeps 70000 as its room, and the sit-down and chat
    // packages below carry it though their data doesn't name it.
    expectSent(R"(room_join {"inviterId":0,"roomid":70000})", NET_REQ_R_JOIN, 70000);
    // A buy-in of 5'000'000'000 doesn't fit into 32 bits and must still arrive whole.
    expectSent(R"(room_pokD_sit_down {"autofill":1,"carryBet":5000000000,"roomid":70000,"seat":-1})",
               NET_REQ_R_POKER_SIT_DOWN, SitDownSendInfo{-1, 5'000'000'000, true});
    expectSent(R"(room_chat {"isQuickTxt":1,"msg":"hi","playerID":-1,"roomid":70000,"time":0,"type":2})",
               NET_REQ_R_CHAT_TEXT, RoomChatSendInfo{RoomChatType::Text, "hi", 0, 1, kWholeTable});
    // The voice bytes follow the closing brace instead of being part of the JSON. A text for
    // kWholeTable names player -1, while this voice, which sets no player, goes out with 0.
    expectSent(R"(room_chat {"playerID":0,"roomid":70000,"time":900,"type":3}frames)", NET_REQ_R_CHAT_VOICE,
               RoomChatSendInfo{.type = RoomChatType::Voice, .voiceData = "frames", .time = 900});
    expectSent(R"(player_interaction {"chip":1000,"func":5,"pageType":1,"playerID":4})", NET_REQ_GIVE_CHIP,
               NetDataSet{4, 1, 1000});
    expectSent(R"(img_details {"func":"img_details","imgID":5,"page":1,"playerID":4,"rows":9})",
               NET_REQ_PHOTO_DETAILS, ImgDetailsSendInfo{4, 5, 1, 9, PhotoFunc::Details});
    // The report names its player as bePlayerId and leaves out the page, rows and image id that
    // the details request above carries.
    expectSent(R"(player_data {"bePlayerId":4,"func":"headimg_reprot"})", NET_REQ_PHOTO_HEAD_REPORT,
               ImgDetailsSendInfo{.playerID = 4, .func = PhotoFunc::HeadReport});
    expectSent(R"(player_frd {"frdID":4,"func":"frd_invate"})", NET_REQ_INVITE,
               frd_invateSendInfo{.func = InviteFunc::Invite, .frdID = 4});
    expectSent(R"(gameRoom_handler {"condition_10":1,"condition_5":0,"condition_9":0,"condition_e":0,)"
               R"("condition_f":0,"func":"pokD_room_list","level":-1,"page":1,"rows":8})",
               NET_REQ_R_POKER_ROOM_LIST,
               RoomListSendInfo{
                   .func = RoomListFunc::PokDengRooms, .page = 1, .rows = 8, .level = -1, .condition_10 = 1});

    // A bet without data, a fold with a blank NetDataSet and a heartbeat at this point put no
    // package on the connection.
    protocol->HandleMsg(NET_REQ_R_BET);
    protocol->HandleMsg(NET_REQ_R_FOLD, NetDataSet{});
    protocol->req_Heartbeat();
    EXPECT_EQ(sent(), Texts{});
}

TEST_F(Requests, OnlyTheLatestPlayerCardIsShown) {
    run(SceneId::Lobby);
    // The vector belongs to the handler stored in onMessage, so assign no other handler while this
    // reference is in use.
    const auto& cards = collect<PlayerDetailed>();
    protocol->HandleMsg(NET_REQ_PLAYER_INFO, 4);
    const std::string firstId = lastSentId;
    protocol->HandleMsg(NET_REQ_PLAYER_PHOTOS, 4);
    // This answers the first request after the second has gone out, so it is dropped. The two
    // cards come from the replies with the latest id, which stays valid for more than one reply.
    reply("player_interaction", R"({"func":1,"id":4})", firstId);
    // There is no id at the top level here; the 4 comes from the photo's idBgt. The reply after it
    // names nobody and gives -1.
    reply("player_interaction", R"({"func":2,"photoFlag":1,"imgHall":[{"id":8,"idBgt":4}]})", lastSentId);
    reply("player_interaction", R"({"func":2})", lastSentId);

    ASSERT_EQ(cards.size(), 2u);
    EXPECT_EQ(cards[0].getId(), 4);
    EXPECT_TRUE(cards[0].getAlreadyFriend());
    EXPECT_EQ(cards[1].getId(), -1);
    EXPECT_EQ(cards[1].getPlayerAllowSeePhotoMark(), kPhotosForAnyone);
}

TEST_F(Requests, ShopLeavesOutNewerGoodsAndCountsBoughtVoices) {
    run(SceneId::Lobby);
    const auto& lists = collect<GoodsVector>();
    // The goods with version 99 are left out, so one of the two remains. The chip count in the
    // same reply goes to UserInfo.
    reply("goods_list", R"({"chip":5000000000,"items":[{"id":1},{"id":2,"version":"99"}]})");
    ASSERT_EQ(lists.size(), 1u);
    EXPECT_EQ(lists[0].goods.size(), 1u);
    EXPECT_EQ(UserInfo::getInstance()->getChipCnt(), 5'000'000'000);

    // Only the first purchase counts as voices: 404000 is another kind of item and the third
    // purchase failed, so the total is 3 rather than 8 or 15.
    reply("item_buy", R"({"success":true,"itemID":403001,"qty":3})");
    reply("item_buy", R"({"success":true,"itemID":404000,"qty":5})");
    reply("item_buy", R"({"success":false,"itemID":403001,"qty":7})");
    EXPECT_EQ(UserInfo::getInstance()->getVoiceItemNumber(), 3);
}

class Notice : public ProtocolTest {
protected:
    // Whether it opened a connection.
    bool announce(const std::string& body) {
        // Closing first means that a state other than Closed afterwards is the work of this
        // notice.
        OnlineConnection::getInstance()->close();
        protocol->onServerGotten({.succeeded = true, .status = 200, .body = body});
        return OnlineConnection::getInstance()->get_state() != ConnectState::Closed;
    }

    bool announceServer(const Json::Value& server) {
        // Building the body from a Json::Value lets a case send a number as the server, which a
        // string parameter couldn't.
        return announce(json::compact(json::object({{"serverIP", server}, {"trackingIP", ""}})));
    }
};

TEST_F(Notice, NamesTheServerUntilOneIsStored) {
    platform::preferences::setString("PORT", "9000");
    // This body differs from the accepted one below in lacking trackingIP, and that alone keeps
    // the connection closed.
    EXPECT_FALSE(announce(R"({"serverIP":"127.0.0.2"})"));
    EXPECT_FALSE(announce("[broken"));
    EXPECT_TRUE(announceServer("127.0.0.2"));
    // A later notice still opens a connection, but the host stored first stays. The stored port
    // 9000 had no host beside it, and 8089 replaced it along with the first host.
    EXPECT_TRUE(announceServer("127.0.0.3"));
    EXPECT_EQ(storedServerAddress().host, "127.0.0.2");
    EXPECT_EQ(storedServerAddress().port, "8089");
}

// What is stored is used at every later launch.
TEST_F(Notice, KeepsOnlyABareHostAndTakesAnythingElseForNoAddress) {
    // A port, a path, a trailing space or a number each disqualify the value. A colon alone is no
    // ground for refusal, since ::1 is a valid host.
    const struct {
        Json::Value server;
        bool isHost;
    } cases[]{
        {"localhost", true},
        {"127.0.0.2", true},
        {"::1", true},
        {"127.0.0.65:9999/zz?", false},
        {"127.0.0.2:8089", false},
        {"127.0.0.2/zz", false},
        {"127.0.0.2 ", false},
        {"x:1/y", false},
        {"", false},
        {7, false},
    };
    for (const auto& [server, isHost] : cases) {
        // Both preferences are reset in each round because a host that is already stored would
        // outlast the notice and decide the result of the next case.
        platform::preferences::setString("IP", "");
        platform::preferences::setString("PORT", "");
        EXPECT_EQ(announceServer(server), isHost) << json::compact(server);
        EXPECT_EQ(storedServerAddress().host, isHost ? server.asString() : "") << json::compact(server);
        EXPECT_EQ(platform::preferences::getString("IP"), isHost ? server.asString() : "")
            << json::compact(server);
        EXPECT_EQ(platform::preferences::getString("PORT"), isHost ? "8089" : "") << json::compact(server);
    }

    platform::preferences::setString("IP", "127.0.0.65:9999/zz?");  // kept by an earlier version
    platform::preferences::setString("PORT", "8089");
    // The check applies to reading as well: a stored value that isn't a bare host counts as no
    // address, so the next notice can replace it.
    EXPECT_EQ(storedServerAddress().host, "");
    EXPECT_TRUE(announceServer("127.0.0.2"));
    EXPECT_EQ(platform::preferences::getString("IP"), "127.0.0.2");
}

// Every key that matters holds the same wrong thing, at two depths. The sanitizers are the judge.
TEST_F(Requests, NoBodyHarmsTheClient) {
    // The handlers need a table with players, or many of them could return before they read the
    // body.
    joinTable({10, 20});
    const auto filledWith = [](const Json::Value& filler) {
        Json::Value body;
        for (const char* key : {"chip",
                                "card",
                                "cards",
                                "chipPools",
                                "gameRoom",
                                "pulbicCards",
                                "play_player_key",
                                "reconnection",
                                "seatwinchip",
                                "playerSeat",
                                "gameEndData",
                                "dropResult",
                                "level",
                                "win",
                                "percentage",
                                "minBet",
                                "maxPlayerNum",
                                "totalMoney",
                                "curRunMoney",
                                "nextseat",
                                "type",
                                "func",
                                "code",
                                "name",
                                "sign",
                                "img",
                                "items",
                                "version",
                                "qty",
                                "tasks",
                                "base",
                                "ranks",
                                "rankingData",
                                "msg",
                                "list",
                                "frd",
                                "winRate",
                                "countData",
                                "logAward",
                                "comments",
                                "amount",
                                "success",
                                "suceess",
                                "pokerType"}) {
            body[key] = filler;
        }
        // These two overwrite the filler, so that each object names seat 0, where player 100 sits,
        // and gets past the search for a seat.
        body["seat"] = body["seatNum"] = 0;
        return body;
    };
    // The fillers include both ends of the 64-bit range, 1e300 as a number beyond it, a string and
    // a nested array.
    for (const char* text :
         {"null", "1", "22", "-9223372036854775808", "9223372036854775807", "1e300", "\"x\"", "[[]]"}) {
        const Json::Value filler = *json::parse(text);
        Json::Value list;
        list.append(filledWith(filler));
        // Four shapes for each of the eight fillers: the bare value, an object full of it, an
        // object whose keys hold a list with such an object, and one whose keys hold the object
        // itself.
        for (const Json::Value& body : {filler, filledWith(filler), filledWith(list), filledWith(list[0])}) {
            const std::string bytes = json::compact(body);
            for (const char* name :
                 {"room_join_room", "room_site_down", "room_game_start", "room_bet_chip", "room_fold_poker",
                  "room_chip_pools", "room_next_run", "room_game_over", "room_chat", "room_giveChip",
                  "room_interaction", "room_carrychip", "room_stand_up", "room_pokD_join", "room_friend_msg",
                  "room_ip", "game_error"}) {
                push(name, bytes);
            }
            // A fresh request in each round sets lastSentId, so that the player_interaction reply
            // isn't dropped as an answer to an older one.
            protocol->HandleMsg(NET_REQ_PLAYER_INFO, 4);
            for (const char* name :
                 {"player_task", "player_interaction", "item_use", "img_details", "img_commnet", "goods_list",
                  "item_buy", "message", "room_list", "notice_list"}) {
                reply(name, bytes, lastSentId);
            }
            for (int function = 64; function <= 87; ++function)
                answer(static_cast<FunctionId>(function), bytes);
            // Two rules are checked by value after each body: the all-in sum never turns negative,
            // and the card count stays within its array.
            EXPECT_GE(protocol->GetAllInBetNum(0), 0);
            EXPECT_LE(room.publicCardCount, Room_Info::kMaxPublicCards);
        }
    }
}

}  // namespace
