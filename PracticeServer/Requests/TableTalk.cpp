// Chat, thrown expressions and chip gifts at a table.

#include <algorithm>

#include "PracticeServer/Requests/Routes.h"

namespace practice {
namespace {

using namespace catalogue;

// The number arrives as the request's "type" and goes out again in the push, so both sides must
// agree on it: a text is 2, a voice message 3.
enum ChatKind { kFace = 1, kText, kVoiceMessage };

constexpr int kReplyPercent = 50;
constexpr const char* kComputerReplies[]{"Good luck!", "Nice to have you here.", "Beep boop. I mean: hello!",
                                         "I have a good feeling about this one.", "Well played."};

// Holds only the fields that all kinds of chat share. The callers add their own on top, such as
// "msg" for a text or "time" for a voice message.
Json::Value chatFrom(const World& world, const Account& sender, std::int64_t kind) {
    return object({{"suceess", true},
                   {"type", kind},
                   {"uid", sender.id},
                   {"name", sender.name},
                   {"imgUrl", world.headUrl(sender)},
                   {"time", 0}});
}

// Now and then one of the house's players answers a text.
void answerChat(World& world, Table& table) {
    Dice& dice = world.dice();
    // One draw over all seats, so a draw that hits an empty seat or a person ends in silence. With
    // five computer players on nine seats and a reply chance of 50 percent, about 28 of 100 texts
    // are answered.
    const Table::Seat& seat = table.seats()[dice.between(0, table.seats().size() - 1)];
    const Account* player = world.find(seat.player);
    if (!table.belongsToHouse() || !player || !player->isComputer || !dice.chance(kReplyPercent)) return;
    const char* reply = kComputerReplies[dice.between(0, std::size(kComputerReplies) - 1)];
    table.pushToAll("room_chat", with(chatFrom(world, *player, kText), {{"msg", reply}, {"isQuickTxt", 0}}));
}

// It costs an item, and goes to everybody or to the one player named.
void sendVoice(Call& call, Table& table) {
    // Tested before the item is spent, so that an empty message costs nothing.
    refuseUnless(!call.request.ext.empty(), "STR_REQUEST_REFUSED");
    spend(call.user(), kVoice, 1, "STR_ITEM_VOICE_NULL");
    const Json::Value body =
        with(chatFrom(call.world, call.user(), kVoiceMessage), {{"time", call.number("time")}});
    Messenger& messenger = call.world.messenger();
    // The sender gets the quantity left, which is read after the spending, but not the ext. The
    // listeners get the ext and no quantity.
    messenger.push(call.player, "room_chat", with(body, {{"itemQty", amountOf(call.user(), kVoice)}}));
    const std::int64_t addressee = call.number("playerID");
    for (const int listener : table.people()) {
        // A "playerID" of zero or below means everybody in the room except the sender.
        if (listener != call.player && (addressee <= 0 || addressee == listener)) {
            messenger.push(listener, "room_chat", body, call.request.ext);
        }
    }
}

Json::Value chat(Call& call) {
    Table& table = call.table();
    const std::int64_t kind = call.number("type");
    const Json::Value body = chatFrom(call.world, call.user(), kind);
    switch (kind) {
        case kFace: table.pushToAll("room_chat", with(body, {{"face", call.number("face")}})); break;
        case kText:
            table.pushToAll("room_chat", with(body, {{"msg", call.text("msg")},
                                                     {"isQuickTxt", call.number("isQuickTxt")}}));
            // Comes after the push of the text, so that nobody sees the answer before the message
            // it answers.
            answerChat(call.world, table);
            break;
        case kVoiceMessage: sendVoice(call, table); break;
        default: throw Refusal{"STR_REQUEST_REFUSED"};
    }
    // A refusal thrown in the switch skips this, so refused messages are not counted.
    count(call.world, call.user(), Tally::ChatMessages);
    return {};
}

// The user's seat and that of the player aimed at.
std::pair<int, int> twoSeats(Call& call) {
    // An onlooker has kNoSeat and is refused, and so is a player who aims at himself.
    const int from = call.table().seatOf(call.player);
    const int to = call.table().seatOf(call.other().id);
    refuseUnless(from != kNoSeat && to != kNoSeat && from != to, "STR_TABLE_BOTH_SEATED");
    return {from, to};
}

Json::Value fromAndTo(Call& call, int fromSeat) {
    return object({{"fromID", call.player}, {"fromSeat", fromSeat}, {"toID", call.other().id}});
}

Json::Value throwExpression(Call& call) {
    const auto [from, to] = twoSeats(call);
    // An unknown "faceID" has to be refused before the next line takes the item.
    refuseUnless(std::ranges::count(kThrownThings, call.number("faceID")) > 0, "STR_REQUEST_REFUSED");
    spend(call.user(), kExpression, 1, "STR_ITEM_EXPRESSION_NULL");
    call.table().pushToAll("room_interaction",
                           with(fromAndTo(call, from), {{"toSeat", to}, {"faceID", call.number("faceID")}}));
    count(call.world, call.user(), Tally::Expressions);
    return {};
}

Json::Value giveChips(Call& call) {
    const auto [from, to] = twoSeats(call);
    // The table checks the amount and throws before any chips move, so the tally counts only gifts
    // that were made.
    call.table().giveChips(from, to, call.number("chip"));
    count(call.world, call.user(), Tally::ChipGifts);
    return {};
}

constexpr Route kRoutes[]{
    {"room_chat", nullptr, chat},
    {"room_interaction", nullptr, throwExpression},
    {"room_giveChip", nullptr, giveChips},
};

}  // namespace

Routes tableTalkRoutes() {
    return kRoutes;
}

}  // namespace practice
