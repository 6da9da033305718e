/*
 * Plays through the photo wall of the profile screen and the photo viewer against the practice
 * server. A test first puts photos into server accounts or scripts the next reply, then enters the
 * screen, since the wall is filled from what the server holds at that moment. Taps then drive the
 * client, and the checks compare three sides: the widgets shown, the requests counted by name and
 * the server's own records. Replies can be withheld and released, which lets a test act while the
 * client is still waiting. The viewer opens from a wall cell for the player's own photos, and
 * through openStrangersPhoto() or a tile for another account's.
 */
#include "Classes/Client/ClientProtocol.h"
#include "Classes/Client/Wire/Readers.h"
#include "Classes/Engine/SceneSystem/SceneSystem.h"
#include "Classes/Profile/Photos/ImgHallIcon.h"
#include "Classes/Profile/Photos/ImgNode.h"
#include "Platform/Base/Log.h"
#include "Platform/Base/ThreadTime.h"
#include "Platform/Storage/Files.h"
#include "Tests/Play/Profile/ProfileVisit.h"
#include "Tests/Support/Memory.h"

using namespace platform;
using ::testing::ElementsAre;

namespace {

// The tag of the last cell on the wall, the one that adds a photo. Photo cells are tagged from the
// next number up by their id, so photo 7 has tag 5008 and is found as "#5008".
constexpr int kAddCell = 5000;
constexpr int kFirstPhotoTag = 5001;

class ProfilePhotos : public ProfileVisit {
protected:
    static std::string picture(int n) { return *files::readResource(format("Practice/photo_%d.png", n)); }

    // Adds the photo straight to the server's account, so the client learns of it only from a
    // later reply. The file name repeats every seven ids: 900 % 7 + 1 gives photo_5.png. The
    // returned reference lets a caller set further fields, which has to happen before the client
    // asks for the photo.
    practice::Photo& givePhoto(practice::Account& owner, int id, int comments = 0) {
        practice::Photo photo;
        photo.id = id;
        photo.path = format("/pictures/photo_%d.png", id % 7 + 1);
        // Counting down stores the newest comment first. With 25 comments, comments[0] is "Comment
        // 25" and comments[1] is "Comment 24", while the viewer shows them the other way round,
        // with the newest at the bottom.
        for (int n = comments; n > 0; --n) photo.comments.push_back({stranger().id, format("Comment %d", n)});
        return owner.photos.emplace_back(photo);
    }

    // Finds the computer account with the lowest id. givePhoto() and openStrangersPhoto() are
    // handed the result of separate calls, so the search has to give the same account each time.
    // It needs at least one such account on the server to come to an end.
    practice::Account& stranger() {
        int id = 1;
        while (!server.account(id) || !server.account(id)->isComputer) ++id;
        return *server.account(id);
    }

    // The profile screen serves as the host, as a player card would.
    ImgNode* openStrangersPhoto(int id) {
        Node* screen = screens().GetRunSceneLayerByID();
        // Opening the viewer sends img_details, so the screen is registered as a receiver first
        // and is in place when the reply comes.
        ClientProtocol::getInstance()->RegisterRunMsgReceiverObj(screen);
        ImgNode* viewer = ImgNode::openOn(screen, "ImgDetial", id, stranger().id);
        settle();
        return viewer;
    }

    // The picture has to be set before the tap, because the tap is what starts the pick. The
    // default button is the adding cell; "bt_headCircle" changes the head instead.
    void upload(const std::string& bytes, const std::string& button = "#5000") {
        play.java().setNextPhoto(bytes);
        tap(button);
    }

    // Tags in the order shown, with the adding cell included, so a wall of three photos gives four
    // entries.
    std::vector<int> cells() {
        std::vector<int> tags;
        for (const Widget* cell : widget<ListView>("ListView_pic").items()) tags.push_back(cell->tag());
        return tags;
    }

    static std::string cell(int photoId) { return format("#%d", kFirstPhotoTag + photoId); }
    ListView& comments() { return widget<ListView>("R_Panel/ListView"); }
};

}  // namespace

TEST_F(ProfilePhotos, APhotoOpensOnlyOnceAnEditHasItsReply) {
    givePhoto(server.user(), 7);
    enter();
    // The new name stays unanswered while the photo is tapped. The tap is not lost: the loading
    // sign shows, and once the reply is released the viewer opens without a second tap.
    server.withhold("update");
    fillIn("tf_playerName", "Maverick");
    tap(cell(7));
    EXPECT_TRUE(play.find("LoadingRound"));

    server.release("update");
    settle();
    EXPECT_EQ(user.getName(), "Maverick");
    EXPECT_TRUE(play.find("ImgDetial/Bt_jubao"));
    EXPECT_FALSE(play.find("LoadingRound"));
}

