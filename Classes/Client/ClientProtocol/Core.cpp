/*
 * Creates the single protocol object, ties it to the connection and holds the lookups and room
 * messages that its other methods build on. The constructor sets the size limits for table chat,
 * registers for pushes and replies, resets the table and supplies the heartbeat. Lookups by index
 * share one bounds check, so an index out of range gives null or a default value. A fetched server
 * notice is used only while the connection is closed.
 */
#include <algorithm>

#include "Classes/Client/ClientProtocol.h"
#include "Classes/Client/ServerAddress.h"
#include "Classes/Client/VoiceCache.h"
#include "Classes/Client/Wire/Readers.h"
#include "Classes/Client/Wire/Requests.h"
#include "Classes/Client/Wire/Results.h"
#include "Classes/Engine/Tracking/TrackSystem.h"
#include "Classes/Network/Connection/OnlineConnection.h"
#include "Classes/Network/TipWebSocketClose.h"
#include "Platform/Base/Log.h"
#include "Platform/Net/Http.h"
#include "Platform/Scene/Node.h"

namespace {

constexpr int kHttpOk = 200;
// GetPublicPools also returns this for an index outside the array, so a caller sees a pot that
// does not exist and an unused one alike.
constexpr std::int64_t kNoPot = -1;
constexpr int kPotsMarkedUnusedAtStart = 5;
// A chat's text is cut at kLongestChatText characters when it is read; a line many times longer than such a
// text, with the sender's name and picture, is no chat of any client.
constexpr std::size_t kLongestChatLine = 64 << 10;

// The pointer leads to the element itself, so it stays good after a temporary span, such as the
// one from seatsOf, is gone. A const array gives a pointer to const.
template <class Array>
auto* elementAt(Array&& array, int index) {
    return index >= 0 && index < std::ssize(array) ? &array[index] : nullptr;
}

}  // namespace

ClientProtocol* ClientProtocol::getInstance() {
    // Allocated once and never deleted, so the observers and the heartbeat callback, which hold a
    // plain pointer to it, keep a valid one until the process ends.
    static auto& protocol = *new ClientProtocol;
    return &protocol;
}

ClientProtocol::ClientProtocol() {
    // Voices travel as the extra bytes of table chat, and no longer one ever plays.
    OnlineConnection::getInstance()->limit_ext_data("room_chat", kLargestVoice);
    OnlineConnection::getInstance()->limit_line("room_chat", kLongestChatLine);
    Activation();
    initJoinData();
    TipWebSocketClose::getInstance()->setHeartbeatSender([this] { req_Heartbeat(); });
}

void ClientProtocol::initJoinData() {
    room_ = {};
    // Has to come after the reset of room_, which would wipe the marks again. The array must have
    // room for at least this many pots.
    std::fill_n(room_.chipPools.begin(), kPotsMarkedUnusedAtStart, kNoPot);
    initTablePalyerInfo();
}

void ClientProtocol::initTablePalyerInfo() {
    for (const Game game : {Game::Holdem, Game::PokDeng}) {
        int number = 0;
        for (TablePalyerInfo& seat : seatsOf(game)) {
            seat.resetToInit();
            // Numbering comes after the reset and starts from 0 in each game, so a seat's number
            // equals its index, which is what seatAt looks up.
            seat.setm_seatNum(number++);
        }
    }
}

void ClientProtocol::RegisterRunMsgReceiverObj(platform::Node* receiver) {
    // Null leaves the earlier receiver in place; ClearRunMsgReceiverObj is the way to remove it.
    if (!receiver) return;
    receiver_ = receiver;
    Activation();
}

void ClientProtocol::ClearRunMsgReceiverObj() {
    receiver_ = {};
}

platform::Node* ClientProtocol::receiver() const {
    return receiver_.get();
}

void ClientProtocol::Activation() {
    OnlineConnection::getInstance()->register_push_observer(this);
    OnlineConnection::getInstance()->register_reqt_observer(this);
}

void ClientProtocol::onServerGotten(const platform::http::Response& response) {
    // The answer may come late, when a connection is already open or being made; it must not
    // disturb that one.
    if (OnlineConnection::getInstance()->get_state() != ConnectState::Closed) return;
    if (!response.succeeded || response.status != kHttpOk) {
        platform::log("get server address failed");
        return;
    }
    // A body that cannot be parsed becomes a null value and ends at the check for the two keys
    // below.
    const Json::Value notice = json::parse(response.body).value_or(Json::Value());
    if (!json::has(notice, "trackingIP") || !json::has(notice, "serverIP")) return;
    TrackSystem::getInstancd()->setTrackIP(json::readText(notice, "trackingIP"));
    connectToAnnouncedServer(json::readText(notice, "serverIP"));
}

void ClientProtocol::req_Heartbeat() {
    // The reply comes back through on_reqt_responsed, where a clearing check may be waiting for a
    // "ping_pong" of its own.
    if (OnlineConnection::getInstance()->get_state() == ConnectState::Connected)
        wire::request("ping_pong", {});
}

void ClientProtocol::on_net_error(const ErrorCode& code) {
    results::showNetworkError(code);
}

void ClientProtocol::notifyRoom(const char* name) {
    notifyRoom(name, {});
}

void ClientProtocol::notifyRoom(const char* name, Json::Value body, std::string_view extraBytes) {
    // The body is a copy, so the caller's value stays untouched. A null body, as from the overload
    // without one, turns into an object with this first key.
    body["roomid"] = room_.roomID;
    wire::notify(name, body, extraBytes);
}

std::span<TablePalyerInfo> ClientProtocol::seatsOf(Game game) {
    if (game == Game::PokDeng) return pokDengSeats_;
    return holdemSeats_;
}

TablePalyerInfo* ClientProtocol::seatAt(int seat, Game game) {
    return elementAt(seatsOf(game), seat);
}

TablePalyerInfo* ClientProtocol::GetUserInfoBySeverID(int seat) {
    // The same number means a different seat in each game, so the kind of table now running
    // decides which array is read.
    return seatAt(seat, results::tableIsPokDeng() ? Game::PokDeng : Game::Holdem);
}

TablePalyerInfo* ClientProtocol::GetPokDUserInfoBySeverID(int seat) {
    return seatAt(seat, Game::PokDeng);
}

Card_Data ClientProtocol::GetPublicCards(int index) const {
    const Card_Data* card = elementAt(room_.publicCards, index);
    return card ? *card : Card_Data{};
}

std::int64_t ClientProtocol::GetPublicPools(int index) const {
    const std::int64_t* pot = elementAt(room_.chipPools, index);
    return pot ? *pot : kNoPot;
}

TaskTabelInfo* ClientProtocol::Gettasktabel(int row) {
    return elementAt(tasks_, row);
}
