#include "Classes/Lobby/Login/UserAgreeLayer.h"

#include "Classes/Engine/ConfigSystem/DBSystem.h"
#include "Classes/Engine/SceneSystem/SceneSystem.h"
#include "Classes/Engine/TextSystem/Texts.h"
#include "Classes/Engine/TextSystem/XmlText.h"
#include "Classes/Public/Screen/Buttons.h"
#include "Classes/Public/Screen/CloseButton.h"
#include "Classes/Public/Screen/Layouts.h"
#include "Classes/Public/Screen/PopupMotion.h"
#include "Platform/Widgets/Button.h"
#include "Platform/Widgets/ScrollView.h"
#include "Platform/Widgets/Text.h"

using namespace platform;

namespace {

constexpr const char* kTermsFile = "Data/userAgreeTxt.xml";
constexpr const char* kTermsViewName = "agreeContent";
constexpr int kPopupZ = 100;
constexpr Vec2 kTermsMargin{15, 10};

Ref<Label> makeTermsPart(const char* key, float width) {
    const auto label = Label::create(XmlText::getInstance()->GetXMLString(kTermsFile, key),
                                     {.size = 20, .box = {width, 0}, .lineHeight = 28});
    label->setAnchor(kAnchorTop);
    return label;
}

}  // namespace

void UserAgreeLayer::callShowLayer(Continuation continuation) {
    Node* screen = screens().GetRunSceneLayerByID();
    if (!screen) return;
    Ref<UserAgreeLayer> popup = screen->childByTag<UserAgreeLayer>(kTag);
    if (popup) {
        popup->showLayer();
    } else {
        popup = create();
        if (!popup) return;
        screen->addChild(popup, kPopupZ, kTag);
    }
    popup->setfun(std::move(continuation));
}

bool UserAgreeLayer::init() {
    layoutRoot_ = addScreenLayout(this, "UI/UserAgreementLayer/UserAgreementLayer.csb");
    if (!layoutRoot_) return false;
    layoutRoot_->setVisible(false);
    find<Text>("txt_title")->setText(textOf("STR_LOGIN_TERMSOFSERVICE"));

    wireCloseButton(find<Button>("Bt_Cancel"), [this] { bt_lisenter(false); });
    auto* agree = find<Button>("Bt_confirm");
    agree->setTitle(textOf("STR_BUTTON_AGREE"));
    agree->onTap([this] { bt_lisenter(true); });
    useRectPressEffect(agree);
    return true;
}

void UserAgreeLayer::onEnter() {
    XmlText::getInstance()->loadXmlFile(kTermsFile);
}

void UserAgreeLayer::onExit() {
    XmlText::getInstance()->releaseFile(kTermsFile);
}

void UserAgreeLayer::showLayer() {
    auto* panel = find<Widget>("panel");
    springOpen(panel, find("Tips_db"), [this, panel] {
        panel->setEnabled(true);
        shown_ = true;
    });
    layoutRoot_->setVisible(true);
    upDateTxt1();
}

void UserAgreeLayer::hideLayer() {
    auto* panel = find<Widget>("panel");
    springClose(panel, find("Tips_db"), [this, panel] {
        layoutRoot_->setVisible(false);
        panel->setEnabled(false);
        if (continuation_) continuation_(false);
    });
    shown_ = false;
}

void UserAgreeLayer::bt_lisenter(bool agreed) {
    if (!agreed) continuation_ = nullptr;
    saveData().agreement = agreed;
    hideLayer();
}

void UserAgreeLayer::upDateTxt1() {
    Node* frame = find("AgreeTxtBg");
    if (auto* view = frame->childByName<ScrollView>(kTermsViewName)) return view->jumpToStart();

    const auto view = make<ScrollView>();
    view->setSize(frame->size() - Size{kTermsMargin.x, kTermsMargin.y} * 2);
    view->setPosition(kTermsMargin);
    frame->addChild(view, 0, kTermsViewName);

    const float width = view->size().width;
    const auto first = makeTermsPart("STR_SERVICE_1", width);
    const auto second = makeTermsPart("STR_SERVICE_2", width);
    view->setInnerSize({width, first->size().height + second->size().height});
    first->setPosition({width / 2, view->innerSize().height});
    second->setPosition({width / 2, second->size().height});
    view->addChild(first);
    view->addChild(second);
}
