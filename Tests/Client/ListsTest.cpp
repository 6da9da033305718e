/*
 * Feeds the client ready-made server replies as JSON and checks what it keeps and announces: user
 * data, rankings, friends, search results, photo comments, the bag, the mailbox and the profile. A
 * reply goes through answer straight to land's handler with its FunctionId, so no connection or
 * earlier request is needed. The handler updates UserInfo, the settings or the lists that land
 * holds, and its messages go to the screen that run made current. That state lasts from one answer
 * to the next, so the order of answers within a test matters.
 */
#include <chrono>

#include "Classes/Client/Records/ShownTexts.h"
#include "Classes/Client/UserInfo.h"
#include "Classes/Client/Wire/Readers.h"
#include "Classes/Engine/ConfigSystem/ConfigSystem.h"
#include "Platform/Base/Utf8.h"
#include "Tests/Client/ProtocolTest.h"

namespace {

using Lists = ProtocolTest;

TEST_F(Lists, LoginFillsTheUserAndASecondOneReplacesTheLists) {
    run(SceneId::Loading);
    answer(FunctionId::Login,
           R"({"uid":1234,"chip":5000000000,"exp":4294967301,"followFlag":2,"sysNotice":"rules",
        "activity":[{"id":5}],"imgMsg":[{"idBgt":77}],"pList":[{"idBgt":1},{"idBgt":2}],
        "msg":[{"msg":"hello"},{"msg":"unused"}],"isCanRecive":true,"logAward":[{"logingday":1}]})");
    const UserInfo* user = UserInfo::getInstance();
    EXPECT_EQ(heard(), Ids{NET_SUC_LOGIN});
    EXPECT_EQ(lastHearer, SceneId::Loading);
    // The chip count needs more than 32 bits and must survive whole, while exp is sent as
    // 4294967296 + 5 and comes out as its low 32 bits, 5.
    EXPECT_EQ(user->getChipCnt(), 5'000'000'000);
    EXPECT_EQ(user->getCurExp(), 5);
    EXPECT_EQ(user->getHeadIconName(), "head_1234.png");
    EXPECT_EQ(land->getActiveListData().at(0).imageName, "acivity_5.png");
    EXPECT_EQ(land->getFriendUpdataData().at(0).getPlayerHeadIconName(), "head_77.png");
    EXPECT_TRUE(land->getLoginAward()->isCanRecive);
    EXPECT_TRUE(engine::ConfigSystem::getInstance()->getallow_FTF());
    EXPECT_FALSE(engine::ConfigSystem::getInstance()->getrecieve_IM());

    run(SceneId::Login);
    // This reply leaves out most fields. The player list and the awards are replaced, so two
    // players become one and the single award goes away, while the missing sysNotice leaves the
    // earlier text in place.
    answer(FunctionId::Login, R"({"pList":[{"idBgt":3}]})");
    EXPECT_EQ(lastHearer, SceneId::Login);
    EXPECT_EQ(land->getPlayerInfo().size(), 1u);
    EXPECT_TRUE(land->getLoginAward()->awardItems.empty());
    EXPECT_EQ(land->getSysNoticeUrl(), "rules");
    // The first entry of msg is the one used. Its text is handed out three times and then runs
    // out, and the second login, which brought no msg, does not clear it.
    for (const char* text : {"hello", "hello", "hello", ""}) EXPECT_EQ(land->getNotify(), text);
}

// Texts that players and the server set keep what their places show.
TEST_F(Lists, TextsOfAMegabyteKeepTheirStart) {
    // The text has no quotes or backslashes, so it can be spliced into the JSON as it is. It grows
    // by 24 bytes a step and stops after 43,691 repeats, at 1,048,584 bytes.
    std::string megabyte;
    while (megabyte.size() < (1 << 20)) megabyte += "Everybody wins tonight! ";
    run(SceneId::Loading);
    answer(FunctionId::Login, R"({"uid":1234,"address":")" + megabyte + R"(","msg":[{"msg":")" + megabyte +
                                  R"("}],"pList":[],"imgMsg":[{"idBgt":77,"PlayerName":")" + megabyte +
                                  R"("}]})");
    EXPECT_EQ(land->getNotify(), platform::shortened(megabyte, kLongestMessage));
    EXPECT_EQ(UserInfo::getInstance()->getAddersss(), platform::shortened(megabyte, kLongestAddress));
    EXPECT_EQ(land->getFriendUpdataData().at(0).getPlayerName(), platform::shortened(megabyte, kLongestName));

    run(SceneId::Rankings);
    answer(FunctionId::RankData, R"({"type":3,"ranks":[{"playerName":")" + megabyte + R"("}]})");
    EXPECT_EQ(land->getRankingData(RankType::ChipsWon)->ranks.at(0).name,
              platform::shortened(megabyte, kLongestName));
}

