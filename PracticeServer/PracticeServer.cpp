/*
 * Gives a caller control over a running Service: its sockets, accounts and rooms. Some calls read
 * or set the service's probe, which holds the received packages, prepared answers, withheld
 * requests and the last player's id; others act directly on the links or on a room's table. The
 * sockets are served only in poll(), so the caller must keep polling for clients to connect and
 * their packages to arrive.
 */
#include "PracticeServer/PracticeServer.h"

#include <unistd.h>

#include <algorithm>

#include "Classes/Engine/Json/Json.h"
#include "PracticeServer/Service.h"

namespace practice {
namespace {

// Used by the calls that change a table, so a wrong room id throws there, whereas table() returns
// nothing for it.
Table& tableAt(Service& service, int roomId) {
    Table* table = service.rooms().find(roomId);
    if (!table) throw std::invalid_argument("there is no room " + std::to_string(roomId));
    return *table;
}

}  // namespace

std::string Received::func() const {
    const Json::Value& func = json::member(body, "func");
    // A client may name the function by a text or by a number; 12 gives "12". Any other kind of
    // value gives an empty string.
    return func.isString() || func.isInt() ? func.asString() : std::string();
}

// A process id has at most 22 bits; the offset keeps clear of 127.0.x.x.
std::string privateLoopbackHost() {
    constexpr int kByte = 256;
    static const int id = getpid();
    // Process id 70000 is 1 * 65536 + 17 * 256 + 112 and gives 127.2.17.112. With 22 bits the
    // highest part is at most 63, so the second byte stays within 1 to 64.
    return "127." + std::to_string(id / kByte / kByte + 1) + "." + std::to_string(id / kByte % kByte) + "." +
           std::to_string(id % kByte);
}

PracticeServer::PracticeServer(const std::string& host, std::uint32_t seed, Clock clock)
    : service_(std::make_unique<Service>(host, seed, std::move(clock))) {}

// Defined here, where Service is a complete type, as unique_ptr needs that to delete it.
PracticeServer::~PracticeServer() = default;

void PracticeServer::poll() {
    service_->poll();
}

void PracticeServer::keepRecords(bool keep) {
    service_->probe().keepsRecords = keep;
}

// This is the probe's own list and not a snapshot, so it can change while the caller holds the
// reference. The overload below returns copies.
const std::vector<Received>& PracticeServer::received() const {
    return service_->probe().received;
}

std::vector<Received> PracticeServer::received(const std::string& request) const {
    std::vector<Received> matching;
    std::ranges::copy_if(received(), std::back_inserter(matching),
                         [&](const Received& package) { return isRequest(package, request); });
    return matching;
}

// Searches from the newest package back and passes over two names, so that these do not hide the
// request before them. With nothing else received, the result is a default Received.
Received PracticeServer::lastReceived() const {
    const auto found = std::find_if(received().rbegin(), received().rend(), [](const Received& package) {
        return package.name != "ping_pong" && package.name != "room_game_ready";
    });
    return found == received().rend() ? Received{} : *found;
}

const std::vector<WebRequest>& PracticeServer::webRequests() const {
    return service_->probe().webRequests;
}

int PracticeServer::rejectedPackages() const {
    return service_->probe().rejectedPackages;
}

int PracticeServer::illegalActions() const {
    return service_->probe().illegalActions;
}

int PracticeServer::connections() const {
    return service_->playersByLink().size();
}

void PracticeServer::push(const std::string& name, const Json::Value& body, const std::string& ext) {
    for (const auto& [link, player] : service_->playersByLink()) service_->pushOn(link, name, body, ext);
}

void PracticeServer::respond(const std::string& name, const Json::Value& result) {
    for (const auto& [link, player] : service_->playersByLink()) service_->respondOn(link, name, result);
}

void PracticeServer::sendRaw(const std::string& bytes) {
    // Goes straight to the sockets, without headers, cipher or signature, so malformed frames can
    // be sent too.
    for (const auto& [link, player] : service_->playersByLink()) service_->sockets().send(link, bytes);
}

bool PracticeServer::allSent() const {
    return service_->sockets().allSent();
}

void PracticeServer::refuseNext(const std::string& request, const std::string& code) {
    // Appended and not replaced, so several answers can be prepared in advance, refusals and
    // results mixed.
    service_->probe().answers.push_back({.request = request, .refusal = code});
}

void PracticeServer::answerNext(const std::string& request, const Json::Value& result) {
    service_->probe().answers.push_back({.request = request, .result = result});
}

void PracticeServer::forgetAnswers() {
    // Clears only what refuseNext() and answerNext() prepared; withheld requests and web answers
    // stay.
    service_->probe().answers.clear();
}

void PracticeServer::withhold(const std::string& request) {
    service_->probe().withheld.insert(request);
}

void PracticeServer::release(const std::string& request) {
    // The name must leave the set first, so that handleReleased() no longer finds it withheld.
    service_->probe().withheld.erase(request);
    service_->handleReleased();
}

void PracticeServer::answerWeb(const std::string& targetPrefix, int status, const std::string& body) {
    // A second call with the same prefix replaces the first answer.
    service_->probe().webAnswers[targetPrefix] = {status, body};
}

void PracticeServer::filterOutgoing(OutgoingFilter filter) {
    service_->probe().outgoingFilter = std::move(filter);
}

void PracticeServer::cutLink() {
    // The listener hears of the closed links in a later poll(), when their pending reads fail.
    service_->sockets().cutAll();
}

void PracticeServer::acceptConnections(bool accept) {
    // Affects new links only; those already open stay open.
    service_->sockets().acceptLinks(accept);
}

void PracticeServer::acceptConnectionsAlsoOn(int port) {
    service_->sockets().acceptLinksAlsoOn(port);
}

Account& PracticeServer::user() {
    // While lastPlayer matches no account, newcomer() supplies one, so the caller gets a reference
    // either way.
    Account* last = account(service_->probe().lastPlayer);
    return last ? *last : service_->world().newcomer();
}

Account* PracticeServer::account(int playerId) {
    return service_->world().find(playerId);
}

int PracticeServer::setUpTable(const TableSetup& setup) {
    // The id returned is what the calls below take as roomId.
    return service_->rooms().setUp(setup).id();
}

void PracticeServer::stackDeck(int roomId, const StackedDeck& deck) {
    tableAt(*service_, roomId).stackDeck(deck);
}

void PracticeServer::scriptSeat(int roomId, int seat, const std::vector<Move>& moves) {
    tableAt(*service_, roomId).scriptSeat(seat, moves);
}

void PracticeServer::seatComputer(int roomId, const ComputerSeat& player) {
    tableAt(*service_, roomId).seatComputer(player);
}

void PracticeServer::removeComputer(int roomId, int seat) {
    tableAt(*service_, roomId).removeComputer(seat);
}

void PracticeServer::giveChips(int roomId, int fromSeat, int toSeat, Chips chips) {
    tableAt(*service_, roomId).giveChips(fromSeat, toSeat, chips);
}

std::optional<TableView> PracticeServer::table(int roomId) const {
    const Table* found = service_->rooms().find(roomId);
    // The view is made for the last player, and an unknown room gives nothing.
    return found ? std::optional(found->view(service_->probe().lastPlayer)) : std::nullopt;
}

int PracticeServer::userRoom() const {
    const Table* found = service_->rooms().tableOf(service_->probe().lastPlayer);
    // 0 means that the last player is at no table.
    return found ? found->id() : 0;
}

}  // namespace practice
