/*
 * Carries table chat, chip gifts and thrown expressions in both directions. A request is packed
 * into a JSON body and goes out through notifyRoom, which adds the room id; a push is read into a
 * record, checked, and posted to the receiver node. Chat and expressions of a muted player stop
 * before anything is posted, while a chip gift is applied whoever sent it, because it changes the
 * stacks. Sending a gift moves no chips here: the stacks change when its push arrives.
 */
#include <algorithm>

#include "Classes/Client/ClientProtocol.h"
#include "Classes/Client/Records/ChatRecords.h"
#include "Classes/Client/Records/NetDataSet.h"
#include "Classes/Client/Records/ShownTexts.h"
#include "Classes/Client/UserInfo.h"
#include "Classes/Client/VoiceCache.h"
#include "Classes/Client/Wire/Readers.h"
#include "Classes/Client/Wire/Requests.h"
#include "Classes/Client/Wire/Results.h"
#include "Classes/Engine/Tracking/TrackSystem.h"
#include "Platform/Base/Log.h"
#include "Platform/Base/Utf8.h"

using namespace json;
using namespace wire;
using results::post;

namespace {

// The key of the target seat is a parameter because the two pushes spell it differently: "toSeat"
// for an expression, "toSet" for a gift.
InterativeExp readParties(const Json::Value& push, const char* targetSeatKey) {
    return {.fromID = readInt(push, "fromID"),
            .toID = readInt(push, "toID"),
            .fromSeat = readSeat(push, "fromSeat"),
            .toSeat = readSeat(push, targetSeatKey)};
}

// A gift moves the stack that the pay-out grows from as well: the pots still to land add to what the player
// holds now, not to what he held when the hand ended.
void changeStack(TablePalyerInfo* seat, int playerId, std::int64_t change) {
    // The seat may have changed hands by the time the push is read, so the player's id has to
    // match as well. A seat number outside the table gives null and changes nothing.
    if (!seat || seat->getm_playerID() != playerId) return;
    seat->setm_totalMoney(addChips(seat->getm_totalMoney(), change));
    seat->setm_temp_totalMoney(addChips(seat->getm_temp_totalMoney(), change));
}

}  // namespace

void ClientProtocol::notify_room_chat(const RoomChatSendInfo& chat) {
    Json::Value body =
        object({{"type", static_cast<int>(chat.type)}, {"playerID", chat.playerID}, {"time", 0}});
    // Stays empty for a face or a text, so those go out without extra bytes; a recording travels
    // beside the JSON body, not inside it.
    std::string_view voice;
    if (chat.type == RoomChatType::Face) {
        body["face"] = chat.face;
    } else if (chat.type == RoomChatType::Text) {
        body["msg"] = chat.msg;
        body["isQuickTxt"] = chat.isQuickTxt;
    } else if (chat.type == RoomChatType::Voice) {
        body["time"] = chat.time;
        voice = chat.voiceData;
    }
    notifyRoom("room_chat", body, voice);
}

void ClientProtocol::notify_room_present_chip(const NetDataSet& gift) {
    notifyRoom("room_giveChip", object({{"playerID", gift.playerID}, {"chip", gift.chip}}));
}

void ClientProtocol::notify_room_send_interactive_exp(const NetDataSet& thrown) {
    notifyRoom("room_interaction", object({{"playerID", thrown.playerID}, {"faceID", thrown.faceID}}));
}

bool ClientProtocol::dropsMessagesOf(int playerId) const {
    const bool isMuted = std::ranges::count(mutedPlayers_, playerId) > 0;
    if (isMuted) platform::log("in mShieldUids ,ShieldUid Msg ,return!");
    return isMuted;
}

void ClientProtocol::on_room_sns_chat(Body push, std::string_view voice) {
    RoomChatRecInfo chat{.type = readEnum<RoomChatType>(push, "type"),
                         .uid = readInt(push, "uid"),
                         .name = readShownText(push, "name", kLongestName),
                         .success = readBool(push, "suceess"),
                         .time = readInt(push, "time"),
                         .imgUrl = readText(push, "imgUrl")};
    // These checks come before any effect, so a failed or muted chat posts nothing, stores no
    // voice and leaves the item count as it is.
    if (!chat.success || dropsMessagesOf(chat.uid)) return;
    UserInfo* user = UserInfo::getInstance();
    // A push without the key must not overwrite the count that the user already has.
    if (has(push, "itemQty")) user->setVoiceItemNumber(readInt(push, "itemQty"));

    if (chat.type == RoomChatType::Face) {
        chat.face = readInt(push, "face");
        post(receiver(), NET_SUC_R_CHAT_FACE, chat);
        track(Behavior::PersonalEmoji, {{BehaviorParam::ChatEmojiId, chat.face}});
    } else if (chat.type == RoomChatType::Text) {
        // Kept uncut, since the tracked length below is the size in bytes of the whole text, not
        // of the shortened one.
        const std::string text = readText(push, "msg");
        chat.msg = platform::shortened(text, kLongestChatText);  // whatever another client let through
        post(receiver(), NET_SUC_R_CHAT_TEXT, chat);
        track(Behavior::WordChat, {{BehaviorParam::IsQuickText, !readBool(push, "isQuickTxt")},
                                   {BehaviorParam::TextLength, text.size()}});
    } else if (chat.type == RoomChatType::Voice && !voice.empty() && chat.uid != user->getUid()) {
        // The user's own voice was shown when it was sent.
        const auto file = storeTableVoice(chat.uid, chat.time, voice);
        // Without a stored file the receiver would have nothing to play, so the chat is not
        // posted.
        if (!file) return;
        chat.voiceFile = *file;
        post(receiver(), NET_SUC_R_CHAT_VOICE, chat);
    }
}

void ClientProtocol::on_room_interactive_exp(Body push) {
    InterativeExp thrown = readParties(push, "toSeat");
    if (dropsMessagesOf(thrown.fromID) || thrown.fromID == thrown.toID) return;
    thrown.faceID = readInt(push, "faceID");
    post(receiver(), NET_SUC_R_EXPRESSION, thrown);
    track(Behavior::InteractiveEmoji,
          {{BehaviorParam::InteractiveEmojiId, thrown.faceID}, {BehaviorParam::PlayerId, thrown.toID}});
}

void ClientProtocol::on_room_present_chip(Body push) {
    InterativeExp gift = readParties(push, "toSet");
    gift.chip = readChips(push, "chip");
    // Each side is checked on its own. With a gift of 500, the giver's seat gets -500 and the
    // taker's +500; if one of them is no longer in that seat, the other's stack still changes.
    changeStack(GetUserInfoBySeverID(gift.fromSeat), gift.fromID, -gift.chip);
    changeStack(GetUserInfoBySeverID(gift.toSeat), gift.toID, gift.chip);
    post(receiver(), NET_SUC_R_GIVE_CHIP, gift);
    post(receiver(), NET_SUC_R_SELF_BUTTON_RESET);
}
