#include "Classes/Engine/Json/Object.h"
#include "Platform/Storage/Files.h"
#include "Tests/Play/Lobby/Steps.h"
#include "Tests/Support/WebServer.h"

using namespace platform;

namespace {

constexpr int kHeads = 12;

// A lobby whose wall has its heads on a server that answers only when it is told to.
class SlowHeads : public testing::Test {
protected:
    void SetUp() override { play.loginAsGuest(); }

    void goTo(SceneId screen) {
        screens().ChangeSceneById(screen);
        play.settle();
    }

    void revisitLobby() {
        Json::Value refresh = json::object({{"chipAmount", 5000}});
        for (int i = 0; i < kHeads; ++i) {
            const std::string url = web.url("/slow" + std::to_string(i) + ".png");
            refresh["pList"].append(json::object({{"idBgt", 9000 + i}, {"SinaBlogHeadPortrait", url}}));
        }
        play.server.answerNext("player_new_data", refresh);
        goTo(SceneId::Settings);
        goTo(SceneId::Lobby);
    }

    // A download takes the place of the picture that its node started with.
    long downloadsShown() {
        return std::ranges::count_if(play.node("left_pople_panel/#1000").children(),
                                     [](const Node* head) { return !head->childByName("defaultImage"); });
    }

    Play play;
    std::optional<test::WebReply> reply;
    test::WebServer web{[this](const test::WebRequest&) { return reply; }};
};

TEST_F(SlowHeads, LeavingFreesTheQueueAndALaterVisitFillsTheCache) {
    revisitLobby();
    EXPECT_EQ(web.waitingCount(), 5);
    goTo(SceneId::Settings);
    EXPECT_EQ(web.waitingCount(), 0);

    reply = test::WebReply{.body = *files::readResource("Default/Head_Df.png")};
    revisitLobby();
    play.until([&] { return downloadsShown() == kHeads; }, "every head");

    const std::size_t fetched = web.requests().size();
    revisitLobby();
    EXPECT_EQ(web.requests().size(), fetched);
}

}  // namespace
