#pragma once

#include "Platform/Java/JavaSide.h"

// What a desktop can answer in place of the app's Java side: device facts, the browser, a file dialog, the
// microphone and the speaker. It has no Facebook or phone login, vibration, location, store page or
// analytics: those calls are logged and fail.
class DesktopJavaSide : public platform::java::JavaSide {
public:
    std::string text(platform::java::Text text) override;
    bool run(platform::java::Command command) override;
    bool share(const platform::java::Share& share) override;
    bool openUrl(const std::string& url) override;
    bool sendAttributionEvent(const std::string& name, const std::string& value) override;

    std::unique_ptr<platform::java::PhotoPicker> makePhotoPicker() override;
    std::unique_ptr<platform::java::PcmOutput> makePcmOutput() override;
    std::unique_ptr<platform::java::PcmInput> makePcmInput() override;
};
