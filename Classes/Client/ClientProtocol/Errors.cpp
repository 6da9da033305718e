/*
 * Sorts the refusals that the server sends as text codes and lets each one reach the player, the
 * tracker and the waiting screen. on_game_error asks endLogin first, then handOver; a true from
 * either ends the handling there. A code that neither takes goes through show for the player,
 * through trackRefusal for the statistics, and at last to a screen as NET_ERR_GAME. The codes are
 * compared as plain text, so a new one without a branch here gets the box and sound of alert.
 */
#include "Classes/Client/ClientProtocol.h"
#include "Classes/Client/ShopEntrance.h"
#include "Classes/Client/Wire/Results.h"
#include "Classes/Engine/Json/Json.h"
#include "Classes/Engine/SoundSystem/SoundSystem.h"
#include "Classes/Engine/Tips.h"
#include "Classes/Engine/Tracking/TrackSystem.h"
#include "Classes/Network/Connection/OnlineConnection.h"
#include "Classes/Network/TipWebSocketClose.h"
#include "Platform/Base/Log.h"

using results::post;
using results::runningLayer;

namespace {

// A refusal that a visit to the shop can mend.
struct ShopOffer {
    std::string_view code;
    InShopPlace place;
    // Whether the message sound goes with the question; the friend limit asks in silence.
    bool sounds;
};
// The table lives as long as the program, which lets the callback in show keep a reference to one
// of its rows.
constexpr ShopOffer kShopOffers[] = {
    {"STR_ITEM_VOICE_NULL", InShopPlace::VoiceItem, true},
    {"STR_ITEM_EXPRESSION_NULL", InShopPlace::ExpressionItem, true},
    {"STR_FRIEND_LIMIT", InShopPlace::FriendLimit, false},
};

// The code is the key of its own text.
void alert(const std::string& code, TipsPresenter::Action ok = {}) {
    tips().CallTips(TipsBoxType::Ok, "", code, std::move(ok));
    playSound(results::kMessageSound);
}

void showLogin() {
    screens().ChangeSceneById(SceneId::Login);
}

void trackFailedLogin(tracking::LoginResult result) {
    track(Behavior::Login,
          {{BehaviorParam::UserAge, tracking::UserAge::Unknown}, {BehaviorParam::LoginResult, result}});
}

// Returns whether the code is one of those that lead back to the login screen.
bool endLogin(const std::string& code) {
    // Here the connection stays open until the player confirms the box, and the login screen
    // follows the close.
    if (code == "STR_LOGIN_INFO_ERROR") {
        trackFailedLogin(tracking::LoginResult::LoginFailed);
        alert(code, [] {
            OnlineConnection::getInstance()->close();
            showLogin();
        });
        return true;
    }
    if (code == "STR_LOGIN_OTHERDEVICES") {
        track(Behavior::Logout,
              {{BehaviorParam::LogoutVoluntary, false}, {BehaviorParam::LogoutSucceeded, true}});
        // Set before the close below, so that whatever reads the flag while the connection goes
        // down already finds it true. This branch closes at once, and confirming the box merely
        // changes the screen.
        TipWebSocketClose::getInstance()->setIsLoginOut(true);
        alert(code, showLogin);
        OnlineConnection::getInstance()->close();
        return true;
    }
    return false;
}

// Returns whether the code is one that the waiting screen deals with itself.
bool handOver(const std::string& code, platform::Node* receiver) {
    // Taken when there is a receiver and either it is the ShopLayer or the table is running.
    // Otherwise the false sends the code on: with no receiver, STR_SHOP_CHIP ends in show as an
    // ordinary alert, and NET_ERR_GAME then goes to the running layer without a ShopBuy record.
    if (code == "STR_SHOP_CHIP" || code == "STR_SHOP_DIAMOND") {
        if (!receiver || (receiver->name() != "ShopLayer" && !isRunningScreen(SceneId::HoldemTable)))
            return false;
        post(receiver, NET_ERR_GAME, code);
        track(Behavior::ShopBuy, {{BehaviorParam::BuySucceeded, false}});
        playSound(results::kMessageSound);
        return true;
    }
    // The running layer gets the message even when another receiver waits, and without the code,
    // since the box already tells the player.
    if (code == "STR_ADDFRIEND_OTHERS") {
        post(runningLayer(), NET_ERR_GAME);
        alert(code);
        return true;
    }
    // No box is opened for these two. The mailbox gets the code as payload, other screens a bare
    // NET_ERR_GAME.
    if (code == "STR_ADDFRIEND_ONESELF" || code == "STR_FRIEND_HAVEADDED") {
        post(runningLayer(), NET_ERR_GAME,
             isRunningScreen(SceneId::Mailbox) ? MessagePayload(code) : MessagePayload());
        return true;
    }
    return false;
}

void show(const std::string& code) {
    for (const ShopOffer& offer : kShopOffers) {
        if (code != offer.code) continue;
        // The callback runs after show has returned. Capturing offer by reference works because it
        // names a row of the static table and not a local copy.
        tips().CallTips(TipsBoxType::YesNo, "", code, [&offer] { openShopFrom(offer.place); });
        if (offer.sounds) playSound(results::kMessageSound);
        return;
    }
    if (code.empty()) {
        tips().CallTips(TipsBoxType::Ok, "", code);
    } else if (code == "STR_SITDOWN_REPEAK") {
        platform::log("%s", code.c_str());
    } else if (code == "STR_SITDOWN_LIMIT") {
        // Outside the loading screen nothing is shown for this code, yet trackRefusal still
        // records it and NET_ERR_GAME still goes out.
        if (isRunningScreen(SceneId::Loading)) post(runningLayer(), NET_SUC_SITDOWN_LIMIT);
    } else {
        alert(code);
        // This code leads to two messages: NET_ERR_UNKNOWN here and NET_ERR_GAME at the end of
        // on_game_error.
        if (code == "STR_UNKNOWN_ERROR") post(runningLayer(), NET_ERR_UNKNOWN);
    }
}

void trackRefusal(const std::string& code) {
    using namespace tracking;
    TrackSystem* tracker = TrackSystem::getInstancd();
    // One code has two meanings: on the login screen a registration failed, anywhere else a bind
    // did. The test with the screen has to come first, or the plain one below would take both.
    if (code == "STR_LOGIN_EMALL_REGISTERED" && isRunningScreen(SceneId::Login)) {
        trackFailedLogin(LoginResult::RegisterFailed);
    } else if (code == "STR_LOGIN_EMALL_REGISTERED") {
        track(Behavior::Bind, {{BehaviorParam::BindResult, BindResult::EmailTaken}});
    } else if (code == "STR_SITDOWN_LIMIT") {
        track(Behavior::InRoom, {{BehaviorParam::RoomEntered, false}});
        tracker->setSeatNum(kNoSeat);
        tracker->setFindPlayerPlace(FindPlayerPlace::Table);
    } else if (code == "STR_SITDOWN_FULL") {
        tracker->setInRoomType(InRoomType::FullTips);
    } else if (code == "STR_LOGIN_RETRIEVE_FAIL") {
        track(Behavior::GetBackCode, {{BehaviorParam::RetrieveResult, RetrieveResult::InvalidAddress}});
    } else if (code == "STR_PERSONAL_NAME_REPEAK") {
        track(Behavior::ChangeName, {{BehaviorParam::NameResult, NameResult::SameName}});
    }
}

}  // namespace

// Both flags are cleared before the first possible return, so a refusal that endLogin or handOver
// takes also releases the move and the join.
void ClientProtocol::on_game_error(Body body) {
    const std::string code = json::readText(body, "code");
    movedThisTurn_ = false;  // the refusal may be the answer to the move
    awaitsJoin_ = false;     // or to the join
    if (endLogin(code) || handOver(code, receiver())) return;
    show(code);
    trackRefusal(code);

    // Whoever waits for a reply may stop waiting. The profile screen tells by the code which edit was
    // refused.
    platform::Node* waiting = receiver();
    // A receiver that is missing or hidden is passed over for the running layer.
    post(waiting && waiting->isVisible() ? waiting : runningLayer(), NET_ERR_GAME,
         isRunningScreen(SceneId::Profile) ? MessagePayload(code) : MessagePayload());
}
