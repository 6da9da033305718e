/*
 * Animates what passes between two seats: thrown items, chip gifts and the picture of a new
 * friendship. The entry points look up both seats first and animate nothing if either player is no
 * longer there. A thrown item runs as a chain of stages, where the last frame of one animation or
 * the arrival of a missile starts the next. A gift or a friendship is a single picture that
 * glides, fades and removes itself. Everything is added to the Gifts layer.
 */
#include "Classes/Table/TableGifts.h"

#include <algorithm>

#include "Classes/Client/Records/ChatRecords.h"
#include "Classes/Client/Records/NetDataSet.h"
#include "Classes/Table/TableMotion.h"
#include "Classes/Table/TableServices.h"
#include "Classes/Table/TableVisit.h"
#include "Platform/Base/Log.h"

using namespace platform;
using namespace table;

namespace {

// Carried and Spinning items take the same route, carry(), and differ in how the missile plays on
// its way. Pitched items take pitch().
enum class Throw { Carried, Spinning, Pitched };

struct ThrownItem {
    int id;
    const char* sound;
    Throw style;
};

constexpr ThrownItem kThrownItems[] = {
    {902001, "Sound/sfx_expression_giftbox.ogg", Throw::Carried},
    {902002, "Sound/sfx_expression_cheer.ogg", Throw::Carried},
    {902003, "Sound/sfx_expression_baseball.ogg", Throw::Pitched},
    {902004, "Sound/sfx_expression_poker.ogg", Throw::Spinning},
};

// The number in an animation's file name, and its z order.
struct ThrowStage {
    int number;
    int z;
};

// The z order rises with the stages, so each one covers what is left of the one before.
constexpr ThrowStage kWindUp{1, 200};
constexpr ThrowStage kCarry{2, 201};
constexpr ThrowStage kBurst{3, 202};
// For a pitched item the file numbers do not follow the order of showing. The z order does what
// matters: the aim mark (201) lies under the missile (202), and the impact (204) covers both.
constexpr ThrowStage kAim{3, 201};
constexpr ThrowStage kPitch{2, 202};
constexpr ThrowStage kHit{4, 204};

constexpr float kCarryTime = 1;
constexpr float kPitchTime = 0.5f;
constexpr Vec2 kPitchOffset{56, 18.5f};

// The gifts with a chip of their own; its picture number is the index plus one.
constexpr std::array<std::int64_t, 4> kGiftAmounts{50, 250, 1000, 2500};
constexpr float kGiftSpeed = 550;  // points a second
constexpr float kGiftFadeTime = 0.5f;
constexpr float kFriendshipScale = 0.75f;

// One item on its way. Every stage's callback carries a copy.
struct Flight {
    Node* layer;
    ThrownItem item;
    Vec2 from;
    Vec2 to;
    bool isAnimated;

    // Item 902003 at stage 1 loads "Animation/ExpAnimation_HB902003_01.csb", so a new item needs
    // files named by its id for every stage its route uses.
    Layout* add(ThrowStage stage, Vec2 position) const {
        const std::string file = format("Animation/ExpAnimation_HB%d_%02d.csb", item.id, stage.number);
        return addAnimation(*layer, file, position, stage.z);
    }

    // Arrival is reported before the missile is removed, so the next stage is already on screen
    // when the missile goes.
    void fly(Layout& missile, float time, std::function<void()> onArrival) const {
        // A spinning item loops until it lands, whatever the table variant says. The others glide
        // as a still picture unless isAnimated is set.
        if (item.style == Throw::Spinning) {
            missile.loop();
        } else if (isAnimated) {
            missile.play();
        }
        missile.runAction(
            act::sequence({glideTo(time, to), act::call(std::move(onArrival)), act::removeSelf()}));
    }

    void carry() const {
        Layout* windUp = add(kWindUp, from);
        // The callbacks copy the whole Flight, because the one they start from is a local of
        // createFalsh_USEEXPR and is gone before the last frame comes.
        windUp->onLastFrame([*this, windUp] {
            fly(*add(kCarry, from), kCarryTime, [*this] { playAndRemove(*add(kBurst, to)); });
            windUp->removeFromParent();
        });
        windUp->play();
    }

