/*
 * Routes a message by its id through the seat, hand, social and pop-up handlers, in that order,
 * until one returns true. A last check accepts ids that call for no work. True means that the id
 * was recognised, not that something changed on the screen: a handler also gives it when the
 * payload is missing or the pop-up is not there. The handlers keep no state of their own; they
 * pass the data to the table's parts and note the hand's progress in the tracker.
 */
#include "Classes/Table/TableMessages.h"

#include "Classes/Client/Records/ChatRecords.h"
#include "Classes/Client/Records/NetDataSet.h"
#include "Classes/Engine/Tracking/TrackSystem.h"
#include "Classes/Table/TableGifts.h"
#include "Classes/Table/TablePlayerCard.h"
#include "Classes/Table/TableServices.h"
#include "Classes/Table/TableVisit.h"
#include "Classes/TableComponents/Chat/InviteLayer.h"
#include "Classes/TableComponents/TaskLayer.h"
#include "Platform/Base/Log.h"

using namespace table;

namespace {

// Ids that nothing sends.
constexpr int kSpareShopMessage = 10107;
constexpr std::array kSpareMessages{10086, 10087, 10091};

bool onSeatMessage(TableVisit& table, const localMessage& message) {
    const LocalMsgType id = message.m_nMsgType;
    const TableVariant::SeatMessages& results = table.variant.results;
    // The first three ids come from the table's variant at run time, so they cannot be case
    // labels. As this handler is asked first, they also take precedence over the fixed ids below.
    if (id == results.sitDown) {
        table.seats.updateLoaclTablePalySitDown(message.number());
    } else if (id == results.standUp) {
        table.seats.updateLoaclTablePalySitUp(message.number());
        // Boards that still have a bettor are skipped when lowering, so the seat is updated first.
        table.pots.lowerBoardsOfLeaversOnceCounted();
    } else if (id == results.exit) {
        table.seats.updateLoaclTanlePalyExit(message.number());
    } else if (id == NET_SUC_R_CARRY_CHIP) {
        if (const auto* rebuy = message.data<AutoSitDownAddChip>())
            table.seats.updateAutoPalyerCarryChip(*rebuy);
    } else {
        return false;
    }
    return true;
}

bool onHandMessage(TableVisit& table, const localMessage& message) {
    TrackSystem& tracker = *TrackSystem::getInstancd();
    switch (message.m_nMsgType) {
        case NET_SUC_R_GAME_START:
            // The tracker starts the hand with no public cards, before the table shows anything of
            // it.
            tracker.setPublicCardCount(0);
            tracker.setPlaying(true);
            table.hand.updateLoaclGameStart();
            return true;
        case NET_SUC_R_NEXTSEAT_PALY: table.turn.updateCurSeatPaly(); return true;
        case NET_SUC_R_BET: table.hand.updateLoaclTanlePalyBet(message.number()); return true;
        case NET_SUC_R_FOLD:
            table.hand.updateLoaclTanlePalyFold(message.number());
            // A fold lowers the boards at once, while a stand-up has to wait a frame for the
            // record.
            table.pots.lowerBoardsOfLeavers();
            return true;
        case NET_SUC_R_SELF_BUTTON_RESET: table.bar.updateSelfButton(false); return true;
        case NET_SUC_R_CHIP_POOLS: table.pots.updateChipPool(); return true;
        case NET_SUC_R_NEXT_RUN:
            // The count is taken from the room's record, not from the message, and reaches the
            // tracker before the new cards are shown.
            tracker.setPublicCardCount(publicCardCount());
            platform::log("CardSize = %d", publicCardCount());
            table.hand.updateNextRun();
            return true;
        case NET_SUC_R_GAME_OVER:
            tracker.setPlaying(false);
            table.settlement.updateGameOver();
            return true;
        default: return false;
    }
}

bool onSocialMessage(TableVisit& table, const localMessage& message) {
    // Both payloads are looked up whatever the id is, so each case must test the pointer it uses.
    const auto* chat = message.data<RoomChatRecInfo>();
    const auto* present = message.data<InterativeExp>();
    switch (message.m_nMsgType) {
        case NET_SUC_R_CHAT_FACE:
            if (chat) table.social.onExpression(*chat);
            return true;
        case NET_SUC_R_CHAT_TEXT:
            if (chat) table.social.onText(*chat);
            return true;
        case NET_SUC_R_CHAT_VOICE:
            if (chat) table.social.onVoice(*chat);
            return true;
        case NET_SUC_R_EXPRESSION:
            if (present) createFalsh_USEEXPR(table, *present);
            return true;
        case NET_SUC_R_GIVE_CHIP:
            if (present) createFalsh_SendChip(table, *present);
            return true;
        case NET_SUC_FRIEND_ADD:
            if (const auto* friends = message.data<NetDataSet>()) showNewFriendship(table, *friends);
            return true;
        default: return false;
    }
}

void tellPlayerCard(const TableView& view, const localMessage& message) {
    // With no card on the screen the reply is dropped.
    if (auto* card = view.findPopup<TablePlayerCard>(kPlayerCardSlot)) card->HandleMsg(message);
}

bool onPopupMessage(TableVisit& table, const localMessage& message) {
    const TableView& view = table.view;
    auto* tasks = view.findPopup<TaskLayer>(kTaskSlot);
    // The cast lets kSpareShopMessage, a plain int, stand among the case labels.
    switch (static_cast<int>(message.m_nMsgType)) {
        case NET_SUC_TASK_LIST:
            if (tasks) tasks->UpdatePanels();
            return true;
        case NET_SUC_TASK_AWARD:
            if (tasks) tasks->UpdatePanels(message.number());
            // The badge is refreshed even when the task pop-up is closed.
            showTaskBadge(&view.buttonLayer());
            return true;
        case NET_SUC_INVITE_LIST:
            if (auto* panel = view.findPopup<InviteLayer>(kInviteSlot))
                panel->UpdateLayer(message.data<InviteList>());
            return true;
        case NET_SUC_PLAYER_INFO:
        case NET_SUC_PHOTO_COMMENT:
        case NET_SUC_PHOTO_PAGE:
        case NET_SUC_PHOTO_DELETE:
        case NET_ERR_UNKNOWN: tellPlayerCard(view, message); return true;
        case NET_ERR_GAME:
            // A refusal is not matched to a request here, so each pop-up that is present hears of
            // it, and the fallthrough passes it to the shop as well.
            tellPlayerCard(view, message);
            if (tasks) tasks->onRefused();
            if (auto* panel = view.findPopup<InviteLayer>(kInviteSlot)) panel->onRefused();
            [[fallthrough]];
        case NET_SUC_GOODS_LIST:
        case NET_SUC_GOODS_BUY:
        case kSpareShopMessage: table.shop.forward(view.screen(), message); return true;
        default: return false;
    }
}

bool needsNothing(LocalMsgType id) {
    return id == NET_SUC_SERVER_MESSAGE || std::ranges::count(kSpareMessages, id) > 0;
}

}  // namespace

// The order matters only through short-circuiting: once a handler returns true, the later ones
// never see the message.
bool dispatchTableMessage(TableVisit& table, const localMessage& message) {
    return onSeatMessage(table, message) || onHandMessage(table, message) ||
           onSocialMessage(table, message) || onPopupMessage(table, message) ||
           needsNothing(message.m_nMsgType);
}
