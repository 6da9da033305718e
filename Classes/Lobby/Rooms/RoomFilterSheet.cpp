/*
 * Drives the filter sheet through three states, Closed, Sliding and Open. The marks on the sheet
 * are the pending choice, and the config holds the stored one. Opening copies stored to marks, a
 * touch toggles a mark alone, and closing compares the two and, if they differ, writes the marks
 * back, calls onChanged_ and tracks the result. The layout stays hidden while the sheet is closed.
 */
#include "Classes/Lobby/Rooms/RoomFilterSheet.h"

#include "Classes/Engine/SoundSystem/SoundSystem.h"
#include "Classes/Engine/TextSystem/Texts.h"
#include "Classes/Engine/Tracking/TrackSystem.h"
#include "Classes/Public/Screen/Layouts.h"
#include "Platform/Actions/Actions.h"

using namespace platform;

namespace {

constexpr float kSlideTime = 0.3f;

struct Option {
    const char* row;
    const char* mark;
    const char* textKey;
};
constexpr Option kOptions[kRoomFilterCount] = {
    {"Panel_9", "Select_9", "STR_LOBBY_9PLAYERS"},
    {"Panel_5", "Select_5", "STR_LOBBY_5PLAYERS"},
    {"Panel_Full", "Select_Full", "STR_LOBBY_FULL"},
    {"Panel_Empty", "Select_Empty", "STR_LOBBY_EMPTY"},
};

}  // namespace

RoomFilterSheet::RoomFilterSheet(Node& layout, bool offersSeatCounts, std::function<void()> onChanged)
    : layout_(layout),
      shade_(*layout.find<Widget>("Panel")),
      sheet_(*layout.find("Room_Screening")),
      offersSeatCounts_(offersSeatCounts),
      onChanged_(std::move(onChanged)) {
    initUIScreening();
}

void RoomFilterSheet::initUIScreening() {
    layout_.setVisible(false);
    shade_.setOpacity(0);
    shade_.onTap([this] { HideScreening(); });
    sheet_.setOpacity(0);
    sheet_.setPositionX(sheetX(State::Closed));

    for (int filter = 0; filter < kRoomFilterCount; ++filter) {
        const Option& option = kOptions[filter];
        // The row's handler keeps this pointer by value, so the mark must live as long as its row
        // does.
        Node* mark = marks_[filter] = sheet_.childByName(option.mark);
        auto* row = sheet_.childByName<Widget>(option.row);
        setCaption(row, "Text_Info", textOf(option.textKey));
        row->setVisible(offers(filter));
        // Toggling changes only what is shown; nothing reaches the config until HideScreening.
        row->onTouch([mark](Widget*, TouchPhase phase) {
            if (phase == TouchPhase::Began) playSound(kChosenSound);
            if (phase == TouchPhase::Ended) mark->setVisible(!mark->isVisible());
        });
    }
    showStoredChoice();
}

void RoomFilterSheet::ShowScreening() {
    // A call during a slide is dropped, so two slides never run against each other.
    if (state_ != State::Closed) return;
    layout_.setVisible(true);
    slide(State::Open);
    showStoredChoice();
}

void RoomFilterSheet::HideScreening() {
    if (state_ != State::Open) return;
    slide(State::Closed);
    playSound(kCloseSound);
    // Closing without a change asks for no new list. The choice is applied as the slide starts,
    // not when it ends.
    if (choiceDiffers()) applyChoice();
}

// ---- The choice

void RoomFilterSheet::showStoredChoice() const {
    for (int filter = 0; filter < kRoomFilterCount; ++filter)
        marks_[filter]->setVisible(offers(filter) && config().getRoomScreening(filter));
}

bool RoomFilterSheet::choiceDiffers() const {
    for (int filter = 0; filter < kRoomFilterCount; ++filter) {
        // Marks that are not offered are kept hidden, so comparing them would report a change
        // whenever their stored value is true.
        if (offers(filter) && isMarked(filter) != config().getRoomScreening(filter)) return true;
    }
    return false;
}

void RoomFilterSheet::applyChoice() const {
    // With neither size, no room could ever be listed.
    if (offersSeatCounts_ && !isMarked(kFiveSeatRooms)) marks_[kNineSeatRooms]->setVisible(true);
    // The list is asked with the new choice, which is written to the settings after that.
    for (int filter = 0; filter < kRoomFilterCount; ++filter) {
        // This must come before onChanged_, since the request reads its conditions from the
        // config.
        if (offers(filter)) config().setRoomScreening(filter, isMarked(filter));
    }
    onChanged_();
    config().storeRoomScreening();

    const TrackArgument full{BehaviorParam::ShowsFullRooms, isMarked(kFullRooms)};
    const TrackArgument empty{BehaviorParam::ShowsEmptyRooms, isMarked(kEmptyRooms)};
    if (!offersSeatCounts_) return track(Behavior::RoomDisplayOption, {full, empty});
    track(Behavior::RoomDisplayOption, {{BehaviorParam::ShowsNineSeats, isMarked(kNineSeatRooms)},
                                        {BehaviorParam::ShowsFiveSeats, isMarked(kFiveSeatRooms)},
                                        full,
                                        empty});
}

// ---- Motion

// The sheet is anchored at its right edge.
float RoomFilterSheet::sheetX(State state) const {
    // With a shade 1000 wide and a sheet 300 wide, the open sheet has x 1000 and spans 700 to
    // 1000; closed it has x 1300 and starts just where the shade ends.
    return shade_.size().width + (state == State::Open ? 0 : sheet_.size().width);
}

void RoomFilterSheet::slide(State goal) {
    state_ = State::Sliding;
    const int opacity = goal == State::Open ? kOpaque : 0;
    // Runs when the shade's fade is over. Until then the state is Sliding, and the layout stays
    // visible so that a closing sheet can be seen leaving.
    const auto arrive = [this, goal] {
        state_ = goal;
        layout_.setVisible(goal == State::Open);
    };
    shade_.runAction(act::sequence({act::fadeTo(kSlideTime, opacity), act::call(arrive)}));
    sheet_.runAction(act::fadeTo(kSlideTime, opacity));
    sheet_.runAction(act::moveTo(kSlideTime, {sheetX(goal), sheet_.position().y}));
}
