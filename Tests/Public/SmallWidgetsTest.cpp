/*
 * Checks three small widgets: a counter that writes its running value into a text, a sprite that
 * swaps a default picture for a downloaded one, and a table that opens scrolled to its end. Time
 * moves only as the tests step frames, so they can look at a state midway as well as at the last
 * one.
 */
#include <gmock/gmock.h>

#include "Classes/Engine/Tools/CacheFolders.h"
#include "Classes/Public/Pictures/SpriteUrl.h"
#include "Classes/Public/Tools/NumberAdd.h"
#include "Classes/Public/Tools/TableViewLayer.h"
#include "Platform/Storage/Files.h"
#include "Platform/Widgets/Text.h"
#include "Tests/Support/Frames.h"
#include "Tests/Support/WebServer.h"

using namespace platform;
using namespace test;

namespace {

TEST(NumberAdd, CountsUpAndAlwaysEnds) {
    // The expected texts depend on this interval: one frame adds 1000, so 75000 takes 1 + 74
    // frames.
    Stage::get().setFrameInterval(0.02);
    Node* scene = runEmptyScene();
    const auto text = Text::create("");
    scene->addChild(NumberAdd::create(text, 0, 75000));
    stepFrames();
    EXPECT_EQ(text->text(), "$1000");
    stepFrames(74);
    EXPECT_EQ(text->text(), "$75K");

    // Two counters write to one text at once, the second with a start above its other number. The
    // text is not in the scene, so a scene without children means that both counters have ended
    // and removed themselves.
    scene->addChild(NumberAdd::create(text, 0, 10));
    scene->addChild(NumberAdd::create(text, 500, 20));
    stepFrames(11);
    EXPECT_EQ(text->text(), "$10");
    EXPECT_TRUE(scene->children().empty());
    EXPECT_FALSE(NumberAdd::create(nullptr, 0, 1));
}

TEST(SpriteUrl, ADownloadTakesTheDefaultPicturesPlaceAndIsCached) {
    caches::createAll();
    const std::string tile = *files::readResource("item0.jpg");
    WebServer server([&](const WebRequest&) { return WebReply{.body = tile}; });
    const auto create = [&](const std::string& url) {
        return SpriteUrl::create("tile.jpg", url, false, "Default/Head_Dm.png");
    };

    const auto sprite = create(server.url("/tile"));
    const Size place = sprite->size();
    create(server.url("/gone"));  // is destroyed before its reply
    finishHttpRequests();
    stepFrames();  // the picture is checked on the background thread
    EXPECT_NE(sprite->size(), place);
    // The sprite's own size is now the picture's, but it is scaled to keep the width that the
    // default picture had.
    EXPECT_FLOAT_EQ(sprite->boxInParent().size.width, place.width);
    // Counted after both requests, so that an equal count later shows that the next sprite was
    // served from the stored file.
    const std::size_t asked = server.requests().size();
    const auto again = create(server.url("/tile"));
    EXPECT_EQ(again->size(), place);  // until the stored picture has been read aside
    stepFrames();
    finishHttpRequests();
    EXPECT_EQ(again->size(), sprite->size());
    EXPECT_EQ(server.requests().size(), asked);
    EXPECT_EQ(create(files::writablePath() + "IconCache/tile.jpg")->size(),
              place);  // no way into other files
}

TEST(TableViewLayer, OpensOnItsLastFourCells) {
    const auto layer = TableViewLayer::create();
    runEmptyScene()->addChild(layer);
    stepSeconds(0.5);
    // The cast to a reference throws if the first child is not a table, which fails the test.
    const auto& table = dynamic_cast<TableView&>(*layer->children().front());
    EXPECT_FALSE(table.cell(3));
    for (int index = 4; index < 8; ++index)
        EXPECT_EQ(table.cell(index)->childByTag(123)->shownText(), std::to_string(index));
}

}  // namespace