TEST_F(Lists, FailuresEndTheWaitAndChangeNothing) {
    run(SceneId::Profile);
    UserInfo::getInstance()->setChipCnt(30);
    land->sendGetItemsList(kUserId);
    answer(FunctionId::UploadFile, R"({"success":false,"type":2})");
    answer(FunctionId::ObtainAlms, R"({"success":false})");
    // NET_SUC_ALMS is announced even though the alms reply says success false, so a listener
    // cannot take it as proof of a payment. The balance still at 30 shows that nothing was
    // credited.
    EXPECT_EQ(heard(), (Ids{NET_ERR_GAME, NET_ERR_GAME, NET_SUC_ALMS}));
    EXPECT_TRUE(land->getplayerUpPic().empty());
    EXPECT_EQ(UserInfo::getInstance()->getChipCnt(), 30);
}

TEST_F(Lists, HeldBoardsAndFriendsAreNotAskedForAgain) {
    run(SceneId::FriendSearch);
    // Type 22 is no board that the client keeps: its reply passes without a message, so the
    // messages heard below begin with board 3.
    answer(FunctionId::RankData, R"({"type":22})");
    answer(FunctionId::RankData, R"({"type":3,"ranks":[{"rankingData":7.9,"online":0},{"online":1}]})");
    answer(FunctionId::FriendList, R"({"func":"find_frd_online","frd":[{"idBgt":1,"Online":true}]})");
    EXPECT_EQ(heard(), (Ids{NET_SUC_RANK_3, NET_SUC_FRIEND_LIST}));
    EXPECT_EQ(lastHearer, SceneId::FriendSearch);
    const auto& rows = land->getRankingData(RankType::ChipsWon)->ranks;
    // Fractions are cut off, not rounded: 7.9 gives 7.
    EXPECT_EQ(rows.at(0).rankingData3, 7);
    // In a ranking row 0 means online and 1 means not online, the reverse of the true that a
    // friend's Online carries.
    EXPECT_TRUE(rows.at(0).online && !rows.at(1).online);

    // Tries three requests and returns the ones that really went out. Held data keeps the first
    // and third back; type 22 is not sent in either round.
    const auto ask = [&] {
        land->sendGetRankData(RankType::ChipsWon);
        land->sendGetRankData(static_cast<RankType>(22));
        land->sendGetFriendList(1, 10, FriendListKind::Online);
        return sent();
    };
    // Clearing with Online leaves the online friends held, while clearing with Active below drops
    // them, so that they are asked for again.
    land->friendListClear(FriendListKind::Online);
    EXPECT_EQ(ask(), Texts{});
    land->releaseRankData();
    land->friendListClear(FriendListKind::Active);
    EXPECT_EQ(ask(), (Texts{R"(rank_list {"type":3})",
                            R"(player_frd {"func":"find_frd_online","page":1,"rows":10})"}));
}

