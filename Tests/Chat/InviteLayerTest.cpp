/*
 * Checks how the invitation panel asks for pages of friends and how its buttons wait out a
 * cooldown. The test plays the server: it takes the panel's requests from onlySent() and hands
 * over pages with answer(). Pulling the list past its end is what asks for the next page.
 */
#include "Classes/TableComponents/Chat/InviteLayer.h"
#include "Platform/Widgets/ListView.h"
#include "Tests/Chat/AtTable.h"

using namespace platform;
using namespace test;

namespace {

class Invitations : public AtTable {
protected:
    void SetUp() override {
        table->addChild(panel);
        panel->ShowLayer();
    }

    void answer(int friends, std::int64_t cooldownLeft = 0) {
        InviteList page;
        // Ids count up from 500, so item 1 is friend 501. The last number is the full cooldown in
        // seconds, shown as 5:00 after an invitation.
        for (int i = 0; i < friends; ++i)
            page.push_back({500 + i, "Ann", "", true, 1234567, "", cooldownLeft, 300});
        panel->UpdateLayer(&page);
        stepSeconds(0.5);
    }

    void pullPastTheEnd() {
        list.jumpToEnd();
        dragFrom(list.boxInWorld().center(), {-200, 0});
        stepSeconds(1);
    }

    Ref<InviteLayer> panel = InviteLayer::create();
    ListView& list = *panel->find<ListView>("ListView");
};

TEST_F(Invitations, PagesUntilAPageIsEmptyAndStartsOverOnReopening) {
    for (const int page : {1, 2, 3}) {
        const Sent request = onlySent("player_frd");
        EXPECT_EQ(request.body["page"], page);
        EXPECT_EQ(request.body["rows"], 12);
        // Pages of 12, 12 and 0 leave 24 items. The two pulls that follow must make one request,
        // or none after the empty page.
        answer(page < 3 ? 12 : 0);
        pullPastTheEnd();
        pullPastTheEnd();
    }
    EXPECT_TRUE(sent().empty());
    EXPECT_EQ(list.itemCount(), 24);
    EXPECT_TRUE(panel->find("LeftBg")->isVisible());
    EXPECT_FALSE(panel->find("RightBg")->isVisible());

    tap(panel->find("Close"));
    // A page that arrives while the panel is closed is not added.
    answer(3);
    EXPECT_EQ(list.itemCount(), 0);
    panel->ShowLayer();
    EXPECT_EQ(onlySent("player_frd").body["page"], 1);
    answer(0);
    EXPECT_TRUE(panel->find("NoPeople")->isVisibleInTree());
}

TEST_F(Invitations, TheButtonWaitsOutItsCooldown) {
    answer(2, 3);
    // Drops the request for the first page, so that the checks below see invitations only.
    sent();
    const Node* button = list.item(1)->find("Invite_Get");
    EXPECT_EQ(list.item(1)->find("ChipInfo")->shownText(), "1,234,567");
    EXPECT_EQ(button->shownText(), "0:03");
    tap(button);
    EXPECT_TRUE(sent().empty());

    stepSeconds(3);
    EXPECT_EQ(button->shownText(), "Invite");
    tap(button);
    EXPECT_EQ(onlySent("player_frd").body["frdID"], 501);
    EXPECT_EQ(button->shownText(), "5:00");
    stepSeconds(2.2);
    // Either is right, depending on when within a second the label changes.
    EXPECT_THAT(button->shownText(), testing::AnyOf("4:58", "4:59"));
}

}  // namespace
