/*
 * Sets up the client for protocol tests that need no server. Each scene id gets an empty screen
 * that records the messages it hears, and packages whose sending is refused are noted as text.
 * Tests feed data in through push, reply or answer and then read those records, while run decides
 * which screen the protocol's messages go to.
 */
#include "Tests/Client/ProtocolTest.h"

#include "Classes/Client/TableScreen.h"
#include "Classes/Client/UserInfo.h"
#include "Classes/Engine/Settings.h"
#include "Classes/Engine/TextSystem/XmlText.h"
#include "Classes/Network/Connection/Package/package.h"
#include "PracticeServer/PracticeServer.h"
#include "Tests/Support/Frames.h"

namespace {

// Holds as long as Support is the last SceneId and the ids count up from 0 without gaps.
constexpr int kScreenCount = static_cast<int>(SceneId::Support) + 1;

// Can stand for any screen's main layer.
class EmptyLayer : public platform::Node, public LoadingTarget, public TableScreen {
public:
    // The counter belongs to the test and is shared by all the layers, so it has to outlive them.
    explicit EmptyLayer(int& taskRefreshes) : taskRefreshes_(taskRefreshes) {}

    void updateTaskInfo() override { ++taskRefreshes_; }
    void calllvupLayer(std::int64_t) override {}
    void UserTableMsgSpeechBySeverId(int, int) override {}

private:
    int& taskRefreshes_;
};

}  // namespace

void ProtocolTest::SetUp() {
    XmlText::getInstance()->loadXmlTextFile();
    setTipsPresenter(shown);
    setServiceHost(practice::privateLoopbackHost());
    UserInfo::getInstance()->setUserId(kUserId);
    UserInfo::getInstance()->setUid(kUserId);
    screens().SetSize(kScreenCount);
    for (int id = 0; id < kScreenCount; ++id) addScreen(static_cast<SceneId>(id));

    // Without a connection a send ends in this event, which carries the package; that is how a
    // test sees what would have gone out.
    engine::MsgSystem::getInstance()->setRoute(NET_EVT_SEND_REFUSED, [this](const localMessage& event) {
        const package& message = *event.data<package>();
        std::string body = json::compact(message.get_json_data());
        // Drops the character that compact puts after the closing brace. The brace itself stays,
        // as the texts that tests expect show.
        body.pop_back();
        sent_.push_back(message.get_header_name() + " " + body + message.get_ext_data());
        lastSentId = message.get_header_id();
    });
}

void ProtocolTest::addScreen(SceneId id) {
    const auto scene = platform::make<platform::Scene>();
    const auto layer = platform::make<EmptyLayer>(taskRefreshes);
    scene->addChild(layer, 0, kMainLayerTag);
    screens().AddScene(scene, id);
    engine::MsgSystem::getInstance()->Register(layer, [this, id](const localMessage& message) {
        heard_.push_back(message.m_nMsgType);
        lastHearer = id;
        if (onMessage) onMessage(message);
    });
}

void ProtocolTest::run(SceneId screen) {
    screens().ChangeSceneById(screen);
    test::stepFrames();
    protocol->RegisterRunMsgReceiverObj(screens().GetSceneLayerByID(screen));
}

void ProtocolTest::joinTable(const std::vector<std::int64_t>& stacks) {
    Json::Value snapshot = *json::parse(R"({"gameRoom":{"roomID":7,"maxPlayerNum":9}})");
    // Seats and player ids count up together: stacks of 500 and 800 put kUserId on seat 0 with 500
    // and kUserId + 1 on seat 1 with 800.
    for (int number = 0; number < std::ssize(stacks); ++number) {
        Json::Value& player = snapshot["play_player_key"][number];
        player["seatNum"] = number;
        player["playerID"] = kUserId + number;
        player["totalMoney"] = stacks[number];
    }
    run(SceneId::HoldemTable);
    push("room_join_room", json::compact(snapshot));
    // Drops what joining itself caused, so that a test starts from empty records.
    forget();
}

void ProtocolTest::push(const std::string& name, const std::string& body, std::string_view extraBytes) {
    const package message = package::build("PUSH", name, json::parse(body).value(), extraBytes);
    protocol->on_push_arrived(&message);
}

// The result is pasted in as JSON, so a text must bring its own quotes. The id ties the response
// to a request, for which lastSentId can serve.
void ProtocolTest::reply(const std::string& name, const std::string& result, const std::string& id) {
    package message = package::build("RESP", name, json::parse(R"({"result":)" + result + "}").value());
    message.set_header("id", id);
    protocol->on_reqt_responsed(&message);
}

// Skips the package and its id, so no request has to be open.
void ProtocolTest::answer(FunctionId function, const std::string& result) {
    land->OnRequestSuccess(function, json::parse(result).value());
}
