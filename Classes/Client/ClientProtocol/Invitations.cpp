/*
 * Reports the player's privacy settings and carries an invitation from the server's push to the
 * new room. on_message posts every server message and picks two codes for more work. An invitation
 * then passes through three steps: showInvitation puts up a toast, a touch on it leads to
 * offerInvitation, and a yes there leads to followInvitation. The room id travels in the toast's
 * tag at first and in UserInfo after that.
 */
#include "Classes/Client/ClientProtocol.h"
#include "Classes/Client/Records/ShownTexts.h"
#include "Classes/Client/UserInfo.h"
#include "Classes/Client/Wire/Readers.h"
#include "Classes/Client/Wire/Requests.h"
#include "Classes/Client/Wire/Results.h"
#include "Classes/Engine/ConfigSystem/ConfigSystem.h"
#include "Classes/Engine/SoundSystem/SoundSystem.h"
#include "Classes/Engine/TextSystem/Texts.h"
#include "Classes/Engine/Tips.h"
#include "Classes/Engine/Tools/localTools.h"
#include "Platform/Base/Log.h"

using namespace json;
using namespace wire;

namespace {

// The "code" of a server message. The first is also the key of its text.
constexpr char kInvitationCode[] = "STR_INVITE_RECEIVE";
constexpr char kTaskFinishedCode[] = "2";

}  // namespace

void ClientProtocol::req_PalyerSetting() {
    const auto* config = engine::ConfigSystem::getInstance();
    // invateFlag is the same setting that showInvitation checks on this side. The braces send the
    // two flags as numbers.
    request("player_data", object({{"func", "player_set"},
                                   {"followFlag", int{config->getallow_FTF()}},
                                   {"invateFlag", int{config->getrecieve_IM()}},
                                   {"photoFlag", config->getWho_CSMP()}}));
}

void ClientProtocol::on_message(Body result) {
    results::post(receiver(), NET_SUC_SERVER_MESSAGE);
    const std::string code = readText(result, "code");
    if (code == kInvitationCode) showInvitation(result);
    if (code == kTaskFinishedCode) onTaskFinished(result);
}

void ClientProtocol::showInvitation(Body result) {
    // With invitations switched off the toast is skipped, though NET_SUC_SERVER_MESSAGE has
    // already been posted.
    if (!engine::ConfigSystem::getInstance()->getrecieve_IM()) return;
    const std::string inviter = readShownText(result, "player", kLongestName);
    const TipsBoxTopInfo invitation{.type = TipsBoxType::ScrollingToast,
                                    .text = formatText(kInvitationCode, inviter),
                                    .tag = readInt(result, "roomid"),
                                    .hasButton = true,
                                    .inviterName = inviter,
                                    .smallBlind = readChips(result, "smallBlind")};
    if (invitation.text.empty()) return;
    playSound(results::kInviteSound);
    // The sound answers the start of a touch and the question waits for its end; other phases do
    // nothing.
    tips().CallTipsTop(invitation, [this](const TipsBoxTopInfo& touched, platform::TouchPhase phase) {
        if (phase == platform::TouchPhase::Began) playSound(results::kInviteSound);
        if (phase == platform::TouchPhase::Ended) offerInvitation(touched);
    });
}

void ClientProtocol::offerInvitation(const TipsBoxTopInfo& invitation) {
    const int roomId = invitation.tag;
    if (roomId <= 0) return;
    // An invitation to the present room leaves the id stored in UserInfo untouched.
    if (roomId == room_.roomID) return tips().CallTips(TipsBoxType::Ok, textOf("STR_INVITE_SAMEROOM"), "");

    // The yes callback carries no room, so followInvitation reads it from here. A second offer
    // made before the answer replaces the first.
    UserInfo::getInstance()->setInvateJoinRoomId(roomId);
    exitsQuietly_ = false;
    // The big blind is taken as twice the small one: a smallBlind of 50 is shown as 50 and 100.
    const std::string question = formatText("STR_INVITE_CONFRIM", invitation.inviterName, roomId,
                                            localTools::ToChipString(invitation.smallBlind),
                                            localTools::ToChipString(2 * invitation.smallBlind));
    tips().CallTips(TipsBoxType::YesNo, question, "", [this] { followInvitation(); });
}

void ClientProtocol::followInvitation() {
    UserInfo* user = UserInfo::getInstance();
    const int roomId = user->getInvateJoinRoomId();
    platform::log("UserInfo::getInstance()->getInvateJoinRoomId() = %d", roomId);
    // Without a stored room the yes amounts to leaving the present one.
    if (roomId <= 0) return HandleMsg(NET_REQ_R_EXIT);

    // The old room is left before the new one loads. From another screen there is no room to
    // leave, and exitsQuietly_ stays as offerInvitation set it.
    if (isRunningScreen(SceneId::HoldemTable)) {
        HandleMsg(NET_REQ_R_EXIT);
        exitsQuietly_ = true;
    }
    screens().CallLoadingToGameSceneByRoomID(roomId);
    // Clears the used id. After room 412 was followed, another call finds 0 and takes the exit
    // branch above, not room 412 again.
    user->setInvateJoinRoomId(0);
}
