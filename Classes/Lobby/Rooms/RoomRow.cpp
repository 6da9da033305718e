/*
 * Fills and animates one room panel by looking up its parts by name and tag at each call. showRoom
 * must come first: it stores the seat limit and the room id as widget tags, which the later calls
 * read back. Seat updates then swap buttons for heads, and the folding methods change the heights
 * of panel and seat area together with the position of the line.
 */
#include "Classes/Lobby/Rooms/RoomRow.h"

#include <algorithm>

#include "Classes/Engine/Tools/ChangeToSize.h"
#include "Classes/Public/Pictures/SpriteUrlNode.h"
#include "Classes/Public/Screen/Layouts.h"
#include "Platform/Actions/Actions.h"
#include "Platform/Base/Log.h"
#include "Platform/Render/Sprite.h"
#include "Platform/Widgets/Bars.h"

using namespace platform;

namespace {

constexpr int kMostSeats = 9;
constexpr int kSmallRoomSeats = 5;
constexpr float kSmallRoomShift = 172.22f;  // two seats, which centres the five
constexpr int kNobody = -1;

// A seat's button is tagged with the seat; these are added for what covers it.
constexpr int kHeadTag = 10;
// Seat 3 has its button at tag 3, its head at 13 and its ring at 23. Seats 0 to 8 keep the three
// ranges apart.
constexpr int kRingTag = 20;
constexpr int kHeadZ = 0;
constexpr int kRingZ = 1;
constexpr float kHeadSide = 71;

constexpr float kCollapsedMarkAngle = -90;
constexpr float kBarAcceleration = 45;  // percent a second squared

void useSeatPressEffect(Button& button, const char* pressedPicture) {
    button.setPressEffect(
        {pressedPicture, "Public/Public_BtCircleBg.png", PressEffect::Mode::Scale, -0.1f, 0.03f, 1, 0.7f});
}

ActionRef eased(ActionRef action) {
    return act::eased(ease::sineIn, std::move(action));
}

}  // namespace

// "Join" is tagged with the room id, which may equal any of the seats' tags.
Node* RoomRow::seatPart(int tag) const {
    for (Node* child : seatArea().children()) {
        if (child->tag() == tag && child != &joinButton()) return child;
    }
    // Null is the normal answer for a head or ring that is not there.
    return nullptr;
}

Button& RoomRow::seatButton(int seat) const {
    // The panel must hold a button for each of the nine seat tags, also in a room with fewer
    // seats, since the result is dereferenced unchecked.
    return dynamic_cast<Button&>(*seatPart(seat));
}

bool RoomRow::hasSeat(int seat) const {
    // A limit of 5 gives seats 0 to 4; a limit above 9 still stops at seat 8, the last that has a
    // button.
    return seat >= 0 && seat < std::min(seatCount(), kMostSeats);
}

void RoomRow::showRoom(const RoomsRecInfo& room) const {
    // Set before anything else, because seatCount() reads this tag, and both showCount and hasSeat
    // depend on it.
    line().childByName("People")->setTag(room.peopleLimit);
    line().find<ProgressBar>("LoadingBar")->setPercent(showCount(room.playerNum));
    joinButton().setTag(room.roomID);
    for (int seat = 0; seat < kMostSeats; ++seat) {
        Button& button = seatButton(seat);
        button.setVisible(hasSeat(seat));
        // Added to the button's present position, so a second call on the same panel would shift
        // the seats again.
        if (room.peopleLimit == kSmallRoomSeats) button.setPositionX(button.position().x + kSmallRoomShift);
    }
}

// Returns how full the room is, in percent.
float RoomRow::showCount(int players) const {
    setCaption(&line(), "Number", format("%d/%d", players, seatCount()));
    // 3 players on 9 seats give 33.3. A limit of 0 gives 0 instead of a division by zero.
    return seatCount() > 0 ? players * 100.f / seatCount() : 0;
}

void RoomRow::onJoin(std::function<void()> handler) const {
    useSeatPressEffect(joinButton(), "Png/RoomScene/RoomScene_Join02.png");
    joinButton().onTap(std::move(handler));
}

