/*
 * Shows what the user is given during play: a thrown item, an experience badge that flies to the
 * bar, and the level-up popup. updateDrop first checks that the drop concerns a seated user, then
 * starts the effects on the gift layer. Experience is booked in UserInfo before its badge sets
 * off, so the new figures are in place when the badge arrives and the bar updates. The badges
 * remove themselves at the end of their actions.
 */
#include "Classes/Table/TableDrops.h"

#include <cmath>
#include <limits>

#include "Classes/Bridges/TalkingDataDelegate.h"
#include "Classes/Client/UserInfo.h"
#include "Classes/Table/TableMotion.h"
#include "Classes/Table/TableServices.h"
#include "Classes/Table/TableVisit.h"
#include "Classes/TableComponents/GameExpPancel.h"
#include "Classes/TableComponents/LvUpLayer.h"
#include "Platform/Base/Log.h"
#include "Platform/Base/Random.h"
#include "Platform/Render/Picture.h"
#include "Platform/Widgets/Text.h"

using namespace platform;
using namespace table;

namespace {

struct Range {
    float lowest;
    float highest;

    float pick() const { return random::real(lowest, highest); }
};

// The item's jump, in points
constexpr Range kJumpSideways{90, 150};
// The item may land below the seat or a little above it.
constexpr Range kJumpUpwards{-80, 40};
constexpr Range kArcHeight{50, 100};
constexpr float kJumpSpeed = 250;  // a second
constexpr float kItemRestTime = 1.3f;
constexpr float kItemFadeTime = 1;
constexpr Size kItemIconSize{72, 72};

// The experience badge
constexpr int kBadgeZ = 2;
constexpr float kBadgeFontSize = 26;
constexpr float kBadgeTextX = 45;
constexpr float kBadgeTextMargin = 12;
constexpr Vec2 kBadgeRise{0, 150};
constexpr float kRiseTime = 0.3f;
constexpr float kHoverTime = 0.7f;
constexpr float kSinkTime = 0.5f;
constexpr float kVanishTime = 0.2f;

// The badge starts transparent, and the caller's actions fade it in.
Ref<ImageView> makeBadge(const char* picture, Vec2 start) {
    const auto badge = ImageView::create(picture);
    badge->setPosition(start);
    badge->setOpacity(0);
    return badge;
}

void throwOutItem(Node& layer, Vec2 start, int item) {
    const auto badge = makeBadge("Png/GameScene/GameScene_Somedb.png", start);
    // Without a picture for the item, the badge is still thrown, only with no icon on it.
    if (const std::string picture = format("ItemIcon/item_%d.png", item); Picture::exists(picture)) {
        const auto icon = ImageView::create(picture);
        icon->setSize(kItemIconSize);
        icon->setPosition(badge->size().center());
        badge->addChild(icon);
    }
    const float side = random::between(0, 1) == 0 ? -1 : 1;
    const Vec2 end = start + Vec2{side * kJumpSideways.pick(), kJumpUpwards.pick()};
    // The speed is fixed, so the time follows the distance: 120 sideways and 50 down make 130
    // points, which take 0.52 seconds, with the fade-in over the first 0.26.
    const float time = (end - start).length() / kJumpSpeed;
    // The height of both control points, measured from the higher end of the jump: from 200 to 160
    // with an arc of 60 it is 260. The curve itself stays below that height.
    const float top = std::floor(std::max(start.y, end.y) + kArcHeight.pick());
    const auto jump =
        act::together({act::bezierTo(time, {start.x, top}, {end.x, top}, end), act::fadeIn(time / 2)});
    badge->runAction(act::sequence({act::eased(ease::sineOut, jump), act::delay(kItemRestTime),
                                    act::fadeOut(kItemFadeTime), act::removeSelf()}));
    layer.addChild(badge, 0, "falshitem");
}

// The badge rises from the seat and sinks into the experience bar, which then counts up.
void floatExperience(Node& layer, const UserTable& own, int experience) {
    const Vec2 start = own.place.seat;
    const auto badge = makeBadge("Png/GameScene/GameScene_Expdb.png", start);
    // The text is shrunk to what the badge leaves free beside the label's start and the margin: a
    // badge 200 wide leaves 143.
    const auto label = Text::create(textOf("STR_TABLEBOARD_EXP") + format("+%d", experience),
                                    {.size = kBadgeFontSize,
                                     .box = {},
                                     .maxWidth = badge->size().width - kBadgeTextX - kBadgeTextMargin,
                                     .overflow = Overflow::Shrink});
    label->setAnchor(kAnchorLeft);
    label->setPosition({kBadgeTextX, badge->size().height / 2});
    badge->addChild(label);

    const auto rise = act::together({glideTo(kRiseTime, start + kBadgeRise), act::fadeIn(kRiseTime)});
    // The badge stays opaque for the first 0.3 of the 0.5 seconds and fades in the last 0.2, while
    // still sinking.
    const auto sink =
        act::together({glideTo(kSinkTime, start - Vec2{0, own.panel()->height() / 2}),
                       act::sequence({act::delay(kSinkTime - kVanishTime), act::fadeOut(kVanishTime)})});
    // The badge flies for 1.5 seconds on a layer that is not the panel's, and the user may stand
    // up meanwhile. The weak reference keeps the callback from touching a bar that is gone.
    const auto startCounting = [bar = Weak<GameExpPancel>(own.panel()->experienceBar())] {
        if (bar.get()) bar.get()->UpdateExp();
    };
    badge->runAction(
        act::sequence({rise, act::delay(kHoverTime), sink, act::call(startCounting), act::removeSelf()}));
    layer.addChild(badge, kBadgeZ);
}

// Caps the upper end only, so that a large sum does not wrap when it is narrowed.
int withinInt(std::int64_t value) {
    return static_cast<int>(std::min<std::int64_t>(value, std::numeric_limits<int>::max()));
}

// One drop gains one level at most.
void bookExperience(const DropRecInfo& drop) {
    UserInfo& user = *UserInfo::getInstance();
    // Added in 64 bits, since two large int values could overflow.
    const std::int64_t sum = std::int64_t{drop.exp} + user.getCurExp();
    if (sum < user.getMaxExp()) return user.setCurExp(withinInt(sum));
    // What exceeds the old limit is carried over: 90 of 100 plus a drop of 30 leaves 20 on the
    // next level. This must precede setMaxExp, because it subtracts the old limit.
    user.setCurExp(withinInt(sum - user.getMaxExp()));
    // The limit does not fall, even if the drop brings a smaller needExp.
    user.setMaxExp(std::max(user.getMaxExp(), drop.needExp));
    user.setLv(withinInt(std::int64_t{user.getLv()} + 1));
    TalkingDataDelegate::setLevel(user.getLv());
}

}  // namespace