TEST_F(Lists, SearchResultsAndCommentsGrowByPages) {
    // Both accepted pages carry the same idBgt and both rows stay, so rows are not merged by id.
    // The refused third reply adds nothing.
    for (const char* success : {"true", "true", "false"}) {
        answer(FunctionId::SearchFriend,
               platform::format(R"({"success":%s,"total":2,"frd":[{"idBgt":1}]})", success));
    }
    EXPECT_EQ(land->getSearchPlayerList().size(), 2u);

    const auto commentsAfterPageOf = [&](int photoId) {
        answer(FunctionId::PicDetails,
               platform::format(R"({"func":"img_details","base":{"id":%d,"comment":2},"comments":[{}]})",
                                photoId));
        return land->getImgDetails()->comments.size();
    };
    // Another photo starts a new list, and a further page of the same photo is appended. With
    // base.comment at 2 the second page completes the list, so the page after it starts over at 1
    // instead of making 3.
    EXPECT_EQ(commentsAfterPageOf(5), 1u);
    EXPECT_EQ(commentsAfterPageOf(6), 1u);
    EXPECT_EQ(commentsAfterPageOf(6), 2u);
    EXPECT_EQ(commentsAfterPageOf(6), 1u);

    // However many pages come, the photo holds no more comments than a list.
    std::string page;
    // Runs one past the limit, so a single page already has an entry too many, and the second page
    // of the same photo meets a full list.
    for (std::size_t comment = 0; comment <= wire::kMostEntries; ++comment) page += "{},";
    page.pop_back();
    for (int pages = 0; pages < 2; ++pages) {
        answer(FunctionId::PicDetails,
               R"({"func":"img_details","base":{"id":7,"comment":5000},"comments":[)" + page + "]}");
        EXPECT_EQ(land->getImgDetails()->comments.size(), wire::kMostEntries);
    }
}

TEST_F(Lists, BagGroupsPiecesAndAnExchangeUsesOneOfEach) {
    // Entries with a parentID are pieces of that item, the one without is a finished good. Parent
    // 7 comes first in the reply, yet its group ends up at index 1, after parent 5.
    answer(
        FunctionId::ItemsList,
        R"({"items":[{"parentID":7,"itemID":71,"amount":1},{"parentID":5,"itemID":51},{"itemID":5,"amount":2},
        {"parentID":7,"itemID":72,"amount":2},{"parentID":7,"itemID":73,"amount":1},
        {"parentID":7,"itemID":74,"amount":1},{"parentID":7,"itemID":75,"amount":1},{"parentID":5,"itemID":52}]})");
    ItemVector& bag = *land->getItemVector();
    ASSERT_EQ(bag.pieceLists.size(), 2u);
    EXPECT_EQ(bag.pieceLists[0].pieces.at(1).id, 52);
    EXPECT_TRUE(bag.pieceLists[1].isCompose());

    answer(FunctionId::GoodsExchange, R"({"success":false,"itemID":7,"amount":1})");
    EXPECT_EQ(bag.getGoodsByItemID(7), nullptr);
    answer(FunctionId::GoodsExchange, R"({"success":true,"itemID":7,"amount":1})");
    answer(FunctionId::GoodsExchange, R"({"success":true,"itemID":5,"amount":3})");
    // The accepted exchange made one of item 7 and used one of each piece. Piece 71 went from 1 to
    // 0, so the set cannot be composed again. Item 5 had 2 and gained 3.
    EXPECT_EQ(bag.getGoodsByItemID(7)->qty, 1);
    EXPECT_EQ(bag.getGoodsByItemID(5)->qty, 5);
    EXPECT_FALSE(bag.pieceLists[1].isCompose());
    // Piece 51 came without an amount and had none to give; the exchange leaves it at 0, not
    // below.
    EXPECT_EQ(bag.pieceLists[0].pieces[0].qty, 0);
}

TEST_F(Lists, MailboxSortsMessagesAndPassesOnRefusals) {
    const auto& replies = collect<MailboxReply>();
    // Id 12 occurs twice with different msgTypes, so the two mails land in different boxes and
    // neither displaces the other.
    answer(FunctionId::Message, R"({"func":1,"list":[{"id":12},{"id":12,"msgType":2},{"id":13}]})");
    answer(FunctionId::Message, R"({"func":3,"msgID":13,"success":false})");
    answer(FunctionId::Message, R"({"func":3,"msgID":12,"success":true})");
    const MessageData& mailbox = *land->getMessage();
    // The reply names just an id. For 12 it marks the system mail and leaves the friend's mail of
    // the same id alone; the refused 13 stays unread.
    EXPECT_EQ(mailbox.systemMessages.at(0)->state, MessageData::State::AwardTaken);
    EXPECT_EQ(mailbox.systemMessages.at(1)->state, MessageData::State::Unread);
    EXPECT_EQ(mailbox.friendMessages.at(0)->state, MessageData::State::Unread);
    // Index 0 belongs to the list reply, so the refusal is at 1 and the success at 2.
    EXPECT_FALSE(replies.at(1).success);
    EXPECT_TRUE(replies.at(2).success);
}