TEST_F(ProfilePhotos, UploadsJoinTheWallAndDeletionsLeaveIt) {
    enter();
    EXPECT_FALSE(play.find("PersonalInfo_sence_fanye_Copy"));
    for (int n = 1; n <= 3; ++n) upload(picture(n));
    // A copy, not a reference: the second photo is deleted from the account below, and tag(2) must
    // go on meaning the third photo uploaded.
    const auto photos = server.user().photos;
    ASSERT_EQ(photos.size(), 3u);
    const auto tag = [&](int index) { return kFirstPhotoTag + photos[index].id; };
    EXPECT_THAT(cells(), ElementsAre(tag(0), tag(1), tag(2), kAddCell));
    EXPECT_EQ(play.text(cell(photos[2].id) + "/bmp_likeNumber"), "0");
    EXPECT_EQ(play.text("bmp_picNubmer"), "3/6");

    tap(cell(photos[1].id));
    play.snap("viewer-own");
    // On the player's own photo the like button is disabled, and Bt_jubao asks about deletion. On
    // a stranger's photo the same button asks about a report.
    EXPECT_FALSE(widget<Widget>("Bt_zan").isEnabled());
    // Only the first deletion is refused. The first pass therefore leaves all 4 cells and the
    // viewer open for another try, and the second pass brings the wall down to 3 cells and closes
    // the viewer.
    answerNext("img_del", format(R"({"success": false, "imgID": %d})", photos[1].id));
    for (const std::size_t cellsLeft : {4, 3}) {
        tap("Bt_jubao");
        play.answerBox(textOf("STR_PERSONAL_PHOTO_DEL"), "bt_yes");
        settle();
        EXPECT_EQ(cells().size(), cellsLeft);
    }
    EXPECT_THAT(cells(), ElementsAre(tag(0), tag(2), kAddCell));
    EXPECT_EQ(play.text("bmp_picNubmer"), "2/6");
    EXPECT_FALSE(play.find("ImgDetial"));
}

TEST_F(ProfilePhotos, AFailedUploadChangesNothingAndAHeadShowsOnBothTabs) {
    enter();
    // Neither a picture without bytes nor a cancelled pick may reach the server, which is why the
    // count of uploads is still zero after both.
    upload("");
    play.java().cancelNextPick();
    tap("#5000");
    EXPECT_EQ(sent("upload_file"), 0u);

    answerNext("upload_file", R"({"success": false})");
    upload(picture(1));
    EXPECT_THAT(cells(), ElementsAre(kAddCell));
    EXPECT_FALSE(play.find("LoadingRound"));

    // Held weakly so that the test can tell when the old head is destroyed. With that checked, the
    // ClippingNode waited for below must be the new one.
    const Weak<Node> oldHead = play.find("ClippingNode");
    upload(picture(2), "bt_headCircle");
    // A pick is recorded even if nothing comes of it: the empty, the cancelled and the refused
    // picture each asked for 480, and the head for 192.
    EXPECT_THAT(play.java().record().pickSizes, ElementsAre(480, 480, 480, 192));
    EXPECT_FALSE(oldHead.get());
    play.wait("ClippingNode/RoundTexture");
    tap("btn_statistics");
    play.wait("Myhead/RoundTexture");
    EXPECT_TRUE(std::ranges::any_of(
        server.webRequests(), [this](const auto& request) { return request.target == server.user().head; }));
}

// Both photos have the same url. Photo 5 comes with the wall and gets the review label and the new
// mark; photo 6 comes as the reply to an upload and gets no label.
TEST_F(ProfilePhotos, OnlyTheWallAsLoadedMarksPhotos) {
    answerNext("playerdata", format(R"({"func": "playerdata", "hallCount": 1, "allHallCount": 6,
        "base": {"id": %d, "name": "Ann"},
        "imgHall": [{"id": 5, "url": "Default/Rect_review.png", "zan": 0, "comment": 0, "new": 1}]})",
                                    user.getUserId()));
    enter();
    answerNext("upload_file",
               R"({"success": true, "type": 2, "img": "Default/Rect_review.png", "hallID": 6})");
    upload(picture(1));
    play.snap("photos-in-review");
    ASSERT_THAT(cells(), ElementsAre(kFirstPhotoTag + 5, kFirstPhotoTag + 6, kAddCell));
    // Counts the labels instead of looking for one, so a label added twice to a cell would fail
    // the test too.
    const auto inReview = [this](int id) {
        return std::ranges::count_if(play.node(cell(id)).children(), [](const Node* child) {
            return child->shownText() == textOf("STR_INFORMATION_PERSONAL_PHOTO_INREVIEW");
        });
    };
    EXPECT_EQ(inReview(5), 1);
    EXPECT_TRUE(play.find(cell(5) + "/newTag"));
    EXPECT_EQ(inReview(6), 0);
}

