/*
 * Feeds user values to the experience panel and a reward to the level-up pop-up, steps the clock
 * by hand, and compares the texts on the table. The values go into the shared user record first,
 * and the panel takes them up only when it is shown or updated. The table's list of level-ups
 * tells whether and when the panel announced one.
 */
#include "Classes/TableComponents/GameExpPancel.h"
#include "Classes/TableComponents/LvUpLayer.h"
#include "Platform/Widgets/Text.h"
#include "Tests/TableComponents/TableStage.h"

using namespace platform;
using namespace test;

namespace {

class Experience : public TableStage {
protected:
    struct Progress {
        int level, experience, maximum;
    };

    void setUser(Progress progress) {
        user.setLv(progress.level);
        user.setCurExp(progress.experience);
        user.setMaxExp(progress.maximum);
    }
};

TEST_F(Experience, TheCountEndsOnTheUsersValuesAndOnlyThenAnnouncesALevel) {
    const struct {
        Progress from, to;
        int frames;
        std::size_t levelUps;
    } cases[] = {
        {{5, 40, 100}, {5, 70, 100}, 30, 0},
        {{5, 40, 100}, {5, 40, 100}, 0, 0},
        {{5, 90, 100}, {6, 20, 200}, 30, 1},
        {{5, 10, 100}, {6, 30, 100}, 120, 1},
        // Values that no count could reach
        {{5, 10, 100}, {5, 30, 0}, 1, 0},
        {{5, 10, 100}, {6, 250, 200}, 1, 1},
    };
    GameExpPancel* panel = add(GameExpPancel::create());
    for (const auto& [from, to, frames, levelUps] : cases) {
        SCOPED_TRACE(testing::Message() << from.experience << " to " << to.experience << "/" << to.maximum);
        table->levelUps.clear();
        setUser(from);
        panel->ShowPanel();
        // The order matters: the panel was shown with the old values, so the update has a start to
        // count from.
        setUser(to);
        panel->UpdateExp();
        // The count moves one point a frame: from 90/100 to 20/200 on the next level takes 10 + 20
        // = 30 frames, and from 10/100 to 30/100 takes 90 + 30 = 120.
        stepFrames(frames);
        EXPECT_EQ(text("Text_Exp"), std::to_string(to.experience) + "/" + std::to_string(to.maximum));
        EXPECT_EQ(text("Text_Lv"), "lv " + std::to_string(to.level));
        EXPECT_TRUE(table->levelUps.empty());
        stepSeconds(4.6);
        EXPECT_EQ(table->levelUps.size(), levelUps);
        EXPECT_EQ(panel->children().front()->opacity(), 0);
    }
}

TEST_F(Experience, ThePopUpShowsTheRewardUntilItsButtonIsPressed) {
    // Held weakly, so the table alone keeps the pop-up alive and the last check sees it go.
    const Weak<LvUpLayer> popUp = add(LvUpLayer::create("100% well done", 1'250'000));
    stepSeconds(5);
    EXPECT_EQ(text("Number"), "1.2M");
    EXPECT_EQ(text("Message"), "100% well done");
    const Text& message = *table->find<Text>("Message");
    EXPECT_EQ((Vec2{message.boxInParent().left(), message.boxInParent().top()}), (Vec2{60, 190}));
    EXPECT_NEAR(message.label()->endOfText().x, message.label()->textSize().width, 0.5)
        << "the line starts at the corner";
    tap("Button");
    stepSeconds(0.5);
    EXPECT_FALSE(popUp.get());
}

}  // namespace
