#pragma once

#include "Classes/Public/Layers/CFLayer.h"
#include "Platform/Render/Sprite.h"
#include "Platform/Widgets/Button.h"
#include "Platform/Widgets/CheckBox.h"

// A CFLayer that loads a layout and wires its buttons and check boxes to handlers that subclasses override.
class StudioLayer : public CFLayer {
public:
    using ButtonHandler = platform::Widget::TouchHandler;
    using CheckBoxHandler = platform::CheckBox::ChangeHandler;

    static platform::Ref<StudioLayer> create() { return platform::makeAndInit<StudioLayer>(); }
    static platform::Ref<StudioLayer> create(const std::string& file);
    static platform::Ref<StudioLayer> createWithCSB(const std::string& file);

    // Both give true also when the file is missing, so test root(). The first neither sizes nor wires the
    // layout.
    bool initWithFile(const std::string& file);
    bool initWithCSBFile(const std::string& file);
    Node* root() const { return root_; }

    void setBackground(const std::string& picture);

    // Without a handler these install onClick() and onCBClick().
    void setClickForBtns(Node* node, const ButtonHandler& handler = {});         // the node and its children
    void setClickForCheckBoxs(Node* node, const CheckBoxHandler& handler = {});  // at any depth
    static void setBtnClickCall(Node* node, const ButtonHandler& handler);       // the children
    // The button grows and darkens while it is pressed.
    static void AddBtnClickedAction(platform::Widget* button, ButtonHandler handler);

    // These do nothing: the widgets play their own press sounds.
    void playEffectByNode(Node*) {}
    void setMusicClick(const std::string& /*sound*/, const std::string& /*secondSound*/ = {}) {}

protected:
    virtual void onClick(platform::Widget* sender, platform::TouchPhase phase) {
        onButtonClick(sender, phase);
    }
    virtual void onCBClick(platform::CheckBox* sender, bool selected) { onCheckBoxClick(sender, selected); }
    virtual void onButtonClick(platform::Widget* sender, platform::TouchPhase phase);
    virtual void onCheckBoxClick(platform::CheckBox* sender, bool selected);

private:
    bool initWithRoot(Node* root);

    platform::Ref<Node> root_;
    platform::Ref<platform::Sprite> background_;
};