TEST_F(ProfilePhotos, TheWallScrollsByWholeCellsAndFollowsTheViewer) {
    // Photo n gets n comments, and only photo 2 is new. It starts with two comments, so the one
    // written below makes three.
    for (int id = 1; id <= 8; ++id) givePhoto(server.user(), id, id).isNew = id == 2;
    enter();
    play.snap("info-photos");
    EXPECT_TRUE(play.find(cell(2) + "/newTag"));
    EXPECT_FALSE(play.find("PersonalInfo_sence_fanye"));
    EXPECT_TRUE(play.find("PersonalInfo_sence_fanye_Copy"));

    tap(cell(2));
    play.tap("Bt_liuyan");
    retype("TextField", "Thanks 谢谢");
    // The Chinese characters do not reach the server, but the space before them does. The new
    // comment is at the front because the account keeps the newest first.
    EXPECT_EQ(server.user().photos[1].comments.front().text, "Thanks ");
    EXPECT_EQ(play.text("T_liuyan"), "3");
    EXPECT_EQ(comments().itemCount(), 3);
    // Text of spaces alone is not sent, so the count stays at the one comment from before.
    fillIn("TextField", "  ");
    EXPECT_EQ(sent("img_commnet"), 1u);
    tap("Bt_fanhui");
    EXPECT_FALSE(play.find(cell(2) + "/newTag"));
    EXPECT_EQ(play.text(cell(2) + "/bmp_commentNumber"), "3");

    // A new visit fills the wall again, which shows that the mark is gone for good and was not
    // merely hidden on the old cell.
    leave();
    enter();
    EXPECT_FALSE(play.find(cell(2) + "/newTag"));

    auto& wall = widget<ListView>("ListView_pic");
    // The drag begins on the cells, yet it must scroll the wall without opening a photo.
    play.drag("ListView_pic", {-100, 0});
    play.until([&] { return !wall.isMoving(); }, "the wall to rest");
    EXPECT_FALSE(play.find("ImgDetial"));
    EXPECT_TRUE(play.find("PersonalInfo_sence_fanye"));
    // std::remainder measures the distance to the nearest multiple, on either side. With a step of
    // 110, a rest at 109.95 gives -0.05 and passes, where std::fmod would give 109.95 and fail.
    EXPECT_NEAR(std::remainder(wall.hiddenAtStart(), wall.item(0)->size().width + wall.itemGap()), 0, 0.1);
}

TEST_F(ProfilePhotos, OlderCommentsAppearAboveWithoutAJump) {
    // The long text goes to "Comment 24", the second newest. The first page shows comments 16 to
    // 25 in rows 0 to 9, so it lands in row 8 and must make that row taller than row 9.
    givePhoto(stranger(), 900, 25).comments[1].text =
        "What a view! I was there last summer and lost every chip I had on the ferry home, but it was worth "
        "it.";
    enter();
    openStrangersPhoto(900);
    play.snap("viewer");
    EXPECT_EQ(comments().itemCount(), 10);
    EXPECT_NEAR(comments().hiddenAtEnd(), 0, 0.1);
    EXPECT_GT(comments().item(8)->size().height, comments().item(9)->size().height);

    // The first page holds 10 of the 25 comments, so the next two bring the list to 20 and then
    // 25.
    for (const int total : {20, 25}) {
        server.withhold("img_details");
        const std::size_t requests = sent("img_details");
        comments().jumpToStart();
        // Two pulls while the reply is withheld must cause one request: a page already asked for
        // is not asked for again.
        for (int pull = 0; pull < 2; ++pull) {
            play.drag("R_Panel/ListView", {0, -120});
            settle();
        }
        EXPECT_EQ(sent("img_details"), requests + 1);
        // The row that is on top before the page arrives. Older rows are inserted above it, so it
        // is no longer item 0 afterwards, but it must stay at the same height on the screen.
        const Widget* top = comments().item(0);
        const float y = top->boxInWorld().top();
        server.release("img_details");
        settle();
        EXPECT_EQ(comments().itemCount(), total);
        EXPECT_NEAR(top->boxInWorld().top(), y, 0.1);
    }
    EXPECT_EQ(comments().item(0)->find("Msg")->children().at(0)->shownText(), "Comment 1");
}

