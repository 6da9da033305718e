/*
 * Opens a modal box on the running screen, fills it from the layout of its type, and closes it
 * with a delayed action. init() stores what the box is to show; onEnter() builds the mask and the
 * face, and onExit() drops them, so an open box can leave and come back with its screen. A pressed
 * button leads through onButton() to close(), which shrinks the face before it runs the action.
 * The start point, mask opacity and goods are read on entering, so they have to be set before
 * that.
 */
#include "Classes/Public/Tips/TipsBox.h"

#include <algorithm>

#include "Classes/Engine/SceneSystem/SceneSystem.h"
#include "Classes/Engine/SoundSystem/SoundSystem.h"
#include "Classes/Engine/TextSystem/Texts.h"
#include "Classes/Public/Screen/Busy.h"
#include "Classes/Public/Screen/Buttons.h"
#include "Classes/Public/Screen/Layouts.h"
#include "Classes/Public/Screen/PopupMotion.h"
#include "Platform/Actions/Actions.h"
#include "Platform/Base/Log.h"
#include "Platform/Render/Sprite.h"
#include "Platform/Scene/Stage.h"

using namespace platform;

namespace {

constexpr const char* kMaskName = "MaskTouchLayer";
constexpr const char* kFaceName = "fendaLayer";
constexpr float kPauseAfterClosing = 0.1f;

enum class Answer { Yes, No, None };

struct FaceButton {
    const char* name;
    const char* titleKey;
    Answer answer;
};

// What sets one type of box apart: its layout, the widget that takes the text, and its buttons. A
// button without a title key keeps the title of the layout.
struct Face {
    const char* layout;
    const char* textWidget;
    std::vector<FaceButton> buttons;
};

// By TipsBoxType.
const Face kFaces[] = {
    {"UI/TipsBox/Tips_twoButtonTipLayer.csb",
     "showText",
     {{"bt_no", "STR_BUTTON_NO", Answer::No}, {"bt_yes", "STR_BUTTON_YES", Answer::Yes}}},
    {"UI/TipsBox/Tips_oneButtonTipLayer.csb", "tipText", {{"bt_ok", "STR_BUTTON_OK", Answer::Yes}}},
    {"UI/TipsBox/Tips_introduceTipLayer.csb", "goodsIntroduce", {{"bt_close", nullptr, Answer::None}}},
    {"UI/TipsBox/Tips_topScrollLayer.csb", "showText", {}},
};

class Presenter final : public TipsPresenter {
    void CallTips(TipsBoxType type, const std::string& text, const std::string& key, Action yes,
                  Action no) override {
        TipsBox::CallTips(type, text, key, std::move(yes), std::move(no));
    }
    void CallTipsTop(const TipsBoxTopInfo& info, ToastHandler handler) override {
        TipsBox::CallTipsTop(info.type, info, std::move(handler));
    }
};

}  // namespace

std::string validityText(const Goods& item) {
    constexpr long kHour = 60, kDay = 24 * kHour;  // minutes
    // Days are rounded up: 1500 minutes give (1500 + 1439) / 1440 = 2 days. Exactly 1440 minutes
    // are not more than a day and come out as 24 hours.
    if (item.time > kDay)
        return format("%ld%s", (item.time + kDay - 1) / kDay,
                      textOf("STR_INFORMATION_ITEMLIST_TIME").c_str());
    // Hours are rounded down but never below 1: 150 minutes give 2, and 30 minutes give 1. A time
    // of 0 means that the count is shown instead.
    if (item.time != 0)
        return format("%ld%s", std::max(item.time / kHour, 1L),
                      textOf("STR_INFORMATION_ITEMLIST_TIME_HOUR").c_str());
    return item.qty >= 0 ? std::to_string(item.qty) : "";
}

void TipsBox::becomePresenter() {
    // Static, so that the presenter lives on after this call.
    static Presenter presenter;
    setTipsPresenter(presenter);
}

void TipsBox::CallTips(TipsBoxType type, const std::string& text, const std::string& textKey, Action yes,
                       Action no, bool pressSound) {
    Node* layer = screens().GetRunSceneLayerByID();
    // The tag marks a box as open. A closing box keeps its tag until it is removed, so it still
    // blocks a new one. The layer is tested before it is asked for the child.
    if (isRunningScreen(SceneId::Splash) || !layer || isToast(type) || layer->childByTag(kTipsBoxTag)) return;
    const auto box = create(type, text, textKey, std::move(yes), std::move(no));
    box->pressSound_ = pressSound;
    // Has to come before addChild(), since onEnter() lets the face grow from this point.
    box->setActionStartPostion(visibleSize().center());
    layer->addChild(box, kTipsBoxTag, kTipsBoxTag);
    hideBusy(layer);
    if (Node* popup = layer->childByTag(kMainLayerTag)) popup->removeChildByName(kSpinnerName);
}

