/*
 * Exercises the scene tree, the stage, timers, touches and actions by stepping frames by hand and
 * then checking what happened. Where order matters, callbacks append words to a shared list, and
 * the test compares it whole, so a call too many fails as surely as one too few. Elsewhere the
 * outcome is read from the nodes themselves or from local counters.
 */
#include <gmock/gmock.h>

#include "Platform/Actions/Actions.h"
#include "Platform/Scene/Events.h"
#include "Platform/Scene/Input.h"
#include "Platform/Scene/Scheduler.h"
#include "Tests/Support/Frames.h"

using namespace platform;
using namespace test;
using testing::ElementsAre;

namespace {

// Shared by the tests here and compared whole, so a test that uses it needs it empty at its start.
std::vector<std::string> story;

class Reporter : public Scene {
public:
    explicit Reporter(std::string name) { setName(std::move(name)); }

private:
    void onEnter() override { story.push_back(name() + " enters"); }
    void onExit() override { story.push_back(name() + " leaves"); }
};

// The comma notes the call and then returns the claim. The listeners copy the name, so a temporary
// will do, and the node is given no size yet is still offered touches.
Node* addToucher(Node* parent, const std::string& name, int z, TouchClaim claim) {
    const auto node = make<Node>();
    node->setTouchListener({.began = [=](const Touch&) { return story.push_back(name), claim; },
                            .ended = [=](const Touch&) { story.push_back(name + " ends"); },
                            .cancelled = [=](const Touch&) { story.push_back(name + " cancelled"); }});
    parent->addChild(node, z, name);
    return node;
}

TEST(Node, MapsPointsThroughAnchorScaleAndClockwiseRotation) {
    const auto parent = make<Node>();
    parent->setPosition({100, 100});
    parent->setScale(2);
    const auto child = make<Node>();
    child->setSize({20, 10});
    child->setAnchor(kAnchorCenter);
    child->setPosition({5, 0});
    child->setRotation(90);
    parent->addChild(child);

    // The point is 10 right of the child's centre; a clockwise quarter turn puts it 10 below, at
    // (5, -10) in the parent, which doubles and shifts it to (110, 80).
    const Vec2 rightEdge = child->localToWorld({20, 5});
    EXPECT_NEAR(rightEdge.x, 110, 1e-3);
    EXPECT_NEAR(rightEdge.y, 80, 1e-3);
    // The centre is at (110, 100). In the child's units the first point is 9.5 along a half length
    // of 10, the second 5.5 across a half height of 5.
    EXPECT_TRUE(child->containsWorldPoint({110, 119}));
    EXPECT_FALSE(child->containsWorldPoint({121, 100}));
    child->setScale(0);
    EXPECT_FALSE(child->containsWorldPoint({110, 100}));
}

TEST(Node, LayoutPassResolvesSharesFromTheTopDown) {
    const auto root = make<Node>(), bar = make<Node>(), knob = make<Node>();
    root->setSize({800, 600});
    bar->setLayoutRule({.y = Length{1, -80}, .width = Length{0.5f, 0}});
    knob->setLayoutRule({.x = Length{1, -10}});
    root->addChild(bar, 0, "bar");
    bar->addChild(knob, 0, "knob");
    root->layOutChildren();
    // The bar's width, 0.5 * 800 = 400, must be settled before the knob's x, 400 - 10 = 390; the y
    // is 600 - 80 = 520.
    EXPECT_EQ(root->find("knob")->localToWorld({}), (Vec2{390, 520}));
    EXPECT_EQ(root->find("knob/bar"), nullptr);
}

TEST(Stage, SwapsScenesOnTheNextFrameAndEndsTheOldOnesTimers) {
    const auto first = make<Reporter>("first");
    int ticks = 0, events = 0;
    first->schedule("tick", 0.5f, [&] { ++ticks; });
    first->listen("news", [&](const std::any&) { ++events; });
    Stage::get().runScene(first);
    stepSeconds(1);
    EXPECT_EQ(ticks, 2);

    Stage::get().runScene(make<Reporter>("second"));
    EXPECT_EQ(Stage::get().runningScene(), first.get());
    stepFrames();
    // The first scene is off screen here, so this event is not counted, while the one sent after
    // its return is.
    events::dispatch("news");
    Stage::get().runScene(first);
    stepSeconds(1);
    events::dispatch("news");

    EXPECT_THAT(
        story, ElementsAre("first enters", "first leaves", "second enters", "second leaves", "first enters"));
    EXPECT_EQ(ticks, 2);
    EXPECT_EQ(events, 1) << "listeners are silent off screen, and stay";
}

TEST(Scheduler, CallbacksMayRemoveAndAddCallbacks) {
    Scheduler& scheduler = Scheduler::get();
    const int owner = 0;
    // Unscheduling by owner takes away b, still due in this frame, and c waits for a later one.
    scheduler.schedule(&owner, "a", {}, [&](float) {
        story.push_back("a");
        scheduler.unscheduleAll(&owner);
        scheduler.schedule(&owner, "c", {.repeats = false}, [](float) { story.push_back("c"); });
    });
    scheduler.schedule(&owner, "b", {}, [](float) { story.push_back("b"); });
    stepFrames();
    EXPECT_THAT(story, ElementsAre("a"));
    stepFrames(3);
    EXPECT_THAT(story, ElementsAre("a", "c"));
    EXPECT_EQ(scheduler.count(), 0u);
}

TEST(Scheduler, KeepsTheAskedIntervalOnAverageAndPassesTheTimeSinceTheLastCall) {
    Scheduler& scheduler = Scheduler::get();
    const int owner = 0;
    int calls = 0;
    float given = 0;
    scheduler.schedule(&owner, "tick", {.interval = 0.27f}, [&](float seconds) {
        ++calls;
        given += seconds;
    });
    stepSeconds(27);  // 0.27 s is 16.2 frames: a call that waited whole frames would come every 0.283 s
    EXPECT_EQ(calls, 100);
    EXPECT_NEAR(given, 0.27f * 100, 1.0f / 60);
    scheduler.unscheduleAll(&owner);
}

TEST(Input, OffersTouchesTopmostFirstUntilOneSwallows) {
    Scene* scene = runEmptyScene();
    addToucher(scene, "late", 1, TouchClaim::Share);
    addToucher(scene, "beneath", -1, TouchClaim::Swallow);
    Node* panel = addToucher(scene, "panel", 0, TouchClaim::Swallow);
    addToucher(panel, "indifferent", 0, TouchClaim::Ignore);
    addToucher(panel, "hidden", 0, TouchClaim::Swallow)->setVisible(false);
    tapAt({10, 10});
    // Children come before their parent; the panel's claim keeps the touch from beneath, and the
    // one that ignored it hears no end.
    EXPECT_THAT(story, ElementsAre("late", "indifferent", "panel", "late ends", "panel ends"));
}

TEST(Input, ASceneChangeCancelsTheTouch) {
    addToucher(runEmptyScene(), "held", 0, TouchClaim::Swallow);
    Input::get().touch(TouchPhase::Began, {});
    runEmptyScene();
    Input::get().touch(TouchPhase::Ended, {});
    EXPECT_THAT(story, ElementsAre("held", "held cancelled"));
}

TEST(Actions, ASequenceCarriesTimeOverAndEndsExactly) {
    const auto node = make<Node>();
    runEmptyScene()->addChild(node);
    node->runAction(
        act::sequence({act::delay(0.25f), act::eased(ease::backOut, act::moveTo(0.25f, {33.3f, 7})),
                       act::together({act::fadeOut(0.25f), act::scaleTo(0.5f, 2)})}));
    // At 0.75 s the last step is 0.25 s in: the fade is over and the scale halfway from 1 to 2.
    stepSeconds(0.75);
    EXPECT_EQ(node->position(), (Vec2{33.3f, 7}));
    EXPECT_EQ(node->opacity(), 0);
    EXPECT_NEAR(node->scale().x, 1.5f, 1e-3);
    stepSeconds(0.25);
    EXPECT_FALSE(node->hasActions());
}

TEST(Actions, MovesAddUpAndRotateToTakesTheShorterWay) {
    const auto node = make<Node>();
    node->setRotation(350);
    node->runAction(act::moveBy(1, {10, 0}));
    node->runAction(act::repeat(act::moveBy(0.25f, {0, 5}), 4));
    node->runAction(act::rotateTo(1, 10));
    stepSeconds(5);
    EXPECT_EQ(node->position(), Vec2{}) << "actions wait until the node runs";

    runEmptyScene()->addChild(node);
    stepSeconds(1);
    EXPECT_NEAR(node->position().x, 10, 1e-3);
    EXPECT_NEAR(node->position().y, 20, 1e-3);
    // From 350 to 10 the shorter way is 20 onward, and the angle is not wrapped back.
    EXPECT_FLOAT_EQ(node->rotation(), 370);
}

TEST(Actions, ANodeMayRemoveItsParentInsideItsOwnCallback) {
    Scene* scene = runEmptyScene();
    scene->addChild(make<Node>(), 0, "parent");
    scene->find("parent")->addChild(make<Node>(), 0, "child");
    // Held weakly, so that the test itself does not keep the child alive after the removal.
    const Weak<Node> child = scene->find("child");
    child.get()->runAction(act::forever(act::sequence({
        act::callWithNode([](Node* node) { node->parent()->removeFromParent(); }),
        act::call([] { story.push_back("ran after the removal"); }),
    })));
    stepFrames(2);
    EXPECT_THAT(story, ElementsAre());
    EXPECT_EQ(child.get(), nullptr);
}

}  // namespace
