#include "Classes/Client/ClientProtocol.h"
#include "Classes/Client/Records/ShownTexts.h"
#include "Classes/Client/UserInfo.h"
#include "Classes/Client/Wire/Readers.h"
#include "Classes/Client/Wire/Requests.h"
#include "Classes/Client/Wire/Results.h"
#include "Classes/Engine/Tracking/TrackSystem.h"
#include "Platform/Base/Log.h"

using namespace json;
using namespace wire;
using platform::log;
using results::post;

namespace {

constexpr int kNoRoom = -1;
constexpr int kNoPlayer = -1;

// "gameState" of a snapshot.
enum ServerState { kIdle, kPreparing, kWaiting, kDealing, kBetting, kGathering, kSettling };

// "sys" of a stand-up.
enum StandCause { kOwnWish = 1, kOutOfChips = 2, kOutOfTime = 3 };

bool isUser(int playerId) {
    return playerId == UserInfo::getInstance()->getUserId();
}

void readRoom(const Json::Value& source, Room_Info& room) {
    room.roomID = readInt(source, "roomID");
    room.roomLevel = readInt(source, "roomLevel");
    room.lockerID = readInt(source, "lockerID");
    room.curBankerSeat = readInt(source, "curBankerSeat");
    room.smallBlindSeat = readInt(source, "smallBlindSeat");
    room.bigBlindSeat = readInt(source, "bigBlindSeat");
    room.curSeat = readInt(source, "curSeat");
    room.waitingTime = readInt(source, "waitingTime");
    room.maxPlayerNum = readInt(source, "maxPlayerNum");
    room.maxCarryMoney = readChips(source, "maxCarryMoney");
    room.minCarryMoney = readChips(source, "minCarryMoney");
    room.minBetMoney = readChips(source, "minBetMoney");
    room.fastRoom = readInt(source, "fastRoom");

    room.publicCards = {};
    room.publicCardCount = 0;
    appendPublicCards(room, readArray(source, "pulbicCards"));

    room.chipPools = {};
    room.chipPoolCount = 0;
    for (const Json::Value& pot : readArray(source, "chipPools")) {
        if (room.chipPoolCount < Room_Info::kMaxPots) room.chipPools[room.chipPoolCount++] = toChips(pot);
    }
}

void seatPlayer(const Json::Value& player, TablePalyerInfo& seat) {
    seat.setm_playerID(readInt(player, "playerID"));
    seat.setm_playerName(readShownText(player, "playerName", kLongestName));
    seat.setm_headImg(readText(player, "headImg"));
    seat.setm_avatar(readText(player, "avatar"));
    seat.setm_sex(readInt(player, "sex"));
    seat.setm_skin(readInt(player, "skin"));
    seat.setm_vipLevel(readInt(player, "vipLevel"));
    seat.setm_equipeItem(readInt(player, "equipeItem"));
    seat.setm_equipeTitle(readInt(player, "equipeTitle"));
    seat.setm_waitBetTime(readInt(player, "waitBetTime"));
    seat.setm_carryMoney(readChips(player, "carryMoney"));
    seat.setm_curRunMoney(readChips(player, "curRunMoney"));
    seat.setm_totalMoney(readChips(player, "totalMoney"));
    seat.setm_MarkHaveUser(true);
}

void trackSitting(std::int64_t chips) {
    track(Behavior::Sit, {{BehaviorParam::SitSucceeded, true}, {BehaviorParam::ChipsCarried, chips}});
}

void trackStanding(int cause, bool hadFolded) {
    using tracking::StandReason;
    TrackSystem* tracker = TrackSystem::getInstancd();
    if (tracker->isPlaying()) track(Behavior::LeaveGame, {{BehaviorParam::HadFolded, hadFolded}});
    switch (cause) {
        case kOwnWish: track(Behavior::Stand, {{BehaviorParam::StandReason, StandReason::Manual}}); break;
        case kOutOfChips: track(Behavior::Stand, {{BehaviorParam::StandReason, StandReason::Lost}}); break;
        case kOutOfTime: track(Behavior::Stand, {{BehaviorParam::StandReason, StandReason::TimeOver}}); break;
        default: track(Behavior::Stand);
    }
    tracker->setSeatNum(kNoSeat);
}

}  // namespace