Ref<TipsBox> TipsBox::create(TipsBoxType type, std::string text, std::string textKey, Action yes, Action no) {
    return makeAndInit<TipsBox>(type, std::move(text), std::move(textKey), std::move(yes), std::move(no));
}

bool TipsBox::init(TipsBoxType type, std::string text, std::string textKey, Action yes, Action no) {
    setCascadeOpacity(true);
    type_ = type;
    text_ = std::move(text);
    textKey_ = std::move(textKey);
    yes_ = std::move(yes);
    no_ = std::move(no);
    return true;
}

void TipsBox::setGoodsInfo(const Goods& goods) {
    // The type has to be right by now: goods given to a box of another type are dropped.
    if (type_ == TipsBoxType::GoodsIntroduction) goods_ = goods;
}

void TipsBox::onEnter() {
    if (isToast(type_)) return;
    if (!shielded_) {
        // The mask has no callback, so a touch beside the box is swallowed without closing it. It
        // starts at opacity 0 and darkens to maskOpacity_.
        const auto mask = MaskTouchLayer::create(0, {});
        addChild(mask, 0, kMaskName);
        mask->runAction(act::fadeTo(kGrowTime, maskOpacity_));
    }
    buildFace();
    // Replaces a start point set by the caller, and close() later shrinks towards the centre as
    // well.
    if (shielded_) startPoint_ = visibleSize().center();
    if (Node* face = childByName(kFaceName)) face->runAction(growFrom(face, startPoint_));
}

// A box that is still open comes back with its screen; one that was closing, and a toast, do not.
void TipsBox::onExit() {
    // Each entry builds a new mask and face, so the old ones must go first or they would pile up.
    removeAllChildren();
    if (closing_ || isToast(type_)) removeFromParent();
}

void TipsBox::buildFace() {
    // The type is the index into kFaces, so the table has to keep the order of the enum.
    const Face& face = kFaces[static_cast<int>(type_)];
    const Node* layout = addScreenLayout(this, face.layout, 1, kFaceName);
    Node* frame = layout ? layout->find("tips_xxk") : nullptr;
    if (!frame) return;
    frame->setVisible(true);
    if (Node* banner = layout->find("TipBg")) banner->setVisible(false);  // the toasts share a layout

    for (const auto& [name, titleKey, answer] : face.buttons) {
        auto* button = frame->find<Button>(name);
        if (!button) return;
        // Answer::None gives an empty action: the button closes the box and nothing else follows.
        // It still counts as declining, like No.
        const Action action = answer == Answer::Yes ? yes_ : answer == Answer::No ? no_ : nullptr;
        button->onTouch([this, action, declines = answer != Answer::Yes](Widget* sender, TouchPhase phase) {
            onButton(sender, phase, action, declines);
        });
        if (!titleKey) continue;
        button->setTitle(textOf(titleKey));
        useRectPressEffect(button);
    }
    // With neither a text nor a key, the caption of the layout stays.
    if (!text_.empty() || !textKey_.empty())
        setCaption(frame, face.textWidget, text_.empty() ? textOf(textKey_) : text_);
    if (goods_) showGoods(frame);
}

void TipsBox::showGoods(Node* frame) const {
    const std::string picture = format("ItemIcon/item_%d.png", goods_->id);
    if (const Node* place = frame->find("nodeIcon"); place && Picture::exists(picture)) {
        const auto icon = Sprite::create(picture);
        icon->setPosition(place->position());
        frame->addChild(icon);
    }
    setCaption(frame, "txtCnt", validityText(*goods_));
    // validityText() is empty for an item with no time and a count below 0; the widget is then
    // hidden.
    if (Node* count = frame->find("txtCnt")) count->setVisible(!count->shownText().empty());
}

void TipsBox::onButton(Widget* button, TouchPhase phase, const Action& action, bool declines) {
    const bool began = phase == TouchPhase::Began;
    // The test depends on the phase: at Began the switch goes off for a declining button, in later
    // phases for a box with pressSound_ off.
    if (began ? declines : !pressSound_) button->setEfectSwitch(false);
    if (began && declines) playSound(kCloseSound);
    if (began) close(action);
}

void TipsBox::close(Action action) {
    Node* face = childByName(kFaceName);
    // The exchange lets just the first call through, so a second press during the shrinking cannot
    // run another action.
    if (!face || std::exchange(closing_, true)) return;
    if (Node* mask = childByName(kMaskName)) {
        // Ends a fade-in that may still be running and would work against the fade-out.
        mask->stopAllActions();
        mask->runAction(act::fadeOut(kGrowTime));
    }
    face->stopAllActions();
    // The box is hidden before the action runs, and removed last because the removal may destroy
    // it.
    face->runAction(act::sequence({shrinkTo(startPoint_), act::after(kPauseAfterClosing, [this, action] {
                                       setVisible(false);
                                       if (action) action();
                                       removeFromParent();
                                   })}));
}
