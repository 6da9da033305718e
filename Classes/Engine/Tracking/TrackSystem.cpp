/*
 * Collects facts about the user's session and turns each reported behaviour into a JSON record
 * that is posted at once. track packs its arguments into a TrackMap and hands it to addTrackData
 * on the single instance, which renders the behaviour's parameters in order, queues the text and
 * sends the queue. The facts have to be set before the record that needs them, because rendering
 * reads them as they are at that moment.
 */
#include "Classes/Engine/Tracking/TrackSystem.h"

#include <json/json.h>

#include <utility>

#include "Classes/Engine/Device/DeviceFacts.h"
#include "Classes/Engine/Settings.h"
#include "Classes/Engine/Tools/localTools.h"
#include "Classes/Engine/Tracking/BehaviorTable.h"
#include "Platform/Base/Clock.h"
#include "Platform/Base/Log.h"
#include "Platform/Net/Http.h"

using namespace platform;

void track(Behavior behavior, std::initializer_list<TrackArgument> arguments) {
    TrackMap values{{kBehaviorKey, behavior}};
    // If a parameter is given twice, the later value wins.
    for (const auto& [param, value] : arguments) values[mapKeyOf(param)] = value;
    TrackSystem::getInstancd()->addTrackData(values);
}

TrackSystem* TrackSystem::getInstancd() {
    static auto& instance = *new TrackSystem;
    return &instance;
}

TrackSystem::TrackSystem()
    : url_(settings().trackingUrl),
      gameVersion_(GetGameVersion()),
      deviceId_(GetDeviceUdid()),
      deviceType_(GetDeviceType()) {}

void TrackSystem::setTrackIP(const std::string&) {
    url_ = settings().trackingUrl;
}

// The first card replaces the text and the second is appended, so they have to arrive in that
// order: suit 2, point 14 and then suit 0, point 9 give "214,09".
void TrackSystem::setHandCards(int kind, int suit, int point) {
    if (kind == kFirstHandCard) handCards_ = makeCard(suit, point);
    if (kind == kSecondHandCard) handCards_ += "," + makeCard(suit, point);
}

void TrackSystem::setPublicCards(const std::vector<std::vector<int>>& cards) {
    std::string text;
    for (const auto& card : cards) {
        // A card with fewer than two numbers is skipped.
        if (card.size() >= 2) text += (text.empty() ? "" : ",") + makeCard(card[0], card[1]);
    }
    publicCards_ = text.empty() ? "null" : text;
}

// Keeps only Latin letters, in lower case: "Full House" becomes "fullhouse".
void TrackSystem::setPokerType(const std::string& name) {
    pokerType_.clear();
    for (const char c : name) {
        if (c >= 'a' && c <= 'z') pokerType_ += c;
        if (c >= 'A' && c <= 'Z') pokerType_ += static_cast<char>(c - 'A' + 'a');
    }
}

void TrackSystem::addTrackData(const TrackMap& values) {
    const auto entry = values.find(kBehaviorKey);
    if (entry == values.end()) return;
    const std::int64_t code = entry->second.asInt();
    // Keeps the table lookups below from throwing on an unknown code.
    if (code < 0 || code > static_cast<int>(Behavior::NewDevice)) return;
    const auto behavior = static_cast<Behavior>(code);

    Json::Value record;
    record[kBehaviorKey] = BehaviorNameTable(behavior);
    int position = 0;
    for (const BehaviorParam param : BehaviorParamTable(behavior)) {
        record["p" + std::to_string(++position)] = makeBehaviorStr(values, param);
    }
    queue_.push_back(Json::StyledWriter().write(record));
    platform::print("%s", queue_.back().c_str());
    sendTrackDatas();
}

void TrackSystem::sendTrackDatas() {
    // The queue is emptied before the first post, so no record is sent twice.
    for (std::string& record : std::exchange(queue_, {})) http::post(url_, std::move(record));
}

std::string TrackSystem::makeCard(int suit, int point) {
    return std::to_string(suit) + std::to_string(point);
}

std::int64_t TrackSystem::makeCurrentTime() {
    return clock::milliseconds();
}

std::vector<std::string> TrackSystem::splitStr(const std::string& text, char separator) {
    auto pieces = localTools::split(text, {&separator, 1});
    if (pieces.back().empty()) pieces.pop_back();
    return pieces;
}
