/*
 * Checks how the lobby's wall of heads downloads its pictures: how many fetches run at once, what
 * leaving does to them and which picture lands on which head. The fixture queues a player list
 * whose addresses point at its own web server, then leaves the lobby and returns so that the wall
 * takes them up. While the shared reply is empty that server keeps requests waiting; a test sets
 * the reply, or a handler of its own, to let them finish.
 */
#include "Classes/Engine/Json/Object.h"
#include "Classes/Public/Pictures/SpriteUrlNode.h"
#include "Platform/Render/Texture.h"
#include "Platform/Storage/Files.h"
#include "Tests/Play/Lobby/Steps.h"
#include "Tests/Support/WebServer.h"

using namespace platform;

namespace {

constexpr int kHeads = 12;

// A lobby whose wall has its heads on a server that answers only when it is told to.
class LobbyHeads : public testing::Test {
protected:
    void SetUp() override { play.loginAsGuest(); }

    void goTo(SceneId screen) {
        screens().ChangeSceneById(screen);
        play.settle();
    }

    // The list has to be queued before the screens change, since the return to the lobby picks it
    // up. Ids count up from 9000, so no two heads belong to the same player.
    void revisitLobby(const std::vector<std::string>& targets) {
        Json::Value refresh = json::object({{"chipAmount", 5000}});
        for (int i = 0; i < std::ssize(targets); ++i) {
            refresh["pList"].append(
                json::object({{"idBgt", 9000 + i}, {"SinaBlogHeadPortrait", web.url(targets[i])}}));
        }
        play.server.answerNext("player_new_data", refresh);
        goTo(SceneId::Settings);
        goTo(SceneId::Lobby);
    }

    void revisitLobby() {
        std::vector<std::string> targets;
        // The addresses all differ, so no head can borrow the download of another.
        for (int i = 0; i < kHeads; ++i) targets.push_back("/slow" + std::to_string(i) + ".png");
        revisitLobby(targets);
    }

    const std::vector<Ref<Node>>& wall() { return play.node("left_pople_panel/#1000").children(); }

    // A download takes the place of the picture that its node started with.
    long downloadsShown() {
        return std::ranges::count_if(wall(),
                                     [](const Node* head) { return !head->childByName("defaultImage"); });
    }

    Play play;
    // Declared before the server whose handler reads it: members are destroyed in reverse order,
    // so the server goes first.
    std::optional<test::WebReply> reply;
    test::WebServer web{[this](const test::WebRequest&) { return reply; }};
};

TEST_F(LobbyHeads, LeavingFreesTheQueueAndALaterVisitFillsTheCache) {
    revisitLobby();
    // Five of the twelve fetches are under way and the other seven have not reached the server.
    EXPECT_EQ(web.waitingCount(), 5);
    goTo(SceneId::Settings);
    // Leaving drops the open fetches too; otherwise they would hold their places against the next
    // visit.
    EXPECT_EQ(web.waitingCount(), 0);

    reply = test::WebReply{.body = *files::readResource("Default/Head_Df.png")};
    revisitLobby();
    play.until([&] { return downloadsShown() == kHeads; }, "every head");

    const std::size_t fetched = web.requests().size();
    revisitLobby();
    // The addresses are the same as before, so an unchanged count means that the pictures came
    // from the cache.
    EXPECT_EQ(web.requests().size(), fetched);
}

TEST_F(LobbyHeads, TwoPlayersWhoseAddressesEndInTheSameNameEachShowTheirOwn) {
    const std::string fox = *files::readResource("Default/Head_Df.png");
    const std::string stranger = *files::readResource("Default/Rect_review.png");
    web.setHandler([&](const test::WebRequest& request) {
        // The two addresses differ only in their directory. A cache that went by the last part
        // alone would give both heads one picture.
        return test::WebReply{.body = request.target.starts_with("/fox/") ? fox : stranger};
    });
    revisitLobby({"/stranger/head_Fox.jpg", "/fox/head_Fox.jpg"});
    play.until([&] { return downloadsShown() == 2; }, "both heads");

    ASSERT_EQ(wall().size(), 2u);
    // A picture is recognised by its size, which is compared with that of the resource served for
    // it.
    const auto sizeOf = [](const Node* head) {
        return dynamic_cast<const SpriteUrlNode&>(*head).getContentSize();
    };
    EXPECT_EQ(sizeOf(wall()[0]), textures::load("Default/Rect_review.png")->size());
    EXPECT_EQ(sizeOf(wall()[1]), textures::load("Default/Head_Df.png")->size());
    EXPECT_EQ(web.requests().size(), 2u);
}

}  // namespace
