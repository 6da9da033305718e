/*
 * Loads a layout, hangs it in the UI layer and connects its buttons and check boxes to handlers.
 * Both ways of loading meet in initWithRoot, but only initWithCSBFile goes on to wire the widgets.
 * By default a touch runs through onClick to onButtonClick and a change through onCBClick to
 * onCheckBoxClick, so a subclass may step in at either stage; the last stage just logs.
 */
#include "Classes/Public/Layers/StudioLayer.h"

#include "Classes/Public/Screen/Layouts.h"
#include "Platform/Base/Log.h"
#include "Platform/Scene/Stage.h"

using namespace platform;

namespace {

constexpr int kRootZ = 100;
constexpr const char* kUnhandled = "do something here...";

}  // namespace

Ref<StudioLayer> StudioLayer::create(const std::string& file) {
    const auto layer = make<StudioLayer>();
    return layer->initWithFile(file) ? layer : nullptr;
}

Ref<StudioLayer> StudioLayer::createWithCSB(const std::string& file) {
    const auto layer = make<StudioLayer>();
    return layer->initWithCSBFile(file) ? layer : nullptr;
}

bool StudioLayer::initWithRoot(Node* root) {
    CFLayer::init();
    root_ = root;
    // CFLayer::init has to come before this, as it makes the UI layer. A null root leaves a
    // working layer without a layout.
    if (root) addToUILayer(root, kRootZ, 0);
    return true;
}

bool StudioLayer::initWithFile(const std::string& file) {
    return initWithRoot(loadLayout(file));
}

bool StudioLayer::initWithCSBFile(const std::string& file) {
    initWithRoot(loadScreenLayout(file));
    // Both calls accept a null root_. Buttons deeper than the root's children stay unwired, unlike
    // check boxes.
    setClickForBtns(root_);
    setClickForCheckBoxs(root_);
    return true;
}

void StudioLayer::setBackground(const std::string& picture) {
    // The sprite is made and centred at the first call; later calls change its picture alone.
    if (!background_) {
        background_ = make<Sprite>();
        background_->setPosition(Stage::get().frameSize().center());
        addToBgLayer(background_, 0, 0);
    }
    background_->setPicture(picture);
}

void StudioLayer::setClickForBtns(Node* node, const ButtonHandler& handler) {
    // onClick is virtual, so a subclass's override runs. `this` is bound as a plain pointer, which
    // doesn't keep the layer alive for the buttons.
    const ButtonHandler chosen = handler ? handler : std::bind_front(&StudioLayer::onClick, this);
    if (auto* button = dynamic_cast<Button*>(node)) button->onTouch(chosen);
    setBtnClickCall(node, chosen);
}

void StudioLayer::setBtnClickCall(Node* node, const ButtonHandler& handler) {
    if (!node) return;
    for (Node* child : node->children()) {
        if (auto* button = dynamic_cast<Button*>(child)) button->onTouch(handler);
    }
}

void StudioLayer::setClickForCheckBoxs(Node* node, const CheckBoxHandler& handler) {
    if (!node) return;
    if (auto* box = dynamic_cast<CheckBox*>(node))
        box->onChange(handler ? handler : std::bind_front(&StudioLayer::onCBClick, this));
    // The handler goes down as it came, so an empty one is replaced by onCBClick at each box.
    for (Node* child : node->children()) setClickForCheckBoxs(child, handler);
}

void StudioLayer::AddBtnClickedAction(Widget* button, ButtonHandler handler) {
    button->onTouch([handler = std::move(handler)](Widget* sender, TouchPhase phase) {
        // A move leaves the looks alone but still reaches the handler. Phases other than Began and
        // Moved set scale 1 and white, whatever the button had before.
        if (phase != TouchPhase::Moved) {
            const bool pressed = phase == TouchPhase::Began;
            sender->setScale(pressed ? 1.1f : 1);
            sender->setColor(pressed ? Color{150, 150, 150} : kWhite);
        }
        if (handler) handler(sender, phase);
    });
}

void StudioLayer::onButtonClick(Widget*, TouchPhase) {
    log(kUnhandled);
}

void StudioLayer::onCheckBoxClick(CheckBox*, bool) {
    log(kUnhandled);
}