// A reply may bring far more comments than were asked for: the viewer reads as many as a list holds, and
// builds the rows of ten at each pull past the top, as it does for a page.
TEST_F(ProfilePhotos, ThirtyTwoThousandCommentsOpenInAShortFrame) {
    constexpr int kComments = 32'000;
    constexpr int kRead = static_cast<int>(wire::kMostEntries);
    constexpr double kLongestFrame = 0.25;                            // seconds of the main thread
    constexpr std::ptrdiff_t kMostGrowth = std::ptrdiff_t{64} << 20;  // what the open viewer holds
    const auto textOfRow = [](int index) { return format("Comment %d", index); };
    std::string list;
    // Most entries are empty to keep the reply small. Text is given only to every tenth one and to
    // the last one read, so the checks of rows kRead - 10 and kRead - 20 need kRead to be a
    // multiple of ten.
    for (int index = 0; index < kComments; ++index) {
        list += index % 10 == 0 || index == kRead - 1
                    ? format(R"({"context":"%s"},)", textOfRow(index).c_str())
                    : "{},";
    }
    list.pop_back();
    givePhoto(stranger(), 900);
    enter();
    // Keeps back the server's own answer about a photo without comments, so that the large reply
    // made below is the one that fills the viewer.
    server.withhold("img_details");
    // Taken after the list is built, so that the string does not count towards the viewer's
    // memory.
    const std::size_t before = test::allocatedBytes();
    Node* screen = screens().GetRunSceneLayerByID();
    ClientProtocol::getInstance()->RegisterRunMsgReceiverObj(screen);
    const ImgNode* viewer = ImgNode::openOn(screen, "ImgDetial", 900, stranger().id);
    const auto& rows = *viewer->find<ListView>("ListView");
    settle();
    // Made here, so that the frames measure only what the client does with it.
    server.respond(
        "img_details",
        *json::parse(format(R"({"func":"img_details","base":{"id":900,"comment":%d},"comments":[%s]})",
                            kComments, list.c_str())));
    double longest = 0;
    // Stops after the frame that shows the first rows, with that frame still measured, or after 60
    // frames if none appear. The check on the row count below then reports the failure.
    for (int frame = 0; frame < 60 && rows.itemCount() == 0; ++frame) {
        const double start = platform::threadSeconds();
        play.frame();
        longest = std::max(longest, platform::threadSeconds() - start);
    }
    settle();
    EXPECT_LT(longest, kLongestFrame) << "seconds";
    // The difference is unsigned, and a fall in memory would wrap round to a huge number. As a
    // signed value it is negative and passes.
    EXPECT_LT(static_cast<std::ptrdiff_t>(test::allocatedBytes() - before), kMostGrowth);

    const auto shownIn = [&](int row) { return rows.item(row)->find("Msg")->children().at(0)->shownText(); };
    ASSERT_EQ(rows.itemCount(), 10);
    EXPECT_EQ(shownIn(9), textOfRow(kRead - 1));
    EXPECT_EQ(shownIn(0), textOfRow(kRead - 10));
    // These ten rows come from comments the viewer already holds, so the count of requests stays
    // at one.
    comments().jumpToStart();
    play.drag("R_Panel/ListView", {0, -120});
    settle();
    ASSERT_EQ(rows.itemCount(), 20);
    EXPECT_EQ(shownIn(0), textOfRow(kRead - 20));
    EXPECT_EQ(sent("img_details"), 1u);
}

// Served ten at a time, a photo's comments are held as far as a list keeps them: pulling past the top asks
// for no page beyond them, however often it is done.
TEST_F(ProfilePhotos, PagesOfCommentsStopWhereAListEnds) {
    constexpr int kKept = static_cast<int>(wire::kMostEntries), kPage = 10, kMorePulls = 4;
    // Fifty comments more than a list holds, so that the pulls stop at the list's limit and not
    // because the photo has run out.
    givePhoto(stranger(), 900, kKept + 5 * kPage);
    enter();
    openStrangersPhoto(900);
    // Opening brings the first page and pull n brings page n + 1, so 20 rows stand after the first
    // pull. The last four pulls find the list full, which leaves kKept / 10 requests in all.
    for (int pull = 1; pull < kKept / kPage + kMorePulls; ++pull) {
        comments().jumpToStart();
        play.drag("R_Panel/ListView", {0, -120});
        settle();
        play.sleep(0.4);  // a page is not asked for sooner after the last
        if (pull < kKept / kPage) {
            ASSERT_EQ(comments().itemCount(), (pull + 1) * kPage) << pull;
        }
    }
    EXPECT_EQ(comments().itemCount(), kKept);
    EXPECT_EQ(sent("img_details"), static_cast<std::size_t>(kKept / kPage));
}

