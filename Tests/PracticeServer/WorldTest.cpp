/*
 * Checks what surrounds the tables: pictures, accounts, shop, awards, friends, photos, profiles
 * and ranking boards. The fixture logs Ann in and keeps both the login reply and a reference to
 * her account on the server. Tests set the account up directly through that reference, act through
 * requests, and compare the replies with the account. Rules that depend on the time of day or on a
 * duration are tested by moving the clock on.
 */
#include "Platform/Base/Clock.h"
#include "Platform/Render/Image.h"
#include "PracticeServer/Catalogue.h"
#include "Tests/PracticeServer/Visitor.h"

namespace practice {
namespace {

using namespace catalogue;

constexpr double kSecondsPerDay = 24 * 3600;

// Returns the first match, or a null value if there is none, which tests use to show that an entry
// is absent.
Json::Value entryWith(const Json::Value& list, const char* key, const Json::Value& value) {
    for (const Json::Value& entry : list) {
        if (entry[key] == value) return entry;
    }
    return {};
}

// The order of the members matters: Ann connects, then logs in, and only then is the reference to
// her account taken.
struct PracticeWorld : testing::Test, Venue {
    // In these tests func 1 lists the mail, 3 collects the award of a message and 4 accepts a
    // request for friendship.
    Json::Value mail(Visitor& visitor, int type, int func, const Json::Value& id = {}) {
        return visitor.request("player_announcement", {{"type", type}, {"func", func}, {"msgID", id}});
    }
    Json::Value friendsOf(Visitor& visitor) {
        return visitor.request("player_frd",
                               {{"func", "find_frd_online"}, {"page", 1}, {"rows", 100}})["frd"];
    }
    Json::Value buy(int id) { return ann.request("goods_handler", {{"func", "item_buy"}, {"itemID", id}}); }

