#pragma once

#include <gmock/gmock.h>

#include <optional>

#include "PracticeServer/PracticeServer.h"
#include "Tools/Driver/Driver.h"
#include "Tools/Driver/ScriptedJavaSide.h"

// The whole client, launched, with a practice server of its own behind real sockets. Both run on the test's
// clock, as fast as the machine allows.
//
// To look at what a test sees: POKER_SHOTS=/some/folder [POKER_SIZE=1600x720] ./test -R Name
class Play : public Driver {
    std::string host_ = practice::privateLoopbackHost();

public:
    // Without a frame size, POKER_SIZE or else 1136 x 640.
    explicit Play(std::uint32_t seed = 1, std::optional<platform::Size> frame = {});
    ~Play();

    // From the splash through the terms into the lobby; by default with no award pop-up over it.
    enum class DailyAward { Taken, Waiting };
    void loginAsGuest(DailyAward award = DailyAward::Taken);

    // Until the server has got one more such request than it had before the step.
    void expectRequest(const std::string& request, const std::function<void()>& step);
    // Until nothing is on its way to the client and the usual animations are over.
    void settle();

    // Waits for a tips box, checks that it says this, and presses one of its buttons.
    void answerBox(const std::string& text, const std::string& button = "bt_ok");
    // Drags a slider's knob to that share of its length.
    void slideTo(const std::string& path, float percent);

    // The next reply or push of that name goes out with a body line longer than the client reads, so that
    // it is lost on the way; the rest of the link goes on as before.
    void loseNext(const std::string& name);

    // Writes <name>.png when POKER_SHOTS names a folder.
    void snap(const std::string& name);

    practice::PracticeServer server;
};