    void pitch() const {
        Layout* windUp = add(kWindUp, from);
        // The aim mark appears together with the wind-up and stays on the target until the missile
        // lands, so its pointer is handed through both callbacks to be removed there.
        Layout* aim = add(kAim, to);
        windUp->onLastFrame([*this, windUp, aim] {
            fly(*add(kPitch, from + kPitchOffset), kPitchTime, [*this, aim] {
                aim->removeFromParent();
                hit();
            });
            fadeAndRemove(windUp, kQuickFade);
        });
        windUp->play();
        aim->play();
    }

    void hit() const {
        Layout* impact = add(kHit, to);
        impact->onLastFrame([impact] { fadeAndRemove(impact, kQuickFade); });
        impact->play();
    }
};

// The seat number alone is not enough: somebody else may have sat down there since the message was
// sent, so the player's id must match too.
const UserTable* seatHolding(TableVisit& table, int number, int playerId) {
    const UserTable* seat = table.seats.GetLoaclUserTableBySeveID(number);
    return seat && seat->holds(playerId) ? seat : nullptr;
}

// The speed is fixed, so the time follows from the distance: 1100 points take 2 seconds. Without
// an onArrival the sequence gets a null step, as other sequences here do.
Node& sendPicture(TableVisit& table, const std::string& name, Vec2 from, Vec2 to,
                  ActionRef onArrival = nullptr) {
    const auto picture = ImageView::create(name);
    picture->setPosition(from);
    picture->runAction(act::sequence({glideTo((to - from).length() / kGiftSpeed, to), std::move(onArrival),
                                      act::fadeOut(kGiftFadeTime), act::removeSelf()}));
    table.view.layer(TableLayer::Gifts).addChild(picture);
    return *picture;
}

// A gift of 50 gives picture 1 and one of 2500 gives picture 4. A sum that is not in the list
// gives picture 0.
std::string giftPicture(std::int64_t chips) {
    const auto amount = std::ranges::find(kGiftAmounts, chips);
    const int number = amount == kGiftAmounts.end() ? 0 : static_cast<int>(amount - kGiftAmounts.begin()) + 1;
    return format("Png/PlayerInfo/PlayerInfo_chouma0%d.png", number);
}

}  // namespace

void createFalsh_USEEXPR(TableVisit& table, const InterativeExp& thrown) {
    const UserTable* thrower = seatHolding(table, thrown.fromSeat, thrown.fromID);
    const UserTable* target = seatHolding(table, thrown.toSeat, thrown.toID);
    const ThrownItem* item = std::ranges::find(kThrownItems, thrown.faceID, &ThrownItem::id);
    if (!thrower || !target || item == std::end(kThrownItems)) return;

    playSound(item->sound);
    const Flight flight{&table.view.layer(TableLayer::Gifts), *item, thrower->seatNode->position(),
                        target->seatNode->position(), table.variant.animatesEveryThrow};
    item->style == Throw::Pitched ? flight.pitch() : flight.carry();
}

void createFalsh_SendChip(TableVisit& table, const InterativeExp& gift) {
    const UserTable* giver = seatHolding(table, gift.fromSeat, gift.fromID);
    const UserTable* receiver = seatHolding(table, gift.toSeat, gift.toID);
    // The giver's stack is refreshed even if the receiver has left, since the chips are gone from
    // it either way.
    if (giver) giver->showStack();
    if (!giver || !receiver) return;
    // A gift from a muted player shows no picture and plays no sound, but the receiver's stack
    // must still be brought up to date.
    if (std::ranges::count(protocol().getShieldUids(), gift.fromID) > 0) return receiver->showStack();

    // The receiver's stack changes only when the picture arrives. The seat may have changed hands
    // during the flight, so the player is checked again.
    const auto onArrival = act::call([receiver, playerId = gift.toID] {
        if (receiver->holds(playerId)) receiver->showStack();
    });
    sendPicture(table, giftPicture(gift.chip), giver->place.seat, receiver->place.seat, onArrival)
        .setTag(gift.toID);
    playSound("Sound/sfx_game_sendchip.ogg");
}

void showNewFriendship(TableVisit& table, const NetDataSet& friends) {
    const UserTable* asker = seatHolding(table, friends.requestSeat, friends.requestId);
    const UserTable* asked = seatHolding(table, friends.friendSeat, friends.friendId);
    if (!asker || !asked) return;
    sendPicture(table, "Png/GameScene/GameScene_xf.png", asker->seatNode->position(),
                asked->seatNode->position())
        .setScale(kFriendshipScale);
}
