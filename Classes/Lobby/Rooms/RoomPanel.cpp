/*
 * Builds an empty room row from code: a visible row with texts, an icon, a progress track and a
 * "full" picture, and a hidden strip with a join button that hangs below it. init() assembles this
 * tree from small factories, and add() places and names each part.
 */
#include "Classes/Lobby/Rooms/RoomPanel.h"

#include "Platform/Widgets/Bars.h"
#include "Platform/Widgets/Button.h"
#include "Platform/Widgets/Panel.h"
#include "Platform/Widgets/Text.h"

using namespace platform;

namespace {

constexpr Size kRowSize{942, 80};
constexpr Size kStripSize{920, 81};
constexpr Color kStripColor{34, 1, 1};
constexpr Color kTextColor{229, 217, 154};
constexpr int kBackZ = 0;
constexpr int kFrontZ = 1;

// `place` is in shares of the parent's size.
template <class T>
T& add(Node& parent, const Ref<T>& child, const char* name, Vec2 place, int z = kFrontZ) {
    // A share of 0.5 in a row 942 wide gives x = 471. The parent therefore needs its size before
    // its parts are added.
    child->setPosition({place.x * parent.size().width, place.y * parent.size().height});
    parent.addChild(child, z, name);
    return *child;
}

// Anchored at the top, so a panel extends downwards from its position.
Ref<Panel> hangingPanel(Size size) {
    const auto panel = make<Panel>();
    panel->setSize(size);
    panel->setAnchor(kAnchorTop);
    panel->setSwallowTouches(false);
    return panel;
}

Ref<Text> blankText() {
    const auto text = Text::create({}, {.verticalAlign = VAlign::Middle});
    text->setColor(kTextColor);
    text->setAnchor(kAnchorLeft);
    return text;
}

Ref<ProgressBar> hiddenBar(const char* picture) {
    const auto bar = make<ProgressBar>();
    bar->setBarPicture(picture);
    bar->setVisible(false);
    return bar;
}

}  // namespace

bool RoomPanel::init() {
    // Placed at the origin, which holds whatever size this widget has.
    Panel& row = add(*this, hangingPanel(kRowSize), "Panel", {}, kBackZ);
    row.setTouchEnabled(true);
    // A y of 0 is the row's bottom edge, so the strip's top meets it there.
    Panel& strip = add(row, hangingPanel(kStripSize), "Panel_Info", {0.5f, 0}, kBackZ);
    strip.setFill(kStripColor);
    strip.setVisible(false);

    add(row, blankText(), "T_RoomID", {0.0665f, 0.475f});
    add(row, make<ImageView>(), "Icon", {0.2369f, 0.4831f});
    add(row, blankText(), "T_Number", {0.2617f, 0.4542f});
    ImageView& track = add(row, ImageView::create("Room_jindutiaoBg.png"), "LoadingBG", {0.4991f, 0.4885f});
    add(track, hiddenBar("Room_jindutiaoA.png"), "LoadingBarA", {0.5f, 0.497f}, kBackZ);
    // In front of bar A on the same track. Both start hidden.
    add(track, hiddenBar("Room_jindutiaoB.png"), "LoadingBarB", {0.5f, 0.497f});
    add(row, blankText(), "Bind", {0.6985f, 0.475f});
    add(row, ImageView::create("Room_full.png"), "Full", {0.9326f, 0.511f}).setVisible(false);

    Button& join = add(strip, make<Button>(), "Join_Room", {0.9307f, 0.5096f}, kBackZ);
    join.setPictures("Room_jinru01.png", "Room_jinru02.png", "Room_jinru01.png");
    join.setSwallowTouches(false);
    return true;
}
