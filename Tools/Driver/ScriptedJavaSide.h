#pragma once

#include <map>
#include <utility>

#include "Desktop/Host/DesktopJavaSide.h"

// The Java side of tests and of `drive`. Unscripted, it is a desktop with no browser, file dialog or
// microphone, whose speaker plays in silence by platform::clock. Scripted outcomes arrive in the next frame;
// platform::java::raiseEvent() raises any event by hand.
//     auto& phone = platform::java::install<ScriptedJavaSide>();
class ScriptedJavaSide : public DesktopJavaSide {
public:
    struct FacebookUser {
        std::string id;
        std::string name;
        std::string headUrl;
    };

    // All that the client has asked for, oldest first.
    struct Record {
        std::vector<platform::java::Command> commands;
        std::vector<platform::java::Share> shares;
        std::vector<std::string> openedUrls;
        std::vector<std::string> attributionEvents;
        std::vector<platform::java::AnalyticsCall> analytics;
        std::vector<int> pickSizes;
        std::string playedPcm;  // as far as it has been heard, before the volume is applied
        float speakerVolume = 1;
    };

    Record& record() { return record_; }

    void setText(platform::java::Text text, const std::string& value) { texts_[text] = value; }

    // Who the next logins are answered with; with nobody they fail as on a desktop.
    void setFacebookUser(std::optional<FacebookUser> user) { facebookUser_ = std::move(user); }
    void setPhoneNumber(std::optional<std::string> number) { phoneNumber_ = std::move(number); }

    void setPosition(float latitude, float longitude) { position_ = {latitude, longitude}; }

    // The next pick gives exactly these bytes, or is cancelled.
    void setNextPhoto(std::string bytes);
    bool setNextPhotoFile(const std::string& path);
    void cancelNextPick();

    // Every recording hears this from its start, then silence. The samples are in the default PcmFormat;
    // a WAV file is converted to it.
    void setMicrophone(std::string pcm) { microphone_ = std::move(pcm); }
    bool setMicrophoneWav(const std::string& path);

    std::string text(platform::java::Text text) override;
    float coordinate(platform::java::Coordinate coordinate) override;
    bool run(platform::java::Command command) override;
    bool share(const platform::java::Share& share) override;
    bool openUrl(const std::string& url) override;
    bool sendAttributionEvent(const std::string& name, const std::string& value) override;
    bool reportToAnalytics(const platform::java::AnalyticsCall& call) override;
    std::unique_ptr<platform::java::PhotoPicker> makePhotoPicker() override;
    std::unique_ptr<platform::java::PcmOutput> makePcmOutput() override;
    std::unique_ptr<platform::java::PcmInput> makePcmInput() override;

private:
    class Picker;

    // The event that ends a scripted command.
    std::optional<platform::java::GameEventCode> carryOut(platform::java::Command command);

    Record record_;
    std::map<platform::java::Text, std::string> texts_;
    std::optional<FacebookUser> facebookUser_;
    std::optional<std::string> phoneNumber_;
    std::optional<std::pair<float, float>> position_;
    std::optional<platform::java::GameEventCode> nextPickOutcome_;
    std::optional<std::string> photo_;
    std::optional<std::string> microphone_;
};
