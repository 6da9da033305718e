// The JNI side in a real virtual machine that checks every call.

#include <gmock/gmock.h>

#include <filesystem>

#include "Platform/Base/Log.h"
#include "Platform/Java/JavaSide.h"
#include "Platform/Java/Jni/Jni.h"
#include "Platform/Java/JniJavaSide.h"
#include "Platform/Storage/Files.h"

using namespace platform;
using namespace platform::java;
using namespace std::string_literals;
using testing::ElementsAre;

// The virtual machine never frees its memory, and uses segmentation faults for its own ends.
extern "C" const char* __asan_default_options() {
    // AddressSanitizer looks this function up by its plain name at start-up. The options switch
    // off the leak report and leave segmentation faults to the virtual machine.
    return "detect_leaks=0:handle_segv=0";
}

namespace {

constexpr char kHost[] = "com/orvane/game/Host";
constexpr int kManyTimes = 100;  // enough leaked references for the checker to complain

// The machine's message hook gets no context pointer, so its text is collected in a global.
// Nothing here empties these three, and a process cannot create a second virtual machine, so each
// test needs a process of its own.
std::vector<int> events;
std::string logged;
std::string complaints;

// Returns the full length, as vfprintf does, while the kept text is cut at 999 characters.
jint noteComplaint(FILE*, const char* pattern, va_list arguments) {
    char text[1000];
    const int size = std::vsnprintf(text, sizeof text, pattern, arguments);
    complaints += text;
    return size;
}

class JniTest : public testing::Test {
protected:
    // Works on a copy because one test deletes and edits class files. Copying throws if a file is
    // already there, so the working directory must be fresh.
    JniTest() { std::filesystem::copy(JAVA_CLASSES, "classes", std::filesystem::copy_options::recursive); }
    // Runs after the test body and so sees the complaints from the whole test.
    ~JniTest() override { EXPECT_THAT(complaints, testing::Not(testing::HasSubstr("WARNING"))); }

    static void startMachine() {
        // The options point into these strings, so the array has to outlive JNI_CreateJavaVM.
        // -Xcheck:jni turns the checks on and vfprintf sends their messages to noteComplaint; the
        // other options carry that pointer without using it.
        std::string texts[] = {"-Djava.class.path=classes", "-Xcheck:jni", "-Xint",   "-XX:+UseSerialGC",
                               "-XX:-UsePerfData",          "-Xmx32m",     "vfprintf"};
        std::vector<JavaVMOption> options;
        for (std::string& text : texts)
            options.push_back({text.data(), reinterpret_cast<void*>(noteComplaint)});
        JavaVMInitArgs arguments{JNI_VERSION_1_6, static_cast<jint>(options.size()), options.data(),
                                 JNI_FALSE};
        JavaVM* machine = nullptr;
        void* environment = nullptr;
        ASSERT_EQ(JNI_CreateJavaVM(&machine, &environment, &arguments), JNI_OK);

        installJniJavaSide(static_cast<JNIEnv*>(environment));
        setEventHandler([](int code) { events.push_back(code); });
        setLogSink([](const std::string& line) { logged += line; });
        const auto library = jni::toJava(POKER_LIBRARY);
        ASSERT_TRUE(jni::Class(kHost).callStatic<void>({"load", "(Ljava/lang/String;)V"}, library.get()));
    }

    static std::string takeCalls() {
        return jni::fromJava(
            jni::Class(kHost).callStatic<jstring>({"takeCalls", "()Ljava/lang/String;"}).get());
    }

