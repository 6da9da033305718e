/*
 * Lets the player type a question and sends it to customer service. A loading sign marks the wait;
 * it comes off through HandleMsg or directly by the screen that holds this box, which also closes
 * the box after a success.
 */
#include "Classes/Shop/Support/BugInputLayer.h"

#include "Classes/Client/ClientProtocol.h"
#include "Classes/Engine/SceneSystem/SceneSystem.h"
#include "Classes/Engine/Tools/localTools.h"
#include "Classes/Public/Tips/TipsBox.h"
#include "Classes/Shop/Support/RedPress.h"
#include "Platform/Widgets/Button.h"

using namespace platform;

Ref<Scene> BugInputLayer::createScene() {
    return makeScreen<BugInputLayer>();
}

bool BugInputLayer::init() {
    if (!initWithCSBFile("UI/BugReport/bugInputLayer.csb") || !root()) return false;
    initUI();
    return true;
}

void BugInputLayer::initUI() {
    find<Widget>("Panel_mask")->onTap([this] { Close(); });
    auto* send = find<Button>("Button_commit");
    useRedPressEffect(send);
    send->onTap([this] {
        addLoadingRound();
        ClientProtocol::getInstance()->req_customer_report(find<TextField>("TextField_1")->text());
    });
}

// The message is not read: BugReportLayer passes on errors only and handles the result of a sent
// question itself.
bool BugInputLayer::HandleMsg(const localMessage&) {
    removeLoadingRound();
    return true;
}

void BugInputLayer::callBackTextfieldLisenter(TextField* field, TextField::Event event) {
    // Checked when the keyboard closes, not at each key, and the text is left as typed.
    if (event == TextField::Event::KeyboardClosed && !localTools::isNumberAndLetter(field->text())) {
        TipsBox::CallTips(TipsBoxType::Ok, "", "STR_PERSONAL_NAME_ILLEGAL");
    }
}
