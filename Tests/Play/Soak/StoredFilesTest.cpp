/*
 * Checks what the client leaves on the disk. The first test replaces an old value in each of three
 * stores under a limit on file size, with the process surviving or being killed, and reads the
 * value back. Each write and each read has a process of its own, so neither the limit nor a value
 * held in memory reaches the next step. The second test registers an account through the screens
 * and searches the stored files for its secrets.
 */
#include <sys/resource.h>

#include <csignal>
#include <filesystem>

#include "Classes/Engine/ConfigSystem/ConfigSystem.h"
#include "Classes/Engine/CurrentUser.h"
#include "Classes/Engine/TextSystem/XmlText.h"
#include "Classes/Lobby/Login/LoginScene.h"
#include "Platform/Storage/Credentials.h"
#include "Platform/Storage/Files.h"
#include "Tests/Play/Lobby/Steps.h"
#include "Tests/Play/Soak/Soak.h"

using namespace platform;

namespace {

struct Store {
    const char* name;
    void (*write)(int value);
    int (*read)();
};

// Writing and reading both come through here, so they use the same user's folder, which is named
// after the id, and start from what is in the file.
XmlText& openUserStore() {
    currentUser().id = 7;
    files::createFolder("7");
    XmlText::getInstance()->loadXmlFileFromWriteDir("quickchat.xml");
    return *XmlText::getInstance();
}

constexpr Store kStores[] = {
    {"the save file",
     [](int value) {
         saveData().account = std::to_string(value);
         saveData().WriteData();
     },
     [] { return std::atoi(storedSaveData().account.c_str()); }},
    {"the settings", [](int value) { config().setmSitDown_Chip(value); },
     [] { return static_cast<int>(config().getmSitDown_Chip()); }},
    {"the user's store",
     [](int value) {
         XmlText& store = openUserStore();
         store.setValueForKeyFromWriteDir("QuickChat_0", std::to_string(value));
         store.saveFileFromWriteDir();
     },
     [] { return std::atoi(openUserStore().getStringFromWriteDir("QuickChat_0").c_str()); }},
};

// Past a limit on the size of files, a write fails; unless the signal is ignored, it also ends the process.
TEST(StoredFiles, AWriteThatFailsOrIsKilledLeavesTheOldValueOrTheNew) {
    constexpr int kOld = 11, kNew = 22;
    constexpr rlim_t kEnough = 1024;
    for (const Store& store : kStores) {
        for (const bool kills : {false, true}) {
            for (const rlim_t bytes : {rlim_t{0}, rlim_t{1}, rlim_t{30}, kEnough}) {
                SCOPED_TRACE(testing::Message() << store.name << ", " << bytes << " bytes, kills: " << kills);
                ASSERT_TRUE(inOwnProcess([&] { store.write(kOld); }));
                const bool survived = inOwnProcess([&] {
                    // The plus turns the lambda into a plain function pointer, so that both
                    // branches have one type. SIGKILL ends the process in the middle of the write
                    // with no chance to tidy up; with SIG_IGN the write call returns an error
                    // instead.
                    std::signal(SIGXFSZ, kills ? +[](int) { std::raise(SIGKILL); } : SIG_IGN);
                    const rlimit limit{bytes, bytes};
                    setrlimit(RLIMIT_FSIZE, &limit);
                    store.write(kNew);
                });
                // Shows that the limit was really hit: with kills set, a limit of 30 bytes must
                // end the process and 1024 must not. With the signal ignored it survives every
                // limit.
                EXPECT_EQ(survived, !kills || bytes == kEnough);
                EXPECT_TRUE(inOwnProcess([&] { EXPECT_EQ(store.read(), bytes == kEnough ? kNew : kOld); }));
            }
        }
    }
}

TEST(StoredFiles, HoldNoPasswordAndNoSession) {
    const std::string password = "Tr0ub4dor3";
    Play play;
    reachLogin(play);
    auto* login = screens().GetSceneLayerByID<LoginScene>(SceneId::Login);
    login->showPopUI(true, login->accountPopup(), true);
    play.settle();
    play.tap("login_autoTxt");
    play.tap("login_bt_register");
    play.settle();
    for (const auto& [field, text] :
         {std::pair<std::string, std::string>{"register_tf_account", "ann@mail.org"},
          {"register_tf_pwd", password},
          {"register_tf_surePwd", password}}) {
        play.tap(field);
        play.type(text);
    }
    play.tap("register_bt_register");
    play.answerBox(textOf("STR_LOGIN_REGISTER_SUCCESS"));
    play.waitScreen(SceneId::Lobby);
    play.settle();

    // The password as it was typed and as it was sent, and what signs the packages.
    const std::string secrets[] = {password,
                                   play.server.received("account_login").back().body["password"].asString(),
                                   currentUser().session};
    std::vector<std::string> searched;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(files::writablePath())) {
        if (!entry.is_regular_file()) continue;
        searched.push_back(entry.path().filename());
        const std::string bytes = files::read(entry.path()).value();
        for (const std::string& secret : secrets)
            EXPECT_EQ(bytes.find(secret), bytes.npos) << '"' << secret << "\" in " << entry.path();
    }
    // Guards the search itself: had the loop looked at the wrong folder or at none, it would have
    // found no secret either.
    EXPECT_THAT(searched, testing::IsSupersetOf({"log.log", "savedata.bin", "preferences.txt"}));

    // The password can be read back although the files searched do not hold it. Replacing it in
    // the credentials must change what is read here, which shows where it comes from.
    ASSERT_NE(storedSaveData().password, "");
    credentials::storePassword("");
    EXPECT_EQ(storedSaveData().password, "") << "it is not under the save file's cipher either";
}

}  // namespace
