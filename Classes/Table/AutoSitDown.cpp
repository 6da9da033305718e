/*
 * Decides what happens to a user who comes in without a seat: nothing, a refusal, the buy-in
 * dialog or a sit-down command. A chosen seat is checked before the automatic setting, so the
 * setting matters only when no seat was chosen.
 */
#include "Classes/Table/AutoSitDown.h"

#include "Classes/Client/UserInfo.h"
#include "Classes/Engine/ConfigSystem/ConfigSystem.h"
#include "Classes/Engine/Tracking/TrackSystem.h"
#include "Classes/Table/TableServices.h"
#include "Classes/Table/TableVisit.h"

using namespace table;

namespace {

void refuseTakenSeat() {
    tellUser("STR_SITDOWN_NOTEMPTY");
    track(Behavior::Sit, {{BehaviorParam::SitSucceeded, false}});
    TrackSystem::getInstancd()->setSeatNum(kNoSeat);
}

// The last buy-in, within the table's limits and the user's means.
std::int64_t buyInFor(std::int64_t chips) {
    // With a last buy-in of 5000, a minimum of 1000, a maximum of 4000 and 3000 chips, the result
    // is 3000. The caller has already made sure that the chips cover the minimum.
    const std::int64_t wanted = std::max(config().getmSitDown_Chip(), room().minCarryMoney);
    return std::min({wanted, chips, roomHasMaximum() ? room().maxCarryMoney : chips});
}

}  // namespace

void sitDownAutomatically(TableVisit& table, int wantedSeat) {
    if (userIsSeated() || table.seats.occupiedCount() == table.seats.count()) return;
    const UserTable* wanted = table.seats.GetLoaclUserTableBySeveID(wantedSeat);
    if (wanted && wanted->isOccupied()) return refuseTakenSeat();
    if (!wanted && !config().getsitDown_auto()) return;

    const int seat = wanted ? wantedSeat : SitDownSendInfo::kAnySeat;
    const std::int64_t chips = UserInfo::getInstance()->getChipCnt();
    if (chips < room().minCarryMoney) return table.seats.showBuyInDialog(seat);
    if (!wanted && !roomHasMaximum()) room().maxCarryMoney = chips;

    // The variant may name no seat, and then no command is sent.
    if (const auto askedFor = table.variant.seatToAskFor(seat)) {
        protocol().HandleMsg(table.variant.commands.sitDown,
                             SitDownSendInfo{*askedFor, buyInFor(chips), config().getautofill()});
    }
}
