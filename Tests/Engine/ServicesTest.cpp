/*
 * Exercises the engine's services by giving an order and then stepping frames until its effect is
 * due. Several tests check both before and after a step, which pins down what happens at once and
 * what waits for a frame. The services are shared objects that can carry state from one step to
 * the next, so the order of calls within a test matters.
 */
#include <gmock/gmock.h>

#include "Classes/Engine/ConfigSystem/ConfigSystem.h"
#include "Classes/Engine/ExplorerSystem/ExplorerSystem.h"
#include "Classes/Engine/MsgSystem/MsgSystem.h"
#include "Classes/Engine/SceneSystem/SceneSystem.h"
#include "Classes/Engine/SoundSystem/SoundSystem.h"
#include "Classes/Engine/Tools/ChangeToSize.h"
#include "Classes/Engine/Tools/LogWriteFile.h"
#include "Platform/Audio/Audio.h"
#include "Platform/Base/Clock.h"
#include "Platform/Base/Log.h"
#include "Platform/Render/Picture.h"
#include "Platform/Render/Sprite.h"
#include "Platform/Storage/Files.h"
#include "Tests/Support/Frames.h"

using namespace engine;
using namespace platform;
using namespace test;
using testing::ElementsAre;

namespace {

// Also a LoadingTarget, so that the cast to that interface in the loading test succeeds.
struct MainLayer : Layer, LoadingTarget {
    bool init() { return true; }
};

void registerScreens(std::initializer_list<SceneId> ids) {
    screens().SetSize(16);
    for (const SceneId id : ids) screens().AddScene(makeScreen<MainLayer>(), id);
}

TEST(Screens, TheIdChangesAtOnceAndTheLayerAFrameLater) {
    registerScreens({SceneId::Lobby, SceneId::Loading});
    screens().ChangeSceneById(SceneId::Lobby);
    stepFrames();
    // A screen that was not registered is refused, and the Lobby stays the current one for the
    // next call.
    EXPECT_FALSE(screens().ChangeSceneById(SceneId::PokDengTable));

    // 70'000 needs more than 16 bits, so a room number narrowed on its way would show.
    screens().CallLoadingToGameSceneByRoomID(70'000);
    EXPECT_TRUE(isRunningScreen(SceneId::Loading));
    EXPECT_EQ(screens().GetRunSceneLayerByID(), screens().GetSceneLayerByID(SceneId::Lobby));
    stepFrames();
    const auto* loading = dynamic_cast<LoadingTarget*>(screens().GetRunSceneLayerByID());
    EXPECT_EQ(loading->getSaveGameRoomID(), 70'000);
    EXPECT_EQ(loading->getCurSceneID(), SceneId::Lobby);
}

TEST(Screens, EveryTransitionLeavesTheNewScreenInPlace) {
    registerScreens({SceneId::Login, SceneId::Lobby});
    screens().ChangeSceneById(SceneId::Login);
    stepFrames();
    for (int effect = 1; effect <= 7; ++effect) {
        // Odd effects lead to the Lobby and even ones to Login; with Login as the start, each pass
        // really changes the screen.
        screens().ChangeSceneById(effect % 2 ? SceneId::Lobby : SceneId::Login, false, SceneEffect{effect});
        stepSeconds(1.1);
        const Node* scene = screens().GetSceneById(screens().getm_iRunId());
        // After 1.1 seconds the old and the new layer still share the scene; by 1.3 seconds the
        // old one must be gone and the scene back at the origin.
        EXPECT_EQ(scene->children().size(), 2u) << effect;
        stepSeconds(0.2);
        EXPECT_EQ(scene->children().size(), 1u) << effect;
        EXPECT_EQ(scene->position(), Vec2{}) << effect;
    }
}

TEST(MessageBus, DelayedMessagesComeEarliestFirstOneAFrameAcrossTheClockWrap) {
    // The low 32 bits stand 50 ms before their sign bit flips, so a delay of 100 ms falls due
    // beyond the flip.
    clock::set((std::int64_t{1} << 40) + (std::int64_t{1} << 31) - 50);
    MsgSystem& bus = *MsgSystem::getInstance();
    const auto receiver = make<Node>();
    std::vector<std::pair<int, LocalMsgType>> arrivals;
    int frame = 0;
    bus.Register(receiver, [&](const localMessage& message) {
        arrivals.emplace_back(frame, message.m_nMsgType);
        if (message.m_nMsgType == NET_SUC_R_BET) bus.SendMsgAfter(100, receiver, NET_SUC_R_NEXT_RUN);
    });
    bus.SendMsgAfter(750, receiver, NET_SUC_R_CHIP_POOLS);
    bus.SendMsgAfter(100, receiver, NET_SUC_R_BET);
    bus.SendMsgAfter(100, receiver, NET_SUC_R_FOLD);
    for (frame = 1; frame < 60; ++frame) stepFrames();

    using testing::Pair;
    // At 60 frames a second 100 ms are 6 frames and 750 ms are 45. The bet and the fold are due
    // together, so the fold waits for frame 7; the message sent from the handler in frame 6 comes
    // at 12.
    EXPECT_THAT(arrivals, ElementsAre(Pair(6, NET_SUC_R_BET), Pair(7, NET_SUC_R_FOLD),
                                      Pair(12, NET_SUC_R_NEXT_RUN), Pair(45, NET_SUC_R_CHIP_POOLS)));
}

TEST(MessageBus, PopUpsThatWentAwayMakeRoomForNewOnes) {
    MsgSystem& bus = *MsgSystem::getInstance();
    int sum = 0;
    for (int visit = 0; visit < 300; ++visit) {
        const auto popup = make<Node>();
        bus.Register(popup, [&](const localMessage& message) { sum += message.number(); });
        bus.SendMsg(popup, NET_SUC_R_BET, 2);
        // One frame is shorter than 100 ms, so the pop-up is gone before this message is due.
        bus.SendMsgAfter(100, popup, NET_SUC_R_BET);
        stepFrames();
    }
    // 300 visits times 2: even the last registration was still served.
    EXPECT_EQ(sum, 600);
}

TEST(Sound, MutedEffectsCountAndEndedOnesFreeTheirChannel) {
    SoundSystem& sound = *SoundSystem::getInstance();
    int completions = 0;
    const int looping = sound.PlayEMSound(kCloseSound, true, [&] { ++completions; });
    config().SetoneSwitchSound(true);
    // With the looping effect these 30 make 31 sounds, and being muted does not exempt them from
    // the limit: the next one gets -1.
    for (int i = 1; i < 31; ++i) EXPECT_NE(playSound(kPressSound), -1);
    EXPECT_EQ(playSound(kPressSound), -1);
    EXPECT_EQ(audio::volume(looping), 0);
    config().SetoneSwitchSound(false);
    EXPECT_FLOAT_EQ(audio::volume(looping), 0.8f);

    stepSeconds(1);
    // The press sounds have ended by themselves, while the looping one holds its channel until it
    // is stopped.
    EXPECT_EQ(sound.getmCurPlayEM(), 1);
    sound.stopEMSound(looping);
    EXPECT_EQ(sound.getmCurPlayEM(), 0);
    EXPECT_EQ(completions, 1);
}

TEST(Explorer, LoadsAScreensListInTheBackgroundAndReleasesIt) {
    ExplorerSystem& explorer = *ExplorerSystem::getInstance();
    const _Loacl_Res_Table_ list{13, 16};
    explorer.Register(SceneId::RoomList, &list);
    bool done = false;
    explorer.loadResourceByTable(SceneId::RoomList, ExplorerSystem::kInBackground, [&] { done = true; });
    // No frame has been stepped yet, so the callback must not run from inside the loading call.
    EXPECT_FALSE(done);
    stepFrames();
    EXPECT_TRUE(done && sheets::isLoaded("Image/Public.plist") &&
                textures::isCached("Background/GamePublic_bg.jpg"));
    explorer.ReleaseResourceByTable(SceneId::RoomList);
    EXPECT_FALSE(sheets::isLoaded("Image/Public.plist") ||
                 textures::isCached("Background/GamePublic_bg.jpg"));
}

// One sheet is shown by a sprite, the other by nothing.
TEST(Explorer, ReleasingAllSparesOnlyWhatIsShownAndNeverTakesAPictureFromTheScreen) {
    constexpr const char* kShown = "Image/Public.plist";
    constexpr const char* kUnshown = "Image/MainScene.plist";
    for (const ExplorerSystem::ReleaseMode mode :
         {ExplorerSystem::kUnusedOnly, ExplorerSystem::kEverything}) {
        SCOPED_TRACE(mode);
        // No line here loads the kShown sheet, so the sprite has to bring it in. The reference
        // keeps the sprite alive until the end of the pass.
        const Ref<Sprite> sprite = Sprite::create("Public/panel.png");
        ASSERT_TRUE(sprite && sheets::load(kUnshown));
        stepFrames();  // the sheet's picture has been decoded
        ExplorerSystem::ReleaseResourceAll(mode);
        stepFrames();
        const bool keepsShown = mode == ExplorerSystem::kUnusedOnly;
        EXPECT_EQ(sheets::isLoaded(kShown), keepsShown);
        EXPECT_EQ(textures::isCached("Image/Public.png"), keepsShown);
        EXPECT_FALSE(sheets::isLoaded(kUnshown) || textures::isCached("Image/MainScene.png"));
        EXPECT_GT(sprite->picture().texture->size().width, 0);
    }
}

TEST(Explorer, EveryRowOfTheTableIsAResource) {
    // The load's own result is not looked at; a failure shows in the list of missing resources.
    for (const _Resouce_Table_& row : Res_Table) ExplorerSystem::loadResource(row.id);
    EXPECT_THAT(takeMissingResources(), testing::IsEmpty());
}

// A run may log without end: the file keeps its start, each line cut short, and says how much it left out.
TEST(LogFile, KeepsTheStartOfARunAndTellsHowMuchItLeftOut) {
    LogWriteFile::Destory();
    LogWriteFile& file = *LogWriteFile::getInstance();
    file.writeLog("first\n");
    file.writeLog(std::string(5000, 'x') + "\n");
    const std::string line = std::string(1000, 'y') + "\n";
    // Ten lines more than would fit if the file held nothing else, so some must be left out.
    const std::size_t lines = LogWriteFile::kMostBytes / line.size() + 10;
    for (std::size_t written = 0; written < lines; ++written) file.writeLog(line);

    // Read while the log is still open, so the count of what was left out must already be in the
    // file.
    const std::string kept = files::read("log.log").value_or("");
    EXPECT_LE(kept.size(), LogWriteFile::kMostBytes + 100);
    EXPECT_THAT(kept, testing::StartsWith("first\n" + std::string(LogWriteFile::kLongestLine, 'x') +
                                          "... (5001 bytes)\nyyy"));
    std::size_t keptLines = 0;
    for (std::size_t at = 0; (at = kept.find(line, at)) != kept.npos; at += line.size()) ++keptLines;
    const std::size_t leftOut = lines - keptLines;
    EXPECT_GT(leftOut, 0u);
    EXPECT_THAT(kept,
                testing::EndsWith(format("left out %zu lines, %zu bytes\n", leftOut, leftOut * line.size())));
    LogWriteFile::Destory();
}

TEST(ChangeToSize, AddsUpWithOtherChanges) {
    const auto node = make<Node>();
    runEmptyScene()->addChild(node);
    node->runAction(ChangeToSize::create(1, {100, 60}));
    stepSeconds(0.5);
    // Halfway through, 10 is added from outside. The width ends at 110 and not at 100 because the
    // action adds its share in each step instead of setting a size.
    node->setSize(node->size() + Size{10, 0});
    stepSeconds(0.5);
    EXPECT_NEAR(node->size().width, 110, 1e-3);
    EXPECT_NEAR(node->size().height, 60, 1e-3);
}

}  // namespace