void ClientProtocol::notify_room_join(Game game, int roomId) {
    room_.roomID = roomId;
    awaitsJoin_ = true;
    notifyRoom(game == Game::Holdem ? "room_join" : "room_pokD_join", object({{"inviterId", 0}}));
}

void ClientProtocol::notify_room_sit_down(Game game, const SitDownSendInfo& request) {
    notifyRoom(
        game == Game::Holdem ? "room_sit_down" : "room_pokD_sit_down",
        object(
            {{"seat", request.seat}, {"carryBet", request.carryBet}, {"autofill", int{request.autofill}}}));
    const bool isAutomatic = request.seat == SitDownSendInfo::kAnySeat;
    TrackSystem::getInstancd()->setSitType(isAutomatic ? SitType::AutoSit : SitType::ManualSit);
}

void ClientProtocol::notify_room_stand_up(Game game) {
    awaitsStandUp_ = room_.ownSeat != kNoSeat;
    notifyRoom(game == Game::Holdem ? "room_stand_up" : "room_pokD_stand_up");
}

void ClientProtocol::notify_room_exit(Game game) {
    notifyRoom(game == Game::Holdem ? "room_exit" : "room_pokD_exit");
    track(Behavior::OutRoom);
}

void ClientProtocol::on_room_player_join(Game game, Body push) {
    awaitsJoin_ = false;
    awaitsStandUp_ = false;
    awaitsOwnClearing_ = false;
    announcedTasks_ = readList(push, "finishQry", toInt);
    room_.finishQry = static_cast<int>(announcedTasks_.size());
    UserInfo::getInstance()->setVoiceItemNumber(readInt(push, "itemQty"));
    const Room_Info before = room_;
    readRoom(member(push, "gameRoom"), room_);
    movedThisTurn_ = false;
    turnAwaitsTheDeal_ = false;
    enterServerState(readInt(member(push, "gameRoom"), "gameState"));

    for (TablePalyerInfo& seat : seatsOf(game)) {
        seat.setm_MarkHaveUser(false);
        // It names the bet of every player who sits: one from before, of a player who left while the user
        // was away, stands no more at his seat.
        if (game == Game::Holdem) seat.setm_curRunMoney(0);
    }
    // The snapshot names no bet of a player who left. Those that the user saw left in this betting round
    // still stand, the user's own among them.
    const bool keepsLeftBets = game == Game::Holdem && goesOnWithTheRound(before);
    if (!keepsLeftBets) leftBets_ = {};
    paidAtFold_ = {};
    room_.ownSeat = kNoSeat;
    room_.ownCards = {};
    const Json::Value& reconnection = member(push, "reconnection");
    for (const Json::Value& player : readArray(push, "play_player_key")) {
        TablePalyerInfo* seat = seatAt(readSeat(player, "seatNum"), game);
        if (!seat) continue;
        seatPlayer(player, *seat);
        seat->setm_playerState(readEnum<PlayerState>(player, "playerState"));
        if (isUser(seat->getm_playerID())) takeOwnSeat(seat->getm_seatNum(), reconnection);
    }
    // As far as those still in the hand can reach them, had others left meanwhile.
    if (keepsLeftBets) lowerHighestBetAfterLeaving();
    if (game == Game::PokDeng) {
        room_.betButtons = readList(push, "betButton", toInt);
        for (const int chips : room_.betButtons) log("betButtons-----%d", chips);
    }
    UserInfo::getInstance()->setRoomCode(0);

    if (game == Game::Holdem) post(receiver(), NET_SUC_R_JOIN);
    if (reconnection.isNull()) {
        track(Behavior::InRoom, {{BehaviorParam::RoomEntered, true}});
        TrackSystem::getInstancd()->setFindPlayerPlace(FindPlayerPlace::Table);
    }
    if (game == Game::PokDeng) post(receiver(), NET_SUC_R_POKER_JOIN);
}