    // Gives a method another name of the same length.
    static void removeMethod(const std::string& type, const std::string& method) {
        const std::string path = "classes/com/orvane/" + type + ".class";
        std::string bytes = files::read(path).value();
        // A class file stores each name with its length in front, so changing one letter in place
        // leaves the rest readable: getDeviceMAC becomes _etDeviceMAC and is no longer found. If
        // the name is absent, find gives npos and at() throws, so the test cannot go on with an
        // unchanged class.
        bytes.at(bytes.find(method)) = '_';
        files::write(path, bytes);
    }
};

TEST_F(JniTest, CallsAndEventsCrossBothWays) {
    startMachine();
    // Java holds the emoji as two 16-bit units, and JNI's modified UTF-8 encodes it differently
    // from standard UTF-8, so the answer matches only if the text is properly converted.
    const std::pair<Text, std::string> answers[] = {
        {Text::PhoneNumber, "555"},
        {Text::AccountId, ""},
        {Text::FacebookId, "42"},
        {Text::FacebookName, "Zoë 😀"},
        {Text::FacebookHeadUrl, "http://head"},
        {Text::GameVersion, "2.1"},
        {Text::DeviceModel, "model"},
        {Text::DeviceLanguage, "zh"},
        {Text::DeviceMac, "mac"},
        {Text::DeviceUdid, "udid"},
        {Text::OsVersion, "os"},
        {Text::AnonymousId, "anonymous"},
    };
    for (int i = 0; i < kManyTimes; ++i) {
        for (const auto& [text, answer] : answers) ASSERT_EQ(side().text(text), answer);
        ASSERT_EQ(side().coordinate(Coordinate::Latitude), 31.2f);
        ASSERT_EQ(side().coordinate(Coordinate::Longitude), 121.5f);
    }
    // Discards the calls logged by the loop, so that the comparison below sees only the later
    // ones.
    takeCalls();

    using enum Command;
    for (const Command command :
         {LoginWithFacebook, LoginWithPhone, Vibrate, OpenStorePage, StartLocationUpdate}) {
        EXPECT_TRUE(side().run(command));
    }
    // The byte FF is not valid UTF-8 and must arrive as U+FFFD.
    side().share({"😀", "link", "bad\xFF", 2});
    side().sendAttributionEvent("registration", "x");
    side().setAttributionCurrency("USD");
    EXPECT_TRUE(openWebAddress("http://site"));
    const auto picker = side().makePhotoPicker();
    EXPECT_TRUE(picker->startPick(192, 0));
    EXPECT_EQ(picker->imageData(), "\x01\x00\xFF"s);

    EXPECT_EQ(takeCalls(),
              "login\nLoginWithPhone\nplayVibrate\nOpenGooglePlayMarket\nstartUpdate\n"
              "share 😀 link bad\uFFFD 2\nevent registration x\ncurrency USD\nopenURL http://site\n"
              "ImagePicker\nstartPick true true 192 false true\ngetImageData\n");
    // Vibrating and opening the store page raise no event; the others come in the order of their
    // calls.
    EXPECT_THAT(events, ElementsAre(kFacebookLoginDone, kPhoneLoginDone, kLocationReady, kPhotoPicked));
    EXPECT_EQ(logged, "");
}

TEST_F(JniTest, SamplesTravelThroughTheQueueBuffers) {
    startMachine();
    const auto speaker = side().makePcmOutput();
    const auto microphone = side().makePcmInput();
    ASSERT_TRUE(speaker && microphone);
    EXPECT_TRUE(speaker->open({}) && microphone->open({}) && speaker->play() && microphone->record());
    std::string heard;
    for (int i = 0; i < kManyTimes; ++i) {
        // What the speaker is given comes back through the microphone, so there is nothing to
        // fetch before the fill. The speaker offers a buffer of 4 bytes; once that is filled, 0
        // tells that no empty one is left. The next round finds it free again.
        ASSERT_FALSE(microphone->getFullQueueBuffer(heard));
        ASSERT_EQ(speaker->getEmptyQueueBuffer(), 4);
        speaker->fillQueueBuffer("a\0b"s);
        ASSERT_TRUE(speaker->isPlaying() && !speaker->getEmptyQueueBuffer());
        ASSERT_TRUE(microphone->getFullQueueBuffer(heard));
        ASSERT_EQ(heard, "a\0b"s);
    }
    speaker->getEmptyQueueBuffer();
    // Eight bytes do not go into a buffer of 4, so nothing may start playing.
    speaker->fillQueueBuffer("too long");
    EXPECT_FALSE(speaker->isPlaying());

    speaker->setVolume(0.5f);
    side().setSystemVolume(0.25f);
    speaker->resetQueueBuffer();
    speaker->stop();
    microphone->stop();
    EXPECT_EQ(takeCalls(),
              "open 1 16 8000\nplay\nrecord\nsetVolume 0.5\nsetAudioVolume 0.25\nresetQueueBuffer\nstop\n"
              "stopRecording\n");
}

TEST_F(JniTest, MissingClassesAndMethodsAreSurvived) {
    // The damage is done before the machine starts, because a class that is already loaded would
    // not notice a change to its file.
    for (const std::string type : {"game/Facebook", "game/GameLocation", "speech/AudioRecorder"}) {
        files::removeFile("classes/com/orvane/" + type + ".class");
    }
    removeMethod("game/ApplicationUtil", "getDeviceMAC");
    removeMethod("game/ImagePicker", "getImageData");
    removeMethod("speech/AudioPlayer", "getEmptyQueueBuffer");
    startMachine();

    side().prepare(Service::Facebook);
    EXPECT_EQ(side().text(Text::FacebookId) + side().text(Text::DeviceMac), "");
    EXPECT_FALSE(side().run(Command::LoginWithFacebook) || side().share({}));
    EXPECT_FALSE(side().run(Command::StartLocationUpdate));
    EXPECT_EQ(side().coordinate(Coordinate::Latitude), 0);
    // A picker without getImageData still exists and fails only in that call, whereas a player
    // without getEmptyQueueBuffer is not made at all.
    EXPECT_FALSE(side().makePhotoPicker()->imageData());
    EXPECT_FALSE(side().makePcmOutput() || side().makePcmInput());
    // Facebook is needed by four calls but reported once, and the missing getDeviceMAC leaves no
    // line.
    EXPECT_EQ(logged,
              "Can't find class com/orvane/game/Facebook\n"
              "Can't find class com/orvane/game/ameLocation\n"
              "Can't find class com/orvane/game/GameLocation\n"
              "Can't get method getImageData() of class com/orvane/game/ImagePicker\n"
              "Can't get method getEmptyQueueBuffer() of class com/orvane/speech/AudioPlayer\n"
              "Can't find class com/orvane/speech/AudioRecorder\n");
}

TEST_F(JniTest, AnExceptionIsAFailedCall) {
    startMachine();
    const auto picker = side().makePhotoPicker();
    // The picker has to be made before this call, since making one fails afterwards.
    jni::Class(kHost).callStatic<void>({"fail", "()V"});

    EXPECT_EQ(side().text(Text::FacebookId), "");
    EXPECT_EQ(side().coordinate(Coordinate::Latitude), 0);
    EXPECT_FALSE(side().run(Command::Vibrate) || picker->startPick(192, 0) || picker->imageData());
    EXPECT_FALSE(side().makePhotoPicker());
    EXPECT_THAT(logged, testing::HasSubstr("Can't create object for class com/orvane/game/ImagePicker"));
    // JNI forbids most calls while an exception is pending, so a proper answer here shows that the
    // earlier ones were cleared.
    EXPECT_EQ(side().text(Text::GameVersion), "2.1");
}

}  // namespace