void updateDrop(TableVisit& table, const DropRecInfo& drop) {
    const UserTable* own = table.seats.ownSeat();
    // Drops for other players end here, as do those that come while the user stands or waits;
    // nothing is shown or booked for them.
    if (drop.uid != UserInfo::getInstance()->getUid() || !own || !own->panel()) return;
    if (own->player->getm_playerState() == PlayerState::Waiting) return;

    // Comes before the bar is looked up, since the experience bar is one of these extras.
    own->panel()->addOwnExtras();
    if (GameExpPancel* bar = own->panel()->experienceBar()) bar->ShowPanel();
    playSound("Sound/sfx_game_patchdrop.ogg");
    Node& layer = table.view.layer(TableLayer::Gifts);
    if (drop.item != DropRecInfo::kNone) throwOutItem(layer, own->place.seat, drop.item);
    if (drop.exp > 0) {
        bookExperience(drop);
        floatExperience(layer, *own, drop.exp);
    }
}

void showLevelUp(const TableView& view, std::int64_t reward) {
    // A popup that is already open stays as it is, and the new call adds neither a second one nor
    // a sound.
    if (view.findPopup<Node>(kLevelUpSlot)) return;
    // The level is read from UserInfo at this moment, so it has to be booked before this call to
    // appear in the text.
    const std::string text = formatText("STR_LVUP_TEXT", UserInfo::getInstance()->getLv(), chipText(reward));
    view.addPopup(LvUpLayer::create(text, reward), kLevelUpSlot);
    playSound("Sound/sfx_ui_levelup.ogg");
}