void RoomRow::onSeatChosen(std::function<void(int seat)> handler) const {
    for (int seat = 0; seat < kMostSeats; ++seat) {
        Button& button = seatButton(seat);
        useSeatPressEffect(button, "Png/RoomScene/RoomScene_zuoxia02.png");
        button.setSwallowTouches(false);
        button.onTap([handler, seat] { handler(seat); });
    }
}

// ---- Seats

void RoomRow::creatPanelPalyerIcon(const std::vector<RoomPalyerRecInfo>& players) const {
    for (int seat = 0; hasSeat(seat); ++seat) {
        // The covers of an earlier call go first, so repeated updates do not pile up heads.
        seatArea().removeChild(seatPart(kHeadTag + seat));
        seatArea().removeChild(seatPart(kRingTag + seat));

        // Searches from the back, so if two records name the same seat the later one counts.
        const auto player =
            std::ranges::find(players.rbegin(), players.rend(), seat, &RoomPalyerRecInfo::seat);
        const bool isTaken = player != players.rend() && player->idBgt != kNobody;
        seatButton(seat).setVisible(!isTaken);
        if (!isTaken) continue;

        const auto cover = [&](Node* picture, int z, int tag) {
            // Taken from the button, hidden or not, so the cover follows the shift of a five-seat
            // room.
            if (picture) picture->setPosition(seatButton(seat).position());
            seatArea().addChild(picture, z, tag + seat);
        };
        cover(makeRoundHead(player->idBgt, player->headImg, kHeadSide / SpriteUrlNode::kHeadSide), kHeadZ,
              kHeadTag);
        cover(Sprite::create("Png/RoomScene/RoomScene_mask.png"), kRingZ, kRingTag);
    }
}

void RoomRow::updatePlayers(const std::vector<RoomPalyerRecInfo>& players) const {
    const auto count = static_cast<int>(players.size());  // also those on no seat of the room
    // Glides to the new value, where showRoom sets it at once.
    line().find<ProgressBar>("LoadingBar")->moveToPercent(showCount(count), kBarAcceleration);
    creatPanelPalyerIcon(players);
}

// ---- Folding
// A seat area of no height clips everything away; it is also hidden, so that it costs nothing to draw.

void RoomRow::collapseAtOnce() const {
    panel_.setSize({panel_.size().width, kCollapsedHeight});
    // The line's y always equals the panel's height, which keeps it at the top edge while the
    // panel grows or shrinks.
    line().setPositionY(kCollapsedHeight);
    line().childByName("ShowMack")->setRotation(kCollapsedMarkAngle);
    seatArea().setSize({seatArea().size().width, 0});
    seatArea().setVisible(false);
}

void RoomRow::animateTo(bool expanded) const {
    const float height = expanded ? kExpandedHeight : kCollapsedHeight;
    const auto resize = [](const Node& node, float newHeight) {
        return eased(ChangeToSize::create(kUnfoldTime, {node.size().width, newHeight}));
    };
    panel_.runAction(resize(panel_, height));
    line().runAction(eased(act::moveTo(kUnfoldTime, {line().position().x, height})));
    line()
        .childByName("ShowMack")
        ->runAction(eased(act::rotateTo(kUnfoldTime, expanded ? 0 : kCollapsedMarkAngle)));
    // Must be visible before it unfolds. When folding it is hidden only after the resize, so the
    // seats are seen closing.
    seatArea().setVisible(true);
    // The seat area gets what the line leaves over: 157 - 75 = 82 when expanded and 0 when
    // collapsed.
    seatArea().runAction(
        act::sequence({resize(seatArea(), height - kCollapsedHeight), expanded ? nullptr : act::hide()}));
}

void RoomRow::slideBy(float distance) const {
    // Shares time and easing with animateTo, so a panel slid while another unfolds keeps in step
    // with it.
    panel_.runAction(eased(act::moveBy(kUnfoldTime, {0, distance})));
}