// A check of each mail against every one held took 200 s in the checked build; a set of ids, one. A reply is
// read only as far as a screen could show it.
TEST_F(Lists, AHundredThousandMailsAreTakenInQuicklyAndAReplyOnlyAsFarAsItShows) {
    constexpr int kMails = 100'000;
    const auto start = std::chrono::steady_clock::now();
    // The step has to divide kMails, or the last reply would run past it and the counts below
    // would no longer fit.
    for (int first = 0; first < kMails; first += wire::kMostEntries) {
        std::string list;
        // Every tenth repeats a friend's mail, and each reply lists one more than is read.
        for (int mail = first; mail <= first + static_cast<int>(wire::kMostEntries); ++mail) {
            // Mail 19 takes id 17, also odd and so also a friend's mail, which makes it a repeat.
            // The entry past the limit gets id -1 and would show up as an extra mail if it were
            // read.
            const int id = mail % 10 == 9 ? mail - 2 : mail;
            list += platform::format(R"({"id":%d,"msgType":%d},)",
                                     mail < first + static_cast<int>(wire::kMostEntries) ? id : -1,
                                     mail % 2 == 0 ? 0 : 2);
        }
        list.pop_back();
        answer(FunctionId::Message, R"({"func":1,"list":[)" + list + "]}");
    }
    // System mail 0 is a repeat. Friend's mail 0 is new, because ids are told apart by box and
    // friends' mails have had odd ids so far; system mail 100,000 is new as well.
    answer(FunctionId::Message,
           R"({"func":1,"list":[{"id":0},{"id":0,"msgType":2},{"id":)" + std::to_string(kMails) + "}]}");
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;

    MessageData& mailbox = *land->getMessage();
    EXPECT_EQ(mailbox.systemMessages.size(), kMails / 2 + 1);
    // 50,000 odd mails less 10,000 repeats, plus the friend's mail 0, make 40,001.
    EXPECT_EQ(mailbox.friendMessages.size(), kMails / 2 - kMails / 10 + 1);
    EXPECT_EQ(mailbox.systemMessages.back()->id, kMails);
    EXPECT_EQ(mailbox.friendMessages.back()->id, 0);
    EXPECT_LT(took.count(), 10) << "seconds";

    // Removing a mail must free its id too. If 0 still counted as held, the request below would be
    // dropped as a repeat and back() would be an older mail of another kind.
    mailbox.removeItem(mailbox.friendMessages.back().get());
    answer(FunctionId::Message, R"({"func":1,"list":[{"id":0,"msgType":1}]})");
    EXPECT_EQ(mailbox.friendMessages.back()->msgType, MessageData::Kind::FriendRequest);
}

TEST_F(Lists, ProfileOfAnotherUserIsIgnored) {
    const auto& outcomes = collect<PlayerDataResult>();
    answer(FunctionId::PlayerInfo,
           R"({"func":"playerdata","base":{"id":100,"name":"Me"},"imgHall":[{"id":3}]})");
    // A profile with a foreign id still reports Loaded but leaves the name alone, so that outcome
    // does not prove that data was taken over.
    answer(FunctionId::PlayerInfo, R"({"func":"playerdata","base":{"id":101,"name":"Other"}})");
    answer(FunctionId::PlayerInfo, R"({"func":"update","success":true,"img":"new"})");
    answer(FunctionId::PlayerInfo, R"({"func":"update","success":false,"img":"refused"})");
    EXPECT_EQ(UserInfo::getInstance()->getName(), "Me");
    EXPECT_EQ(UserInfo::getInstance()->getHeadUrl(), "new");
    // The file name joins the user's id, 100, and the photo's id, 3.
    EXPECT_EQ(land->getplayupPic(3)->fileName, "picture_100_3.png");
    using enum PlayerDataResult;
    EXPECT_EQ(outcomes, (std::vector{Loaded, Loaded, UpdatedWithHead, Refused}));
}

}  // namespace