// Once a photo's comments are all held, as its count says, pulling past the top asks for no page, however
// often it is done. A first page that came without comments is asked for again, as a new first page.
TEST_F(ProfilePhotos, PullsPastTheTopAskForNoPageBeyondThePhotosCount) {
    constexpr int kPulls = 4;
    // Ten comments fill a page exactly and still need no second request, because the photo's count
    // already says that there are no more. Twenty-five take pages of 10, 10 and 5. With none, the
    // opening and each of the four pulls ask once.
    const struct { int comments, requests; } kPhotos[] = {{3, 1}, {10, 1}, {25, 3}, {0, 1 + kPulls}};
    enter();
    for (int id = 900; const auto& photo : kPhotos) {
        givePhoto(stranger(), ++id, photo.comments);
        const std::size_t before = sent("img_details");
        ImgNode* viewer = openStrangersPhoto(id);
        for (int pull = 0; pull < kPulls; ++pull) {
            comments().jumpToStart();
            play.drag("R_Panel/ListView", {0, -120});
            settle();
            play.sleep(0.4);  // a page is not asked for sooner after the last
        }
        EXPECT_EQ(comments().itemCount(), photo.comments) << photo.comments;
        EXPECT_EQ(sent("img_details") - before, static_cast<std::size_t>(photo.requests)) << photo.comments;
        // Each pass opens a viewer under the same name, so the old one has to go before comments()
        // can find the list of the next.
        viewer->RemoveNodeSelf();
        settle();
    }
}

TEST_F(ProfilePhotos, AStrangersPhotoIsLikedAndReportedOnce) {
    // The photo starts with one like, its owner's. The player's like makes two, and the second tap
    // neither sends a request nor takes the like back.
    givePhoto(stranger(), 900).likedBy = {stranger().id};
    enter();
    openStrangersPhoto(900);
    // The comment is refused first, to show that liking and reporting still work in the viewer
    // afterwards.
    answerNext("img_commnet", R"({"success": false})");
    fillIn("TextField", "Refused");

    tap("Bt_zan");
    tap("Bt_zan");
    EXPECT_EQ(sent("img_zan"), 1u);
    EXPECT_EQ(play.text("T_zan"), "2");

    tap("Bt_jubao");
    play.answerBox(textOf("STR_REPORT_PHOTO_CONFRIM"), "bt_yes");
    tap("Bt_jubao");
    play.answerBox(textOf("STR_REPORT_PHOTO_REPEAK"));
    EXPECT_EQ(sent("img_reprot"), 1u);
    EXPECT_EQ(play.node("Frame").children().size(), 1u);
}

TEST_F(ProfilePhotos, AQuestionThatOutlivesTheViewerDoesNothing) {
    givePhoto(stranger(), 900);
    enter();
    ImgNode* viewer = openStrangersPhoto(900);
    // The question stays on the screen after the viewer that asked it is removed. A yes given then
    // must not send a report.
    tap("Bt_jubao");
    viewer->RemoveNodeSelf();
    settle();
    play.answerBox(textOf("STR_REPORT_PHOTO_CONFRIM"), "bt_yes");
    EXPECT_EQ(sent("img_reprot"), 0u);
}

TEST_F(ProfilePhotos, ATileOpensTheViewerOnATapButNotOnASwipe) {
    givePhoto(stranger(), 900);
    enter();
    Node* owner = screens().GetRunSceneLayerByID();
    const auto tile = ImgHallIcon::create(owner, 900, "Default/Rect_review.png", stranger().id, 1);
    tile->setPosition({400, 200});
    owner->addChild(tile, 1, "tile");
    EXPECT_TRUE(play.find("tile/newFlag"));

    // The two drags lie on either side of the limit between a swipe and a tap: a finger that moves
    // 21 opens nothing, while one that moves 19 still counts as a tap.
    play.drag("tile", {21, 0});
    EXPECT_FALSE(owner->childByName(ImgHallIcon::kViewerName));
    play.drag("tile", {19, 0});
    EXPECT_TRUE(owner->childByName(ImgHallIcon::kViewerName));
}
