#pragma once

#include <functional>
#include <string>

struct localMessage;

// The connection's watchdog. It sends a heartbeat after 15 s without a send, gives up after four such periods
// without data, and tells the player when the connection is lost, with a way back to the login screen.
class TipWebSocketClose {
public:
    enum TipKind { kNoTip = -1, kErrorCheckTip = 1 };

    static TipWebSocketClose* getInstance();
    static void destoryInstance();
    ~TipWebSocketClose() { Stop(); }

    void setHeartbeatSender(std::function<void()> sender) { sendHeartbeat_ = std::move(sender); }

    // The connection's events are handled, and tips shown, whether it is started or not.
    void start();
    void Stop();
    void startTimeoutTiming();
    void OnEventOccurred(const localMessage& event);
    void showTip();
    void setTipID(TipKind kind) { tipKind_ = kind; }

    // For the protocol and the loading screen: the server has ended this login.
    bool getIsLoginOut() const { return loggedOut_; }
    void setIsLoginOut(bool loggedOut) { loggedOut_ = loggedOut; }

private:
    void scheduleCheck();
    void check();
    void restartPeriod();
    void showLostBox(const std::string& text, bool isErrorCheck);

    std::function<void()> sendHeartbeat_ = [] {};
    TipKind tipKind_ = kNoTip;
    bool started_ = false;
    bool loggedOut_ = false;
    int misses_ = 0;
    int lastTime_ = 0;
};
