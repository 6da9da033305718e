/*
 * Plays the two logos one after the other while the background's own sequence loads texts and
 * picture sheets between its fades. That sequence also decides when the splash ends: its last step
 * hides the logos and calls chooseLogin(). The old voice files are cleared in the background
 * meanwhile, and leaving the screen drops the logo pictures.
 */
#include "Classes/Lobby/Start/LogoScene.h"

#include "Classes/Engine/ConfigSystem/DBSystem.h"
#include "Classes/Engine/TextSystem/XmlText.h"
#include "Classes/Engine/Tools/CacheFolders.h"
#include "Classes/Lobby/Start/LogIn.h"
#include "Classes/Public/Screen/Layouts.h"
#include "Platform/Actions/Actions.h"
#include "Platform/Base/MainThread.h"
#include "Platform/Render/Sprite.h"

using namespace platform;

namespace {

// Seconds.
struct Showing {
    float fadeIn;
    float hold;
    float fadeOut;

    // Both showings come to 3 s: 0.8 + 1.5 + 0.7 and 0.7 + 1.5 + 0.8.
    constexpr float length() const { return fadeIn + hold + fadeOut; }
};
constexpr Showing kFirst{0.8f, 1.5f, 0.7f};
constexpr Showing kSecond{0.7f, 1.5f, 0.8f};

ActionRef appearAndGo(const Showing& times) {
    return act::sequence({act::fadeIn(times.fadeIn), act::delay(times.hold), act::fadeOut(times.fadeOut)});
}

// The action keeps only the pointer and loads when its turn comes, so the name must outlive the
// call, as a string literal does.
ActionRef loadSheet(const char* file) {
    return act::call([file] { sheets::load(file); });
}

}  // namespace

bool LogoScene::init() {
    engine::MsgSystem::getInstance()->Register(this, &LogoScene::HandleMsg);
    return true;
}

void LogoScene::onEnter() {
    Node* layout = addScreenLayout(this, "UI/LogoScene/LogoScene_Layer.csb", 0, "Brannock");
    layout->find<Sprite>("Game/Bink")->setBlend(Blend::Additive);
    Node* company = layout->find("Company");
    Node* game = layout->find("Game");

    company->runAction(appearAndGo(kFirst));
    // Waits out the first showing, so the second logo starts at 3 s.
    game->runAction(act::sequence({act::delay(kFirst.length()), appearAndGo(kSecond)}));

    // The loading is spread over the background's fades, so that no frame takes long.
    runInBackground(removeCache_thread);
    layout->find("BackGround")
        ->runAction(act::sequence({
            // These fades and holds use the same times as the logos; changing them here alone
            // would put the backdrop out of step.
            act::fadeIn(kFirst.fadeIn),
            act::call([] { XmlText::getInstance()->loadXmlTextFile(); }),
            act::delay(kFirst.hold),
            loadSheet("Image/Public.plist"),
            act::fadeOut(kFirst.fadeOut),
            loadSheet("Image/GameScene1.plist"),
            act::fadeIn(kSecond.fadeIn),
            loadSheet("Image/LoginScene.plist"),
            act::delay(kSecond.hold),
            loadSheet("Image/LoadingScene.plist"),
            act::fadeOut(kSecond.fadeOut),
            act::call([company, game] {
                company->setVisible(false);
                game->setVisible(false);
                chooseLogin();
            }),
        }));
}

void LogoScene::onExit() {
    // The nodes that show the logos go before their pictures are dropped.
    removeAllChildren();
    removeLogoimage_thread();
}

// Runs off the main thread, so it must leave the scene's nodes alone.
void LogoScene::removeCache_thread() {
    caches::clear(caches::kVoices);
}

void LogoScene::removeLogoimage_thread() {
    for (const char* file : {"Background/Logo_BackGround.png", "Default/Logo_Company.png",
                             "Default/Logo_Game.png", "Default/Logo_Game_bink.png"}) {
        textures::remove(file);
    }
}

void LogoScene::chooseLogin() {
    const engine::SaveData& saved = saveData();
    // Any value other than 1 leads to the login screen.
    if (saved.autoLogin == 1) {
        logIn(LoginKind::Account, saved.account, saved.password);
    } else {
        screens().ChangeSceneById(SceneId::Login);
    }
}