// Whether the snapshot just read shows the betting round that the user saw before: the same table, button,
// blinds, public cards and pots, and the betting still under way.
bool ClientProtocol::goesOnWithTheRound(const Room_Info& before) const {
    return room_.roomID == leftBetsRoom_ && room_.roomState == RoomStateWord::Betting &&
           room_.curBankerSeat == before.curBankerSeat && room_.smallBlindSeat == before.smallBlindSeat &&
           room_.bigBlindSeat == before.bigBlindSeat && room_.publicCardCount == before.publicCardCount &&
           room_.publicCards == before.publicCards && room_.chipPoolCount == before.chipPoolCount &&
           room_.chipPools == before.chipPools;
}

void ClientProtocol::enterServerState(int state) {
    switch (state) {
        case kIdle:
        case kWaiting:
            notify_room_game_ready(Ready::NextHand);
            room_.roomState = RoomStateWord::Waiting;
            break;
        case kPreparing:
            notify_room_game_ready(Ready::Preparation);
            room_.roomState = RoomStateWord::Preparing;
            break;
        case kDealing: room_.roomState = RoomStateWord::Dealing; break;
        case kBetting: room_.roomState = RoomStateWord::Betting; break;
        case kGathering: room_.roomState = RoomStateWord::PotsGathered; break;
        default: log("Assert failed:Undefined server state!"); [[fallthrough]];
        case kSettling: room_.roomState = RoomStateWord::HandOver;
    }
}

// The user's chips stay as they are: the count that the login gave leaves out the chips at a table.
void ClientProtocol::takeOwnSeat(int seat, Body reconnection) {
    room_.ownSeat = seat;
    TrackSystem::getInstancd()->setSeatNum(seat);
    room_.maxBetChip = readChips(reconnection, "maxBetChip");
    takeOwnCards(room_, readArray(reconnection, "card"));
}

void ClientProtocol::on_room_player_sit_down(Game game, Body push) {
    log("ClientProtocol::on_room_player_sit_down!");
    const Json::Value& player = member(push, "play_player_key");
    if (!has(player, "seatNum")) return log("play_player_key == null ");
    const int number = readSeat(player, "seatNum");
    TablePalyerInfo* seat = seatNamedByServer(number, game);
    if (!seat || seat->getm_MarkHaveUser()) return;

    seatPlayer(player, *seat);
    seat->setm_playerState(PlayerState::Waiting);
    seat->setm_pokerEnum({});
    if (isUser(seat->getm_playerID())) {
        room_.ownSeat = number;
        awaitsStandUp_ = false;
        UserInfo* user = UserInfo::getInstance();
        user->setChipCnt(addChips(user->getChipCnt(), -seat->getm_totalMoney()));
        takeExperience(push);
        user->setLv(readInt(push, "level"));
        TrackSystem::getInstancd()->setSeatNum(number);  // the record names the seat
        trackSitting(seat->getm_carryMoney());
    }
    post(receiver(), game == Game::Holdem ? NET_SUC_R_SIT_DOWN : NET_SUC_R_POKER_SIT_DOWN, number);
}

void ClientProtocol::on_PalyerCarryChip(Body push) {
    const AutoSitDownAddChip rebuy{readSeat(push, "seat"), readInt(push, "playerID"),
                                   readChips(push, "chip")};
    TablePalyerInfo* seat = seatAt(rebuy.seat);
    if (!seat) return;
    if (rebuy.seat == room_.ownSeat) awaitsOwnClearing_ = false;
    seat->setm_totalMoney(rebuy.chip);
    post(receiver(), NET_SUC_R_CARRY_CHIP, rebuy);
    TrackSystem::getInstancd()->setSitType(SitType::AutoTake);
    trackSitting(rebuy.chip);
}

