#include "Classes/Lobby/Rooms/LevelTabs.h"

#include "Classes/Engine/SoundSystem/SoundSystem.h"
#include "Classes/Engine/Tools/localTools.h"
#include "Classes/Public/Screen/Layouts.h"
#include "Platform/Base/Log.h"

using namespace platform;

LevelTabs::LevelTabs(Node& bar, int firstLevel, Listener listener)
    : bar_(bar), firstLevel_(firstLevel), listener_(std::move(listener)) {
    for (int level = firstLevel_; has(level); ++level) {
        auto* highlight = bar_.childByName<Widget>(nameOf(level));
        highlight->setTag(level - firstLevel_ + 1);
        highlight->onTouch([this, level](Widget*, TouchPhase phase) { onTouch(level, phase); });
    }
    select(kNoLevel);
}

std::string LevelTabs::nameOf(int level) const {
    return format("Room_%d", level - firstLevel_ + 1);
}

void LevelTabs::select(int level) {
    mIndexLevel = level;
    for (int each = firstLevel_; has(each); ++each) setSelectedLook(each, each == level);
}

void LevelTabs::setSelectedLook(int level, bool selected) const {
    bar_.childByName(nameOf(level))->setOpacity(selected ? kOpaque : 0);
    bar_.childByName<Widget>(nameOf(level) + "_Icon")
        ->setPicture(format("Png/RoomScene/RoomScene_xuanzhefangjian_%c%s.png", 'A' + level - firstLevel_,
                            selected ? "01" : "02"));
}

void LevelTabs::showBuyIns(const std::vector<RoomConfigRecInfo>& limits) const {
    for (const auto& [level, least, most] : limits) {
        if (!has(level)) continue;
        const bool isOpenEnded = !has(level + 1);
        setCaption(
            &bar_, nameOf(level) + "_Text",
            localTools::ToChipString(least) + "/" + (isOpenEnded ? "" : localTools::ToChipString(most)));
    }
}

void LevelTabs::onTouch(int level, TouchPhase phase) {
    if (level == mIndexLevel || phase == TouchPhase::Moved) return;
    if (phase == TouchPhase::Cancelled || !listener_.mayChoose()) {
        setSelectedLook(level, false);
    } else if (phase == TouchPhase::Began) {
        playSound(kPressSound);
        setSelectedLook(level, true);
    } else {
        select(level);
        listener_.chosen();
    }
}
