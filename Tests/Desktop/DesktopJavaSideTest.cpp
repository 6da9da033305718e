/*
 * Runs the desktop host against small shell scripts that stand in for the browser and the file
 * dialog, and against SDL's disk audio driver in place of a sound card. These work in real time,
 * so the tests poll with waitUntil and collect event codes in a shared list. The scripted host at
 * the end needs no waiting, because its audio moves with the game clock that stepSeconds advances.
 */
#include <SDL_image.h>
#include <gmock/gmock.h>
#include <sys/stat.h>
#include <unistd.h>

#include "Desktop/Host/DesktopJavaSide.h"
#include "Platform/Base/MainThread.h"
#include "Tests/Support/Frames.h"
#include "Tests/Support/Wav.h"
#include "Tools/Driver/ScriptedJavaSide.h"

using namespace platform;
using namespace platform::java;
using namespace test;
using testing::ElementsAre;

namespace {

// The list outlives each test. pick() clears it before it starts a dialog, so that the first code
// is the result of that dialog.
std::vector<int> events;

// Other programs and the sound card run in real time.
template <class Condition>
void waitUntil(Condition isMet) {
    // There is no time limit, so a condition that never comes true hangs the test. Pumping the
    // main thread lets results from other threads arrive.
    while (!isMet()) {
        usleep(2000);
        pumpMainThread();
    }
}

class DesktopTest : public testing::Test {
protected:
    DesktopTest() {
        // With only the writable folder on the path, a program is missing until installProgram
        // adds it. The scripts can therefore use shell built-ins only.
        setenv("PATH", files::writablePath().c_str(), 1);
        setEventHandler([](int code) { events.push_back(code); });
    }

    static void installProgram(const std::string& name, const std::string& script) {
        files::write(name, "#!/bin/sh\n" + script + "\n");
        // chmod gets the bare name, so the working folder must be the one files::write uses.
        chmod(name.c_str(), S_IRWXU);
    }

    static int pick(PhotoPicker& picker, const std::string& dialogScript) {
        installProgram("zenity", dialogScript);
        events.clear();
        // 0 says that no dialog could be started; no event would follow, and waiting for one would
        // never end.
        if (!picker.startPick(48, 0)) return 0;
        waitUntil([] { return !events.empty(); });
        return events[0];
    }

