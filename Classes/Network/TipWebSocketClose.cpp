/*
 * Watches the connection through a scheduled check and the connection's own events. A check that
 * finds 15 s gone since the last send counts a miss and sends a heartbeat; incoming data sets the
 * count back to zero. A timeout, a closure and a refused send all lead to showLostBox, which stops
 * the schedule and offers the way to the login screen. After that, start must be called again
 * before heartbeats go on.
 */
#include "Classes/Network/TipWebSocketClose.h"

#include "Classes/Engine/MsgSystem/MsgSystem.h"
#include "Classes/Engine/SceneSystem/SceneSystem.h"
#include "Classes/Engine/TextSystem/Texts.h"
#include "Classes/Engine/Tips.h"
#include "Classes/Engine/Tools/Singleton.h"
#include "Classes/Engine/Tools/localTools.h"
#include "Classes/Engine/Tracking/TrackSystem.h"
#include "Classes/Network/Connection/OnlineConnection.h"
#include "Classes/Network/Connection/Package/package.h"
#include "Platform/Base/Log.h"
#include "Platform/Scene/Scheduler.h"

using namespace platform;

namespace {

constexpr std::uint32_t kHeartbeatPeriodMs = 15'000;
constexpr int kPeriodsUntilTimeOut = 4;

// The number that the player is shown.
enum LossReason { kTimedOut = 2, kClosedByClient = 3, kClosedByServer = 4 };

std::string lossText(int reason) {
    return formatText("STR_NETWORK_REQUEST", reason);
}

bool isABoxOpen() {
    const Node* layer = screens().GetRunSceneLayerByID();
    return layer && layer->childByTag(kTipsBoxTag);
}

void openBoxToLogin(const std::string& text) {
    tips().CallTips(TipsBoxType::Ok, text, "", [] {
        // Clears an error mark that was set while the box was up, so that it cannot choose the
        // text of the next loss.
        TipWebSocketClose::getInstance()->setTipID(TipWebSocketClose::kNoTip);
        screens().ChangeSceneById(SceneId::Login);
    });
}

}  // namespace

TipWebSocketClose* TipWebSocketClose::getInstance() {
    return Singleton<TipWebSocketClose>::get();
}

void TipWebSocketClose::destoryInstance() {
    Singleton<TipWebSocketClose>::destroy();
}

void TipWebSocketClose::start() {
    // A second start while running changes nothing: neither the time nor the count of misses
    // begins anew.
    if (std::exchange(started_, true)) return;
    // The heartbeat's send sets the time; with no connection the first check sends again at once.
    lastTime_ = 0;
    misses_ = 0;
    scheduleCheck();
    sendHeartbeat_();
}

void TipWebSocketClose::Stop() {
    // Removes both the check and a box still waiting for its turn, as both are scheduled under
    // this object.
    Scheduler::get().unscheduleAll(this);
    started_ = false;
}

void TipWebSocketClose::startTimeoutTiming() {
    started_ = false;
    if (!isRunningScreen(SceneId::Loading)) scheduleCheck();
}

void TipWebSocketClose::scheduleCheck() {
    Scheduler::get().schedule(this, "check", {}, [this](float) { check(); });
}

void TipWebSocketClose::restartPeriod() {
    lastTime_ = localTools::getTimeMs();
    misses_ = 0;
}

void TipWebSocketClose::OnEventOccurred(const localMessage& event) {
    const auto logEvent = [&] { log("TipWebSocketClose::OnEventOccurred error %d", event.m_nMsgType); };
    logEvent();
    switch (event.m_nMsgType) {
        // lastTime_ is left alone, as the heartbeat period counts from the last send and not from
        // the last data.
        case NET_EVT_DATA: misses_ = 0; break;
        case NET_EVT_SENDING:
            if (const auto* sent = event.data<package>()) {
                log("TipWebSocketClose::OnEventOccurred package Name: %s ", sent->get_header_name().c_str());
            }
            lastTime_ = localTools::getTimeMs();
            break;
        case NET_EVT_SEND_REFUSED:
        case NET_EVT_CLOSE:
            showTip();
            // On the loading screen showTip returns without stopping the check, so a check that is
            // still running gets a full new period here.
            restartPeriod();
            logEvent();
            break;
        case NET_EVT_ERROR:  // the closure that follows shows the tip
            log("TipWebSocketClose::OnEventOccurred errorCode 0 timeout 1 connect fail 2 unkown  error %d",
                event.number());
            tipKind_ = kErrorCheckTip;
            logEvent();
            break;
        case NET_EVT_OPEN: logEvent(); break;
        default: break;
    }
}

void TipWebSocketClose::check() {
    const std::uint32_t elapsed = localTools::msSince(lastTime_);
    if (!started_ || elapsed < kHeartbeatPeriodMs) return;
    const auto logBeat = [elapsed] {
        log("TipWebSocketClose update heartbeat %d", static_cast<int>(elapsed));
    };
    logBeat();
    // Set here as well as by the sending event: a sender that sends nothing raises no such event,
    // and the very next check would count another miss.
    lastTime_ = localTools::getTimeMs();
    // With no data and no other sends, misses 1 to 3 send heartbeats at about 15, 30 and 45 s, and
    // the fourth at 60 s is the timeout. Other sends move the period on but do not lower the
    // count.
    if (++misses_ < kPeriodsUntilTimeOut) return sendHeartbeat_();

    // The box comes before the closing, whose own box would otherwise hide the reason.
    misses_ = 0;
    showLostBox(lossText(kTimedOut), false);
    OnlineConnection::getInstance()->close();
    logBeat();
}

void TipWebSocketClose::showTip() {
    if (isRunningScreen(SceneId::Loading)) return;  // it reports network trouble itself
    // The mark is read and cleared in one step, so an error decides the text of one tip only.
    if (std::exchange(tipKind_, kNoTip) == kErrorCheckTip)
        return showLostBox(textOf("STR_NETWORK_ERROR_CHECK"), true);
    const bool byServer = OnlineConnection::getInstance()->getWhoCloseSockect() == WhoCloseSocket::Server;
    showLostBox(lossText(byServer ? kClosedByServer : kClosedByClient), false);
}

void TipWebSocketClose::showLostBox(const std::string& text, bool isErrorCheck) {
    // Must come before the wait below is scheduled, since it would remove that as well.
    Stop();
    if (isABoxOpen()) {
        // A second box would be dropped, and the player left on a screen that no longer works.
        Scheduler::get().schedule(this, "box", {}, [this, text](float) {
            // On these two screens the way back to the login is no longer needed, so the wait ends
            // without a box.
            if (isRunningScreen(SceneId::Login) || isRunningScreen(SceneId::Loading)) return Stop();
            if (isABoxOpen()) return;
            Stop();
            openBoxToLogin(text);
        });
    } else {
        openBoxToLogin(text);
    }
    using tracking::ErrorKind;
    // Recorded at the time of the loss, even when the box is still waiting for another one to
    // close.
    track(Behavior::Error,
          {{BehaviorParam::ErrorKind, isErrorCheck ? ErrorKind::NetworkBroken : ErrorKind::TimeOver}});
}
