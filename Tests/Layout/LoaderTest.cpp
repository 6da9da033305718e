/*
 * Loads layouts that are missing, damaged or resized, and checks that failures are reported and
 * that boxes follow the new size.
 */
#include <gtest/gtest.h>

#include "Platform/Base/Log.h"
#include "Platform/Widgets/ListView.h"
#include "Platform/Widgets/Text.h"
#include "Tests/Layout/Sources.h"

using namespace platform;
using namespace test;

TEST(LayoutLoader, MissingAndDamagedFilesAreReported) {
    // Source text under the name of a compiled file: it exists but cannot be read as a layout.
    const std::string damaged = files::writablePath() + "Damaged.csb";
    files::write(damaged, R"(<Layout><Node at="here"/></Layout>)");
    EXPECT_FALSE(loadLayout("UI/Gone.csb"));
    EXPECT_FALSE(loadLayout(damaged));
    EXPECT_EQ(takeMissingResources().size(), 2u);
}

TEST(LayoutLoader, ListsAndWrappedTextsFollowANewSize) {
    setLayoutTextSource([](const std::string& key) { return "The caption that belongs to " + key; });
    const auto layout = loadSource(R"(<Layout size="100% 100%">
        <ListView name="list" size="50% 100%-40" gap="10">
          <Panel size="100% 80"/>
          <Panel name="second" size="100% 80"><Text name="note" key="STR_X" size="100%-20 0"/></Panel>
        </ListView>
      </Layout>)");
    const auto* note = layout->find<Text>("note");
    EXPECT_EQ(note->text(), "The caption that belongs to STR_X");
    // The list is 600 high and fills from the top: 600 - 80 - 10 - 80 = 430. After the resize its
    // height is 440 - 40 = 400, which gives 230.
    EXPECT_EQ(layout->find("second")->boxInWorld(), (Rect{{0, 430}, {568, 80}}));
    const float oneLine = note->size().height;

    layout->setSize({300, 440});
    layout->layOutChildren();
    EXPECT_EQ(layout->find("second")->boxInWorld(), (Rect{{0, 230}, {150, 80}}));
    // Half of 300, less 20. The caption needs more lines at this width, so its height grows.
    EXPECT_EQ(note->size().width, 130);
    EXPECT_GT(note->size().height, oneLine);
}
