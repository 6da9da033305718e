// The form in which a guest gives the account an e-mail address and a password.

#include "Classes/Client/LandProtocol.h"
#include "Classes/Client/UserInfo.h"
#include "Classes/Engine/TextSystem/Texts.h"
#include "Classes/Profile/Own/PersonalInfoScene.h"
#include "Classes/Public/Screen/AccountChecks.h"
#include "Classes/Public/Screen/Busy.h"
#include "Classes/Public/Screen/Layouts.h"
#include "Classes/Public/Screen/PopupMotion.h"
#include "Classes/Public/Tips/TipsBox.h"
#include "Platform/Actions/Actions.h"
#include "Platform/Base/Log.h"
#include "Platform/Scene/Stage.h"
#include "Platform/Widgets/Button.h"

using namespace platform;

namespace {

constexpr const char* kFormName = "registerUI";
constexpr const char* kMaskName = "masklayer";
// The mask lies below the form, so that it covers the page but not the fields.
constexpr int kMaskZ = 1;
constexpr int kFormZ = 3;
// Marks the closing motion of the form, so that popBindIdUI() can tell a form that is already
// closing.
constexpr int kClosingTag = 1;
constexpr float kMaskLingerTime = 0.2f;

constexpr const char* kAddressField = "register_tf_account";
constexpr const char* kPasswordField = "register_tf_pwd";
constexpr const char* kConfirmationField = "register_tf_surePwd";

// Fades the mask out and removes it, but only hides the form, which popBindIdUI() shows again
// later. The mask may be null.
void closeForm(Node* form, Node* mask) {
    if (mask) {
        mask->stopAllActions();
        mask->runAction(
            act::sequence({act::fadeOut(kGrowTime), act::delay(kMaskLingerTime), act::removeSelf()}));
    }
    // Runs when the form has shrunk and is hidden. It asks for the state of the account at that
    // moment, so a form closed without a binding ends silently.
    const auto announce = [] {
        if (UserInfo::getInstance()->getIsBind())
            TipsBox::CallTips(TipsBoxType::Ok, "", "STR_LOGIN_REGISTER_SUCCESS");
    };
    form->stopAllActions();
    form->runAction(act::sequence({shrinkTo(visibleSize().center()), act::hide(), act::call(announce)}),
                    kClosingTag);
}

}  // namespace

// The form, with what was typed, is kept for the rest of the visit.
void PersonalInfoScene::popBindIdUI(bool show) {
    Node* form = visit_.topBar->childByName(kFormName);
    if (!show) {
        // A second close during the motion is dropped; otherwise it would restart the shrinking
        // and the mask's fade.
        if (form && !form->hasAction(kClosingTag)) closeForm(form, visit_.topBar->childByName(kMaskName));
        return;
    }
    if (!form) form = addBindForm();
    if (!form) return;

    // Each opening makes a new mask, since closing removes the old one. The visibility test
    // ignores a touch on a mask that outlasts its form.
    const auto mask = MaskTouchLayer::create(0, [this, form](bool) {
        if (form->isVisible()) popBindIdUI(false);
    });
    mask->setChosenNode(form->find("tips_xxk"));
    mask->runAction(act::fadeTo(kGrowTime, MaskTouchLayer::kPopupAlpha));
    visit_.topBar->addChild(mask, kMaskZ, kMaskName);

    form->setVisible(true);
    form->runAction(growFrom(form, visibleSize().center()));
}

// Runs when the top bar has no form yet, so the button and the fields are wired once. Returns null
// if the layout cannot be loaded, and then nothing opens.
Node* PersonalInfoScene::addBindForm() {
    Node* form = addScreenLayout(visit_.topBar, "UI/LoginScene/LoginLayer_register.csb", kFormZ, kFormName);
    if (!form) return nullptr;

    auto* confirm = form->find<Button>("register_bt_register");
    confirm->setTitle(textOf("STR_LOGIN_ACCOUNTLOGIN_REGISTER"));
    wireMainButton(confirm, [this] { playerRegister(); });
    for (const char* name : {kAddressField, kPasswordField, kConfirmationField}) {
        form->find<TextField>(name)->onEvent(textFieldListenter);
    }
    return form;
}

void PersonalInfoScene::playerRegister() {
    if (isBusy(this)) return;  // the form lies above the shield
    const auto typed = [this](const char* field) { return visit_.topBar->find<TextField>(field)->text(); };
    const std::string address = typed(kAddressField);
    const std::string password = typed(kPasswordField);
    // The first fault found is shown in a box and nothing is sent; the form stays open with its
    // text.
    if (const auto fault = registrationFault(address, password, typed(kConfirmationField)))
        return showFormBox(this, *fault);
    addLoadingRound();
    LandProtocol::getInstance()->sendBindingID(address, password);
}

// Closes the form after a refusal too. The bound state is read here for the button and again at
// the end of the closing motion for the message, so UserInfo must be up to date before this call.
void PersonalInfoScene::onAccountBound(bool succeeded) {
    log("PersonalInfoScene: binding %s", succeeded ? "succeeded" : "was refused");
    popBindIdUI(false);
    if (UserInfo::getInstance()->getIsBind()) visit_.tabs[kInfo]->find("bt_binding")->setVisible(false);
}