    DesktopJavaSide& desktop_ = install<DesktopJavaSide>();
};

TEST_F(DesktopTest, KnowsItselfAndNeverPretendsToLogIn) {
    const std::string id = desktop_.text(Text::DeviceUdid);
    EXPECT_THAT(id, testing::MatchesRegex("[0-9a-f]{32}"));
    // A second instance gives the same id, so it doesn't depend on the object.
    EXPECT_EQ(DesktopJavaSide().text(Text::DeviceUdid), id);
    EXPECT_NE(desktop_.text(Text::AnonymousId), id);
    setenv("LC_ALL", "zh_CN.UTF-8", 1);
    EXPECT_EQ(deviceLanguage(), Language::Chinese);

    EXPECT_FALSE(desktop_.run(Command::LoginWithPhone));
    EXPECT_FALSE(desktop_.run(Command::LoginWithFacebook));
    stepFrames();
    EXPECT_THAT(events, ElementsAre(kFacebookLoginFailed));
}

TEST_F(DesktopTest, TheBrowserGetsWebAddressesOnlyAndUntouchedByAShell) {
    // The $(id), the semicolon and the space must reach the program as one unchanged argument; a
    // shell on the way would expand or split them.
    const std::string url = "http://example.org/?a=$(id);b c";
    EXPECT_FALSE(openWebAddress(url));
    installProgram("xdg-open", R"(printf %s "$1" > opened)");
    EXPECT_FALSE(openWebAddress("file:///etc/passwd"));
    EXPECT_FALSE(openWebAddress("--help"));
    ASSERT_TRUE(openWebAddress(url));
    waitUntil([] { return files::read("opened").value_or("") != ""; });
    EXPECT_EQ(files::read("opened"), url);
}

TEST_F(DesktopTest, TheFileDialogGivesASquareOfTheWantedSizeOrCancels) {
    const auto picker = desktop_.makePhotoPicker();
    EXPECT_FALSE(picker->startPick(48, 0));
    EXPECT_EQ(pick(*picker, "exit 1"), kPhotoPickCancelled);
    // The script prints its own file name: that file exists but holds no image, which counts as a
    // cancelled pick.
    EXPECT_EQ(pick(*picker, "echo zenity"), kPhotoPickCancelled);

    SDL_Surface* wide = SDL_CreateRGBSurfaceWithFormat(0, 500, 300, 32, SDL_PIXELFORMAT_RGBA32);
    IMG_SavePNG(wide, "my photo.png");
    SDL_FreeSurface(wide);
    // The path keeps its space and loses the newline that echo adds. The 500 x 300 image comes
    // back as 48 x 48.
    ASSERT_EQ(pick(*picker, "echo my photo.png"), kPhotoPicked);
    files::write("picked", picker->imageData().value());
    SDL_Surface* picked = IMG_Load("picked");
    ASSERT_TRUE(picked);
    EXPECT_EQ(std::pair(picked->w, picked->h), std::pair(48, 48));
    SDL_FreeSurface(picked);
}

TEST_F(DesktopTest, VoiceGoesFromTheMicrophoneToTheSpeakerAtItsVolume) {
    const auto microphone = desktop_.makePcmInput();
    const auto speaker = desktop_.makePcmOutput();
    ASSERT_TRUE(microphone->open({}) && speaker->open({}));
    // open() has already succeeded; an unknown driver shows up only in record().
    setenv("SDL_AUDIODRIVER", "absent", 1);
    EXPECT_FALSE(microphone->record());

    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILEIN", "said.raw", 1);
    setenv("SDL_DISKAUDIOFILE", "heard.raw", 1);
    files::write("said.raw", std::string(4000, '\x40'));
    ASSERT_TRUE(microphone->record());
    std::string bytes;
    waitUntil([&] { return microphone->getFullQueueBuffer(bytes); });
    microphone->stop();

    speaker->setVolume(0.5f);
    ASSERT_GE(speaker->getEmptyQueueBuffer(), std::ssize(bytes));
    speaker->fillQueueBuffer(bytes);
    ASSERT_TRUE(speaker->play());
    waitUntil([&] { return !speaker->isPlaying(); });
    speaker->stop();
    // At half volume a sample of 0x4040 becomes 0x2020, so each byte reads 0x20. Asking for an
    // unbroken run of half the length leaves room for other bytes around it.
    EXPECT_THAT(files::read("heard.raw").value(), testing::HasSubstr(std::string(bytes.size() / 2, '\x20')));
}

TEST(ScriptedJavaSide, AWavIsHeardAndPlayedBackAtThePaceOfTheGamesClock) {
    auto& scripted = install<ScriptedJavaSide>();
    const auto microphone = scripted.makePcmInput();
    const auto speaker = scripted.makePcmOutput();
    ASSERT_TRUE(microphone->open({}) && speaker->open({}));
    EXPECT_FALSE(microphone->record());

    const std::string said(3000, '\x11');
    ASSERT_TRUE(scripted.setMicrophoneWav(writeWav("said.wav", said)));
    ASSERT_TRUE(microphone->record());
    stepSeconds(0.25);
    std::string heard;
    for (std::string bytes; microphone->getFullQueueBuffer(bytes); heard += bytes)
        speaker->fillQueueBuffer(bytes);
    // Once the 3000 bytes of the recording run out, silence fills the rest of the last buffer:
    // 3840 bytes in all, which take between 0.2 and 0.3 seconds to play.
    EXPECT_EQ(heard, said + std::string(840, '\0'));

    speaker->play();
    stepSeconds(0.2);
    EXPECT_TRUE(speaker->isPlaying());
    stepSeconds(0.1);
    EXPECT_FALSE(speaker->isPlaying());
    EXPECT_EQ(scripted.record().playedPcm, heard);
}

}  // namespace
