/*
 * Builds the surroundings that the chat tests share: loaded texts, a user in seat 0, and the bare
 * table as the current scene. Refused packages are copied to sent_ and received voices to
 * table->voices, so a test acts on the panel and then asks sent(), onlySent() or wasTold() what
 * came of it.
 */
#include "Tests/Chat/AtTable.h"

#include <algorithm>

#include "Classes/Client/UserInfo.h"
#include "Classes/Client/VoiceCache.h"
#include "Classes/Engine/MsgSystem/MsgSystem.h"
#include "Classes/Engine/TextSystem/Texts.h"
#include "Classes/Engine/TextSystem/XmlText.h"
#include "Classes/Engine/Tips.h"
#include "Classes/Engine/Tools/CacheFolders.h"
#include "Classes/Network/Connection/Package/package.h"
#include "Platform/Layout/Layout.h"
#include "Platform/Storage/Files.h"
#include "Tests/Support/Tones.h"

using namespace platform;

namespace {

// Compares whole texts, at the node and at any depth below it.
bool shows(const Node& node, const std::string& text) {
    return node.shownText() == text ||
           std::ranges::any_of(node.children(), [&](const Node* child) { return shows(*child, text); });
}

}  // namespace

AtTable::AtTable() {
    XmlText::getInstance()->loadXmlTextFile();
    setLayoutTextSource(textOf);
    caches::createAll();
    files::createFolder(std::to_string(kUser));
    UserInfo::getInstance()->setUserId(kUser);
    UserInfo::getInstance()->setUid(kUser);
    room().maxPlayerNum = kHoldemSeatCount;
    room().ownSeat = 0;
    seat(0, kUser);

    const auto scene = make<Scene>();
    scene->addChild(table, 0, kMainLayerTag);
    screens().SetSize(static_cast<int>(SceneId::HoldemTable) + 1);
    screens().AddScene(scene, SceneId::HoldemTable);
    screens().ChangeSceneById(SceneId::HoldemTable);
    test::stepFrames();

    auto* bus = engine::MsgSystem::getInstance();
    bus->Register(table, [this](const localMessage& message) {
        if (message.m_nMsgType == NET_SUC_R_CHAT_VOICE)
            table->voices.push_back(*message.data<RoomChatRecInfo>());
    });
    bus->setRoute(NET_EVT_SEND_REFUSED, [this](const localMessage& event) {
        const package& message = *event.data<package>();
        sent_.push_back({message.get_header_name(), message.get_json_data(), message.get_ext_data()});
    });
}

// One number serves as the record's server id and as its seat number, so the two agree in these
// tests.
void AtTable::seat(int number, int playerId) {
    TablePalyerInfo& record = *protocol().GetUserInfoBySeverID(number);
    record.setm_seatNum(number);
    record.setm_playerID(playerId);
    record.setm_MarkHaveUser(true);
}

void AtTable::startPlayback() {
    player().PlaySQVFlie(kUser, *storeTableVoice(kUser, 1000, test::encoded(test::tone(400, 1000))),
                         SqvPlayType::Replay);
    test::stepSeconds(0.4);
    // At 0.4 s the voice of one second is still under way. A failed ASSERT leaves only this
    // function, not the test that called it.
    ASSERT_TRUE(player().IsPlaying());
}

AtTable::Sent AtTable::onlySent(const std::string& name) {
    std::vector<Sent> all = sent();
    EXPECT_EQ(all.size(), 1u);
    // Keeps all[0] valid when nothing was sent; the count has then failed already, and the caller
    // gets an empty Sent.
    all.resize(1);
    EXPECT_EQ(all[0].name, name);
    return all[0];
}

bool AtTable::wasTold(const std::string& textKey) {
    const bool shown = shows(*table, textOf(textKey));
    // Both are removed whichever was shown, so that the next call cannot find an old message.
    for (const int tag : {kTipsBoxTag, kToastTag}) table->removeChildByTag(tag);
    return shown;
}
