#pragma once

#include <optional>

#include "Classes/Client/Records/Goods.h"
#include "Classes/Engine/Tips.h"
#include "Classes/Public/Tips/MaskTouchLayer.h"

namespace platform {
class Widget;
}

// Every message to the player: a modal box, or a toast that slides down from the top edge.
class TipsBox : public platform::Layer {
public:
    using Action = TipsPresenter::Action;
    using ToastHandler = TipsPresenter::ToastHandler;

    // Lets the code below the toolkit open boxes and toasts through tips().
    static void becomePresenter();

    // ---- Boxes
    // A box starts to close when a button is touched, and runs its action 0.35 s later. It shows the text, or
    // else that of the key.

    // Opens one on the running screen and ends that screen's busy state. Dropped while another is open, also
    // from inside that one's action.
    static void CallTips(TipsBoxType type, const std::string& text, const std::string& textKey,
                         Action yes = {}, Action no = {}, bool pressSound = true);

    // For a caller that adjusts the box and adds it itself.
    static platform::Ref<TipsBox> create(TipsBoxType type, std::string text, std::string textKey,
                                         Action yes = {}, Action no = {});
    bool init(TipsBoxType type, std::string text, std::string textKey, Action yes, Action no);
    void setActionStartPostion(platform::Vec2 point) { startPoint_ = point; }
    void setFadeToOpacity(int opacity) { maskOpacity_ = opacity; }
    void setGoodsInfo(const Goods& goods);
    void setIsShieldTouch(bool shielded) { shielded_ = shielded; }  // no mask, and it grows from its centre
    void touchScreen(bool) { close({}); }                           // closes without an action

    TipsBoxType getm_type() const { return type_; }
    void setm_type(TipsBoxType type) { type_ = type; }

    // ---- Toasts

    // On the layer, or else on the running screen; it replaces the toast that is there.
    static void CallTipsTop(TipsBoxType type, const std::string& text, Node* layer = nullptr);
    static void CallTipsTop(TipsBoxType type, const TipsBoxTopInfo& info, ToastHandler handler,
                            Node* layer = nullptr);

    static platform::Ref<TipsBox> createTopTips(const TipsBoxTopInfo& info, ToastHandler handler = {});
    bool initTopTips(const TipsBoxTopInfo& info, ToastHandler handler);
    void ShowTipsTop(const TipsBoxTopInfo& info);
    void HideTipsTop();

private:
    static bool isToast(TipsBoxType type) {
        return type == TipsBoxType::ScrollingToast || type == TipsBoxType::TimedToast;
    }

    void onEnter() override;
    void onExit() override;

    void buildFace();
    void showGoods(Node* frame) const;
    void onButton(platform::Widget* button, platform::TouchPhase phase, const Action& action, bool declines);
    void close(Action action);

    void scrollText(const std::string& text, Node* panel);
    void showTimedText(const std::string& text, Node* panel);

    TipsBoxType type_ = TipsBoxType::Ok;
    std::string text_;
    std::string textKey_;
    Action yes_;
    Action no_;
    std::optional<Goods> goods_;
    platform::Vec2 startPoint_;
    int maskOpacity_ = MaskTouchLayer::kPopupAlpha;
    bool shielded_ = false;
    bool pressSound_ = true;
    bool closing_ = false;

    platform::Ref<Node> banner_;
    platform::Vec2 restPosition_;
    bool showing_ = false;
    bool moving_ = false;
};

// What is left of an item: days, hours or the count. Empty for a count below 0.
std::string validityText(const Goods& item);