void ClientProtocol::on_room_player_stand_up(Game game, Body push) {
    const int number = readSeat(push, "seat");
    TablePalyerInfo* seat = seatNamedByServer(number, game);
    if (!seat) return;
    const bool isOwn = isUser(seat->getm_playerID());
    const bool hadFolded = seat->getm_playerState() == PlayerState::Folded;
    const bool wasInHand =
        seat->getm_playerState() == PlayerState::InHand || seat->getm_playerState() == PlayerState::AllIn;
    if (isOwn) {
        movedThisTurn_ = false;
        awaitsStandUp_ = false;
        awaitsOwnClearing_ = false;
        if (has(push, "totalChip")) UserInfo::getInstance()->setChipCnt(readChips(push, "totalChip"));
        room_.ownSeat = kNoSeat;
    }
    post(receiver(), game == Game::Holdem ? NET_SUC_R_STAND_UP : NET_SUC_R_POKER_STAND_UP, number);

    if (isOwn) room_.ownCards = {};
    seat->setm_MarkHaveUser(false);
    seat->setm_playerID(kNoPlayer);
    seat->setm_playerState(PlayerState::Waiting);
    if (game == Game::Holdem) {
        leftBets_[number] = addChips(leftBets_[number], seat->getm_curRunMoney());
        leftBetsRoom_ = room_.roomID;
        seat->setm_curRunMoney(0);
        // One who had folded gives nothing back as he goes: the bets stand as they were.
        if (wasInHand) lowerHighestBetAfterLeaving();
    }
    if (room_.curSeat == number && has(push, "nextseat")) {
        passTurnFromEmptySeat(readSeat(push, "nextseat"));
    } else if (wasInHand && !isOwn) {
        // What the others are asked to call, and can usefully bet, may have come down with him.
        post(receiver(), NET_SUC_R_SELF_BUTTON_RESET);
    }
    if (TrackSystem::getInstancd()->getSeatNum() == number) trackStanding(readInt(push, "sys"), hadFolded);
}

// The server answers the user's stand-up with nothing but that push, so a stand-up lost while it is awaited
// is taken for it: the user's seat is left as that push leaves it. What else it told comes later: the user's
// chips with the next reply that gives them (the room list's), the turn with the next push that names one.
// A user whom the hand left without a big blind is bought in again or stood up by the server, in one go with
// everyone else so left; whether the lost push was his, the answer to a heartbeat tells, which comes after
// every push sent before it.
void ClientProtocol::standUpInPlaceOfLostPush(Game game) {
    if (room_.ownSeat == kNoSeat) return;
    if (awaitsStandUp_) return standOwnSeatUp(game, kOwnWish);
    if (awaitsOwnClearing_ && game == Game::Holdem) clearingCheckId_ = request("ping_pong", {});
}

void ClientProtocol::onClearingChecked() {
    clearingCheckId_.clear();
    if (awaitsOwnClearing_ && room_.ownSeat != kNoSeat && results::tableOrLoadingRuns())
        standOwnSeatUp(Game::Holdem, kOutOfChips);
}

void ClientProtocol::standOwnSeatUp(Game game, int cause) {
    on_room_player_stand_up(game, object({{"seat", room_.ownSeat}, {"sys", cause}}));
}

void ClientProtocol::passTurnFromEmptySeat(int nextSeat) {
    // During the deal the table starts the first turn itself, once the cards have landed.
    const bool isDealing = room_.roomState == RoomStateWord::Dealing;
    if (!isDealing && nextSeat >= 0) post(receiver(), NET_SUC_R_SELF_BUTTON_RESET);
    setSeatToAct(nextSeat);
    turnAwaitsTheDeal_ = isDealing && nextSeat >= 0;
    if (!isDealing) announceTurn(nextSeat >= 0 ? TurnCause::StandUp : TurnCause::LastStandUp);
}

void ClientProtocol::on_room_player_exit(Game game, Body push) {
    if (!isUser(readInt(push, "playerID"))) return;
    room_.roomID = kNoRoom;
    room_.ownSeat = kNoSeat;
    if (std::exchange(exitsQuietly_, false)) return;
    post(receiver(), game == Game::Holdem ? NET_SUC_R_EXIT : NET_SUC_R_POKER_EXIT, readInt(push, "seat"));
}

void ClientProtocol::on_poker_room_game_start(Body push) {
    room_.curBankerSeat = readInt(push, "banker");
    setSeatToAct(readInt(push, "curSeat"));
    room_.minBetMoney = readChips(push, "minBet");
}

TablePalyerInfo* ClientProtocol::seatNamedByServer(int seat, Game game) {
    platform::expect(seat >= 0, "The player doesn't exist!");
    return seatAt(seat, game);
}
