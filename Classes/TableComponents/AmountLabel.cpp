/*
 * Drives a plate taken from a layout file, which opens to the size that the layout gave it and
 * closes to a narrow strip of the same height. addTo must succeed before any other method is
 * called, since they use the plate without a check. setOpen jumps to either state, while unfold
 * and fold reach it over time; all three stop the plate's actions first, so the latest call
 * decides.
 */
#include "Classes/TableComponents/AmountLabel.h"

#include "Classes/Engine/Tools/ChangeToSize.h"
#include "Classes/Engine/Tools/localTools.h"
#include "Platform/Actions/Actions.h"
#include "Platform/Layout/Layout.h"
#include "Platform/Widgets/Text.h"

using namespace platform;

bool AmountLabel::addTo(Node& owner, int tag) {
    root_ = loadLayout("UI/GameScene/GameScene_Node_ChipShow.csb");
    if (!root_) return false;
    root_->setCascadeOpacity(true);
    owner.addChild(root_, 0, tag);
    plate_ = root_->find("Infodb");
    // Taken before the plate is resized, as later openings return to this size.
    openSize_ = plate_->size();
    return true;
}

void AmountLabel::setSide(LabelSide side, float clearance) {
    const bool below = side == LabelSide::Below;
    // Beside the origin, the near end of the plate lies under the mark and the text keeps to the far end.
    constexpr float kTextFromEnd = 35;
    // The anchor is the point that stays put while the width changes: below, the plate grows to
    // both sides from its top centre; otherwise it grows rightwards from its left end.
    plate_->setAnchor(below ? Vec2{0.5f, 1} : Vec2{0, 0.5f});
    plate_->setPosition(below ? Vec2{0, -clearance} : Vec2{});
    const Length textX = below ? Length{0.5f, 0} : Length{1, -kTextFromEnd};
    plate_->find("Panel/Value")->setLayoutRule({.x = textX, .y = Length{0.5f, 0}});
    plate_->layOutChildren();
}

Size AmountLabel::closedSize() const {
    constexpr float kClosedWidth = 24;
    return {kClosedWidth, openSize_.height};
}

void AmountLabel::setAmount(std::int64_t amount) {
    plate_->find<Text>("Panel/Value")->setText(localTools::ToChipString(amount, true));
}

void AmountLabel::setOpen(bool open) {
    plate_->stopAllActions();
    plate_->setSize(open ? openSize_ : closedSize());
    plate_->layOutChildren();
    plate_->setOpacity(open ? kOpaque : 0);
}

void AmountLabel::unfold(float seconds, float delay) {
    const auto widen = act::eased(ease::sineInOut, ChangeToSize::create(seconds, openSize_));
    plate_->stopAllActions();
    plate_->runAction(act::sequence({act::delay(delay), act::together({widen, act::fadeIn(seconds)})}));
}

void AmountLabel::fold(float seconds) {
    const auto narrow = act::eased(ease::sineIn, ChangeToSize::create(seconds, closedSize()));
    plate_->stopAllActions();
    plate_->runAction(act::together({narrow, act::fadeOut(seconds)}));
}
