/*
 * Checks how the client answers a game_error from the server: with a box, a sound, local messages
 * or a mix of them, depending on the code and the running screen. The tests send the code, then
 * read the last box from shown.box and the message ids from heard(), which starts afresh after
 * each call. A visible pop-up registered as receiver takes the refusal in place of the screen.
 */
#include "Classes/Client/ShopEntrance.h"
#include "Tests/Client/ProtocolTest.h"
#include "Tests/Support/Sounds.h"

namespace {

class Refusal : public ProtocolTest {
protected:
    // The code is pasted into the JSON unescaped, so it must hold no quotes or backslashes.
    void refuse(const std::string& code) { push("game_error", R"({"code":")" + code + "\"}"); }
};

TEST_F(Refusal, EachCodeHasItsBoxSoundAndMessages) {
    using enum SceneId;
    constexpr auto kOk = TipsBoxType::Ok;
    constexpr auto kYesNo = TipsBoxType::YesNo;
    const struct {
        std::string code;
        SceneId screen;
        // Empty where no box may appear.
        std::optional<TipsBoxType> box;
        bool sounds;
        Ids messages;
        // True where the message also brings the code along as text, for the screen to handle
        // itself.
        bool carriesCode = false;
    } cases[] = {
        {"", Lobby, kOk, false, {NET_ERR_GAME}},
        {"STR_SITDOWN_FULL", Lobby, kOk, true, {NET_ERR_GAME}},
        {"STR_SHOP_CHIP", Lobby, kOk, true, {NET_ERR_GAME}},
        {"STR_SHOP_DIAMOND", HoldemTable, {}, true, {NET_ERR_GAME}, true},
        {"STR_ADDFRIEND_OTHERS", Mailbox, kOk, true, {NET_ERR_GAME}},
        {"STR_ADDFRIEND_ONESELF", Mailbox, {}, false, {NET_ERR_GAME}, true},
        {"STR_FRIEND_HAVEADDED", Lobby, {}, false, {NET_ERR_GAME}},
        {"STR_ITEM_VOICE_NULL", HoldemTable, kYesNo, true, {NET_ERR_GAME}},
        {"STR_FRIEND_LIMIT", Lobby, kYesNo, false, {NET_ERR_GAME}},
        {"STR_SITDOWN_REPEAK", HoldemTable, {}, false, {NET_ERR_GAME}},
        {"STR_SITDOWN_LIMIT", HoldemTable, {}, false, {NET_ERR_GAME}},
        {"STR_SITDOWN_LIMIT", Loading, {}, false, {NET_SUC_SITDOWN_LIMIT, NET_ERR_GAME}},
        {"STR_UNKNOWN_ERROR", Lobby, kOk, true, {NET_ERR_UNKNOWN, NET_ERR_GAME}},
        {"STR_LOGIN_INFO_ERROR", Loading, kOk, true, {}},
        {"STR_LOGIN_OTHERDEVICES", Lobby, kOk, true, {}},
    };
    auto& codes = collect<std::string>();
    for (const auto& each : cases) {
        // A refusal must have the same effect whether it answers a request or comes unasked.
        for (const bool asReply : {false, true}) {
            SCOPED_TRACE(each.code + (asReply ? " as a reply" : " as a push"));
            run(each.screen);
            // Cleared after the screen starts, so that a box or code left from an earlier case
            // cannot pass for this one's.
            shown.box = {};
            codes.clear();
            test::SoundLog sounds;
            asReply ? reply("game_error", R"({"code":")" + each.code + "\"}") : refuse(each.code);

            EXPECT_EQ(shown.box.type, each.box);
            EXPECT_EQ(shown.box.key, each.box ? each.code : "");
            EXPECT_EQ(sounds.take().size(), each.sounds ? 1u : 0u);
            EXPECT_EQ(heard(), each.messages);
            EXPECT_EQ(codes, each.carriesCode ? Texts{each.code} : Texts{});
        }
    }
}

TEST_F(Refusal, ReachesAPopUpOnlyWhileItShowsAndExists) {
    run(SceneId::Lobby);
    auto shop = platform::make<platform::Node>();
    shop->setName("ShopLayer");
    int heardByShop = 0;
    engine::MsgSystem::getInstance()->Register(shop, [&](const localMessage&) { ++heardByShop; });
    protocol->RegisterRunMsgReceiverObj(shop);

    refuse("STR_SHOP_CHIP");
    // The same code gives an Ok box in the lobby when no shop is open.
    EXPECT_FALSE(shown.box.type);
    refuse("STR_SITDOWN_FULL");
    EXPECT_EQ(heard(), Ids{});
    shop->setVisible(false);
    refuse("STR_SITDOWN_FULL");
    // The receiver is never unregistered; draining the pool makes sure the node is gone before the
    // last refusal. The shop thus counts the two sent while it was visible, and the other two,
    // hidden and destroyed, reach the usual listener.
    shop = nullptr;
    platform::drainReleasePool();
    refuse("STR_SHOP_CHIP");
    EXPECT_EQ(heardByShop, 2);
    EXPECT_EQ(heard(), (Ids{NET_ERR_GAME, NET_ERR_GAME}));
}

TEST_F(Refusal, BoxesLeadToTheShopOrTheLogin) {
    run(SceneId::HoldemTable);
    bool shopOpened = false;
    setShopOpener([&] { shopOpened = true; });
    refuse("STR_ITEM_EXPRESSION_NULL");
    shown.box.yes();
    EXPECT_TRUE(shopOpened);

    refuse("STR_LOGIN_OTHERDEVICES");
    // An Ok box runs its action through yes as well, here the way back to the login.
    shown.box.yes();
    EXPECT_TRUE(isRunningScreen(SceneId::Login));
}

}  // namespace
