#include "Classes/Table/TableTurn.h"

#include "Classes/Engine/MsgSystem/MsgSystem.h"
#include "Classes/Table/TableServices.h"
#include "Classes/Table/TableVisit.h"
#include "Classes/TableComponents/ReckonTimerSet.h"

using namespace table;

void TableTurn::announce(int delayMs) const {
    engine::MsgSystem& bus = *engine::MsgSystem::getInstance();
    if (delayMs == 0) return bus.SendMsg(&table_.view.screen(), NET_SUC_R_NEXTSEAT_PALY);
    bus.SendMsgAfter(delayMs, &table_.view.screen(), NET_SUC_R_NEXTSEAT_PALY);
}

void TableTurn::updateCurSeatPaly() {
    const UserTable* seat = table_.seats.GetLoaclUserTableBySeveID(room().curSeat);
    if (!seat) return;
    table_.pointer.VecFalshToIconBySeverId(seat->serverSeat);
    if (!seat->isOccupied()) return;
    // Pointing at the same seat again replaces the sweep by the even one.
    if (!table_.variant.hasBanker) table_.pointer.VecFalshToIconBySeverId(seat->serverSeat);
    // The user may have moved between the server's naming the seat and this message.
    if (seat->showsUser() && (protocol().hasMovedThisTurn() || playPreset())) return;

    for (const UserTable& each : table_.seats.all()) RemoveRT_TimerFormSeverID(each.serverSeat);
    loaclUpdateReckonTimerSet_FromSever();
}

bool TableTurn::playPreset() {
    if (!protocol().IsAutoPlay()) return false;
    // The protocol makes no call while the cards are still being dealt, and no second turn message would
    // come.
    const bool wouldCall = protocol().getm_autoCall() || protocol().getm_callAny();
    if ((wouldCall && room().roomState != RoomStateWord::Betting) || !protocol().AutoPlay()) {
        table_.bar.UnHighSelfButtonAutoStyle();
        return false;
    }
    table_.bar.reset();
    return true;
}

void TableTurn::loaclUpdateReckonTimerSet_FromSever() {
    const TableVariant& variant = table_.variant;
    if (room().curSeat < 0) return;
    if (variant.hasBanker) table_.pointer.VecFalshToIconBySeverId(variant.mostSeats - 1);

    const UserTable* seat = table_.seats.GetLoaclUserTableBySeveID(room().curSeat);
    if (!seat || !seat->isOccupied() || seat->player->getm_playerState() != variant.stateWithTurnRing) return;
    const auto panel = seat->panel();
    if (!panel) return;

    if (!panel->turnRing()) {
        // The server decides what becomes of a seat that runs out of time.
        const auto ring = ReckonTimerSet::create(seat->isOwnSeat(), room().waitingTime, [this] {
            if (userIsToAct()) table_.bar.reset();
        });
        if (ring) panel->addTurnRing(*ring);
    }
    if (ReckonTimerSet* ring = panel->turnRing())
        ring->stratTimer(variant.warnsOfEveryTurn || seat->isOwnSeat());

    if (!seat->isOwnSeat()) return;
    playSound("Sound/sfx_game_turn.ogg");
    table_.bar.EntButton();
    table_.bar.ShowBet4Button();
    table_.bar.updateSelfButton(false);
}

void TableTurn::RemoveRT_TimerFormSeverID(int seat) {
    if (const auto panel = table_.seats.GetTableUserIcon(seat)) panel->closeTurnRing();
}