    Visitor ann{*this};
    Json::Value login = ann.logIn();
    Account& user = server.user();
};

// Walks through objects and arrays to any depth; a plain value has no elements and ends the
// descent. The set keeps a picture that is named twice from being fetched twice.
void collectUrls(const Json::Value& value, std::set<std::string>& urls) {
    if (value.isString() && value.asString().starts_with("http://")) urls.insert(value.asString());
    for (const Json::Value& element : value) collectUrls(element, urls);
}

TEST_F(PracticeWorld, EveryPictureThatItNamesIsServed) {
    std::set<std::string> urls;
    collectUrls(login, urls);
    for (const Json::Value& activity : login["activity"]) {
        collectUrls(ann.request("game_sys", {{"func", "activity_details"}, {"activityId", activity["id"]}}),
                    urls);
    }
    for (const Json::Value& player : login["pList"]) {
        collectUrls(ann.request("player_interaction", {{"func", 2}, {"playerID", player["idBgt"]}}), urls);
    }
    // Guards against passing with hardly a picture found.
    EXPECT_GT(urls.size(), 50u);
    // Measuring the body shows that it is a picture and not just some answer.
    for (const std::string& url : urls) EXPECT_TRUE(platform::Image::measure(get(url).body)) << url;
}

TEST_F(PracticeWorld, RegisteringAndBinding) {
    // Unlike Visitor::logIn() this leaves ann.id alone, so the last login can be compared with the
    // id of the guest account.
    const auto logIn = [&](const char* account, const char* password) {
        return ann.request("account_login", {{"type", 2}, {"account", account}, {"password", password}});
    };
    // Binding adds an address to the guest account and keeps its id. From then on nobody can
    // register that address.
    EXPECT_EQ(
        ann.request("player_data",
                    {{"func", "bind_account"}, {"bindAccount", "a@x.org"}, {"bindPwd", "one"}})["success"],
        true);
    EXPECT_EQ(ann.request("player_register", {{"account", "a@x.org"}, {"password", "two"}})["code"],
              "STR_LOGIN_EMALL_REGISTERED");
    const Json::Value other =
        ann.request("player_register", {{"account", "b@x.org"}, {"password", "two"}})["playerID"];
    EXPECT_EQ(logIn("a@x.org", "two")["code"], "STR_LOGIN_INFO_ERROR");
    EXPECT_EQ(logIn("a@x.org", "")["code"], "STR_LOGIN_INFO_ERROR");
    EXPECT_EQ(logIn("b@x.org", "two")["uid"], other);
    EXPECT_EQ(logIn("a@x.org", "one")["uid"], ann.id);
    EXPECT_EQ(ann.request("player_retrievepwd", {{"account", "c@x.org"}})["code"], "STR_LOGIN_RETRIEVE_FAIL");
}

TEST_F(PracticeWorld, TheRoomListFiltersAndPages) {
    const auto rooms = [&](int page, int five, int full) {
        return ann.request("gameRoom_handler", {{"func", "room_list"},
                                                {"level", 2},
                                                {"page", page},
                                                {"rows", 8},
                                                {"condition_9", 1},
                                                {"condition_5", five},
                                                {"condition_f", full},
                                                {"condition_e", 1}})["rooms"];
    };
    EXPECT_EQ(rooms(1, 1, 1).size(), 8u);
    // Twelve rooms match, which makes pages of 8 and 4; a page past the end is empty and no error.
    EXPECT_EQ(rooms(2, 1, 1).size(), 4u);
    EXPECT_EQ(rooms(3, 1, 1).size(), 0u);
    // Switching both conditions off drops the tables for five and the full ones, which leaves 5 of
    // the 12.
    const Json::Value filtered = rooms(1, 0, 0);
    EXPECT_EQ(filtered.size(), 5u);
    EXPECT_TRUE(entryWith(filtered, "peopleLimit", 5).isNull() &&
                entryWith(filtered, "playerNum", 9).isNull());
}

TEST_F(PracticeWorld, PurchasesAndExchanges) {
    EXPECT_EQ(buy(403001)["chip"], kFirstChips - 1000);
    EXPECT_EQ(buy(407001)["newPrice"], 10);
    EXPECT_EQ(buy(401004)["code"], "STR_SHOP_DIAMOND");
    // Only the purchases that went through were paid for; the refused one took no diamonds.
    EXPECT_EQ(user.diamonds, kFirstDiamonds - 5);

    const auto exchange = [&] {
        return ann.request("goods_handler", {{"func", "item_exchange"}, {"itemID", kVoice}})["success"];
    };
    EXPECT_EQ(exchange(), true);
    // An exchange uses up what it needs, so a second one straight after it fails.
    EXPECT_EQ(exchange(), false);
    buy(406001);
    const Json::Value bag = ann.request("player_data", {{"func", "player_item"}})["items"];
    EXPECT_EQ(entryWith(bag, "itemID", kVoice)["amount"], kFirstVoices + 20);
    EXPECT_EQ(entryWith(bag, "itemID", kExperienceCard)["time"], kExperienceCardMinutes);
}

TEST_F(PracticeWorld, EveryAwardIsPaidOnce) {
    // Brings the task to the point where its award can be collected.
    user.tasks[2011] = 3;
    const Json::Value gift = entryWith(mail(ann, 1, 1)["list"], "msgType", 2)["id"];
    const Json::Value welcome = entryWith(mail(ann, 2, 1)["list"], "isAward", true)["id"];
    // The second round repeats every request, and the total must not move. The awards add up to
    // 9,500; the achievement not yet reached and the alms for somebody who still has chips add
    // nothing in either round.
    for (int round = 0; round < 2; ++round) {
        ann.request("player_data", {{"func", "reciveLoginAward"}});
        ann.request("player_achieve", {{"func", 2}, {"achieveID", 1001}});
        ann.request("player_achieve", {{"func", 2}, {"achieveID", 1003}});  // not reached
        ann.request("player_task", {{"func", 2}, {"taskID", 2011}});
        ann.request("player_data", {{"func", "player_alms"}});  // not broke
        mail(ann, 1, 3, gift);
        mail(ann, 2, 3, welcome);
        EXPECT_EQ(user.chips, kFirstChips + 2000 + 1000 + 500 + 1000 + 5000);
    }
    EXPECT_TRUE(ann.got("player_recive_award"));
    EXPECT_EQ(ann.request("player_task", {{"func", 1}})["tasks"].size(), 4u);
}

TEST_F(PracticeWorld, AlmsAndLoginAwardsFollowTheDays) {
    const auto alms = [&] {
        // Emptied before each request, so that the chips in the reply are the alms alone.
        user.chips = 0;
        return ann.request("player_data", {{"func", "player_alms"}})["chip"];
    };
    // Three payments a day, then none.
    for (const int chips : {kAlmsChips, kAlmsChips, kAlmsChips, 0}) EXPECT_EQ(alms(), chips);
    platform::clock::advance(kSecondsPerDay);
    // A login on the following day continues the row and renews the alms.
    EXPECT_EQ(ann.logIn()["loginDay"], 2);
    EXPECT_EQ(alms(), kAlmsChips);
    platform::clock::advance(2 * kSecondsPerDay);
    // A day without a login breaks the row, and the count starts again at 1.
    EXPECT_EQ(ann.logIn()["loginDay"], 1);
}

TEST_F(PracticeWorld, TwoPeopleBecomeFriendsAndInviteEachOther) {
    Visitor bob(*this);
    bob.logIn("b");
    const Json::Value found =
        ann.request("player_frd", {{"func", "find_friend"}, {"name", "guest"}, {"page", 1}, {"rows", 96}});
    // Ann has a guest account herself but is not among those found, so the only entry is Bob.
    ASSERT_EQ(found["total"], 1);
    ann.request("player_frd", {{"func", "add_friend"}, {"frdID", found["frd"][0]["idBgt"]}});
    // The request waits in Bob's mail under Ann's id, and accepting it needs the id of that
    // message. Afterwards Ann has him in her list and a notice in her mail.
    mail(bob, 1, 4, entryWith(mail(bob, 1, 1)["list"], "playerID", ann.id)["id"]);
    EXPECT_EQ(entryWith(friendsOf(ann), "idBgt", bob.id)["Online"], true);
    EXPECT_EQ(entryWith(mail(ann, 1, 1)["list"], "playerID", bob.id)["msgType"], 3);

    // The invitation names the room in which Ann is at that moment, so she has to be in one first.
    ann.joinAndSit(101, -1, 5000);
    ann.request("player_frd", {{"func", "frd_invate"}, {"frdID", bob.id}});
    EXPECT_EQ(bob.next("message")["result"]["roomid"], 101);
    ann.request("player_frd", {{"func", "del_friend"}, {"frdID", bob.id}});
    // Ending the friendship on one side must remove it from the other list as well.
    EXPECT_TRUE(entryWith(friendsOf(bob), "idBgt", ann.id).isNull());
}

TEST_F(PracticeWorld, AComputerAcceptsARequestAfterAMoment) {
    ann.request("player_frd", {{"func", "add_friend"}, {"frdID", 120}});
    // The request has been answered by now, but the friendship takes a moment longer; four seconds
    // are enough.
    EXPECT_FALSE(user.friends.contains(120));
    pass(4);
    EXPECT_EQ(entryWith(friendsOf(ann), "idBgt", 120)["PlayerName"], "Bot Horse");
}

TEST_F(PracticeWorld, AnUploadedPhotoIsServedBackToThoseWhoMaySeeIt) {
    // The length keeps the zero byte in the string. The upload is not a complete picture, so only
    // its bytes are compared.
    const std::string bytes("\x89PNG\0\n", 6);
    const Json::Value uploaded = ann.request("upload_file", {{"type", 2}}, bytes);
    EXPECT_EQ(get(uploaded["img"].asString()).body, bytes);

    Visitor bob(*this);
    bob.logIn("b");
    // Sends the same body for every func, so the calls differ only in who acts and what he does.
    const auto act = [&](Visitor& visitor, const char* func) {
        return visitor.request("img_details", {{"func", func},
                                               {"playerID", ann.id},
                                               {"imgID", uploaded["hallID"]},
                                               {"context", "Nice"},
                                               {"page", 1},
                                               {"rows", 10}});
    };
    // Despite its name the flag is true as long as Bob can still give his approval and false once
    // he has. The count that Ann sees is then 1.
    EXPECT_EQ(act(bob, "img_details")["base"]["isZan"], true);
    act(bob, "img_zan");
    EXPECT_EQ(act(bob, "img_details")["base"]["isZan"], false);
    act(bob, "img_commnet");
    // Only the owner may delete a photo, which the last line does from Ann's side.
    EXPECT_EQ(act(bob, "img_del")["success"], false);
    EXPECT_EQ(act(ann, "img_details")["base"]["zan"], 1);
    EXPECT_EQ(act(ann, "img_details")["comments"][0]["context"], "Nice");

    // Hides the photos from others: Bob finds neither the list nor the picture he has seen before,
    // while Ann can still delete it.
    ann.request("player_data", {{"func", "player_set"}, {"photoFlag", 1}});
    EXPECT_FALSE(bob.request("player_interaction", {{"func", 2}, {"playerID", ann.id}}).isMember("imgHall"));
    EXPECT_EQ(act(bob, "img_details")["code"], "STR_PHOTO_UNKNOWN");
    EXPECT_EQ(act(ann, "img_del")["success"], true);
}

TEST_F(PracticeWorld, ProfileChangesKeepTheRest) {
    ann.request("player_data", {{"func", "update"}, {"sign", "Hello"}});
    // An empty field in an update means no change, so the earlier sign survives.
    ann.request("player_data", {{"func", "update"}, {"name", "Annie"}, {"sign", ""}});
    // The name belongs to a computer already, and the refusal must leave "Annie" in place.
    EXPECT_EQ(ann.request("player_data", {{"func", "update"}, {"name", "Bot Fox"}})["code"],
              "STR_PERSONAL_NAME_REPEAK");
    const Json::Value base = ann.request("player_data", {{"func", "playerdata"}})["base"];
    EXPECT_EQ(base["name"], "Annie");
    EXPECT_EQ(base["sign"], "Hello");
}

TEST_F(PracticeWorld, ATrueEyeOpensStatisticsForAWhile) {
    const auto page = [&](int func) {
        return ann.request("player_interaction", {{"func", func}, {"playerID", 101}});
    };
    // -1 stands for figures that are still closed. Page 7 spends one item to open them, and they
    // close again once the full time has passed.
    EXPECT_EQ(page(3)["win"], -1);
    EXPECT_EQ(page(7)["itemCount"], kFirstTrueEyes - 1);
    EXPECT_GT(page(3)["win"].asInt(), 0);
    platform::clock::advance(kTrueEyeMinutes * 60);
    EXPECT_EQ(page(3)["win"], -1);
}

TEST_F(PracticeWorld, BoardsRankByTheirMeasure) {
    // More than 32 bits can hold, and enough to lead the board of type 1. The other boards use
    // other measures, in which Ann has no rank, shown as 0.
    user.chips = 5'000'000'000;
    for (int type = 1; type <= 5; ++type) {
        const Json::Value board = ann.request("rank_list", {{"type", type}});
        EXPECT_EQ(board["type"], type);
        EXPECT_EQ(board["base"]["rank"], type == 1 ? 1 : 0);
        // Compares an entry near the top with one far down, so a board in the wrong order or with
        // equal values throughout fails.
        EXPECT_GT(board["ranks"][1]["rankingData"].asDouble(), board["ranks"][20]["rankingData"].asDouble());
        // The seconds are left open, because every request lets some time pass.
        EXPECT_THAT(board["base"]["time"].asString(), testing::StartsWith("28 May 2026 20:26:"));
    }
}

}  // namespace
}  // namespace practice
