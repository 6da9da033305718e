/*
 * Sets up the chat panel, slides its two sides in and out and switches between its tabs. init
 * parks the sides outside, wires the buttons and then has the record and the choices filled.
 * mIsShow holds where the last slide leads and mIsMoveing whether it is still running; together
 * they decide whether ShowLayer, HideLayer and the taps wired by onTapAtRest take effect. The
 * kTabs table ties a tab's button, title and content together, and initButtons, setSelect and
 * highlightSelectedTab walk through it.
 */
#include "Classes/TableComponents/Chat/SnsLayer.h"

#include <array>

#include "Classes/Engine/TextSystem/Texts.h"
#include "Classes/Engine/TextSystem/XmlText.h"
#include "Classes/Public/Screen/Buttons.h"
#include "Classes/Public/Screen/Layouts.h"
#include "Classes/Public/Screen/Lists.h"
#include "Classes/TableComponents/Chat/QuickChat.h"
#include "Platform/Actions/Actions.h"
#include "Platform/Widgets/Button.h"
#include "Platform/Widgets/Text.h"
#include "Platform/Widgets/TextField.h"

using namespace platform;

namespace {

constexpr float kSlideTime = 0.3f;  // seconds
constexpr float kToTheLeft = -1;
constexpr float kToTheRight = 1;

// How much of a row must be hidden before an arrow points to it.
constexpr float kArrowShareAtRest = 1.0f / 2;
constexpr float kArrowShareScrolling = 1.0f / 3;

struct TabDescription {
    SnsLayer::Tab tag;
    const char* button;
    const char* icon;
    const char* titleKey;
    const char* content;
    const char* emptyKey;
};

// The expressions need no emptyKey, since setSelect reads it just for contents that are a
// ListView.
constexpr std::array kTabs{
    TabDescription{SnsLayer::kExpressionTab, "Exp", "Png/SnsLayer/SnsLayer_Exp3.png",
                   "STR_CHAT_EXPRESSION_TITLE", "ExpPanel", nullptr},
    TabDescription{SnsLayer::kPhraseTab, "QW", "Png/SnsLayer/SnsLayer_QW3.png", "STR_CHAT_QUICKWORDS_TITLE",
                   "QWListView", "STR_TABLEBOARD_CHAT_NOQUICKTEXT"},
    TabDescription{SnsLayer::kVoiceTab, "QV", "Png/SnsLayer/SnsLayer_QV3.png", "STR_CHAT_QUICKVOICES_TITLE",
                   "QVListView", "STR_TABLEBOARD_CAHT_NOQUICKVOICE"},
};

}  // namespace

bool SnsLayer::init() {
    const auto layout = loadScreenLayout("UI/GameScene/SnsLayer.csb");
    if (!layout) return false;
    setCascadeOpacity(true);
    addChild(layout, 0, 0);

    shade_ = layout->childByName<Widget>("colorBg");
    shade_->setOpacity(0);
    shade_->setEnabled(false);
    record_ = parkOutside(layout->childByName<Widget>("ShowMsgPanel"), kToTheLeft);
    selection_ = parkOutside(layout->childByName<Widget>("ShowSelectPanel"), kToTheRight);
    initButtons();

    input_ = selection_.widget->find<TextField>("InputBg/Input");
    input_->setTouchArea(input_->parent()->size());
    input_->setPlaceholder(textOf("STR_CHAT_INPUT_DEFAULT"));
    input_->setMaxLength(kLongestChatText);

    // initQW and initQV read from this store, so it is loaded before them. setSelect comes after
    // them because it counts the entries they added.
    XmlText::getInstance()->loadXmlFileFromWriteDir(quick_chat::kStore);
    initEXP();
    initQW();
    initQV();
    initMsg();
    setSelect(kExpressionTab);
    return true;
}

// Home is where the layout put the widget, away is one widget width to the side. A panel 300 wide
// at x 150 with direction -1 is parked at x -150.
SnsLayer::SidePanel SnsLayer::parkOutside(Widget* widget, float direction) {
    const SidePanel panel{widget, widget->position(),
                          widget->position() + Vec2{direction * widget->size().width, 0}};
    widget->setPosition(panel.away);
    widget->setVisible(false);
    return panel;
}

void SnsLayer::initButtons() {
    const auto wire = [this](const SidePanel& panel, const char* name, const char* icon,
                             std::function<void()> handler) {
        auto* button = panel.widget->childByName<Button>(name);
        useRoundPressEffect(button, icon);
        onTapAtRest(button, std::move(handler));
        return button;
    };
    wire(record_, "Close", "Public/Public_BackR.png", [this] { HideLayer(); });
    wire(selection_, "Enter", "Png/SnsLayer/SnsLayer_Enter02.png", [this] { B_Enter(); });
    for (const TabDescription& tab : kTabs) {
        // The handler may keep a reference to the tab because kTabs has static storage.
        wire(selection_, tab.button, tab.icon, [this, &tab] { setSelect(tab.tag); })->setTag(tab.tag);
    }
    onTapAtRest(shade_, [this] { HideLayer(); });
}

void SnsLayer::onTapAtRest(Widget* widget, std::function<void()> handler) {
    widget->onTap([this, handler = std::move(handler)] {
        // The flag is read when the tap arrives, not when the handler is wired, so a tap during a
        // slide does no more than restore the highlight.
        if (!mIsMoveing) handler();
        highlightSelectedTab();  // a tap takes the highlight off its button
    });
}

// For a text that is taller than the list's row was designed for.
void SnsLayer::growEntry(Node& entry, float extra) {
    // Children move up by half of the growth. In a row that grows from 40 to 60, a child at y 20
    // goes to 30, which is the middle again.
    entry.setSize({entry.size().width, entry.size().height + extra});
    for (Node* child : entry.children()) child->setPosition(child->position() + Vec2{0, extra / 2});
}

void SnsLayer::onExit() {
    removeAllChildren();
}

// ---- Sliding

void SnsLayer::ShowLayer() {
    if (mIsShow || mIsMoveing) return;
    // Set before the slide, because the callback at the end of slideTo reads it to decide whether
    // the panels stay visible.
    mIsShow = true;
    shade_->setEnabled(true);
    shade_->runAction(act::fadeIn(kSlideTime));
    slideTo(&SidePanel::home);
    // finishEntry does not scroll while the panel is hidden, so the record is brought to its
    // newest message here.
    messages_->jumpToEnd();
}

void SnsLayer::HideLayer() {
    if (!mIsShow || mIsMoveing) return;
    mIsShow = false;
    shade_->runAction(act::fadeOut(kSlideTime));
    slideTo(&SidePanel::away);
    // Typed text that was not sent is lost here. A sender has to copy the text out before it hides
    // the panel, as B_Enter does.
    input_->setText("");
    input_->closeKeyboard();
}

// The pointer to member picks the home or the away position of each side. The panels are visible
// during a slide in either direction and are hidden, if at all, when it ends. Until then the shade
// also stays enabled on the way out.
void SnsLayer::slideTo(Vec2 SidePanel::*place) {
    mIsMoveing = true;
    for (const SidePanel& panel : {record_, selection_}) {
        panel.widget->setVisible(true);
        panel.widget->runAction(act::eased(ease::sineOut, act::moveTo(kSlideTime, panel.*place)));
    }
    runAction(act::after(kSlideTime, [this] {
        mIsMoveing = false;
        shade_->setEnabled(mIsShow);
        for (const SidePanel& panel : {record_, selection_}) panel.widget->setVisible(mIsShow);
    }));
}

// ---- Tabs

void SnsLayer::setSelect(int tag) {
    const Node& panel = *selection_.widget;
    // The note and the arrows are shared by the tabs. They are cleared first because the
    // expression tab never sets them and would otherwise keep those of the tab before it.
    for (const char* name : {"NoInfo", "Up", "Down"}) panel.childByName(name)->setVisible(false);
    selectedTab_ = tag;
    highlightSelectedTab();

    for (const TabDescription& tab : kTabs) {
        panel.childByName(tab.content)->setVisible(tab.tag == tag);
        if (tab.tag != tag) continue;
        panel.find<Text>("TitleBg/Title")->setText(textOf(tab.titleKey));
        if (const auto* list = panel.childByName<ListView>(tab.content)) {
            showEmptyNote(panel.childByName<Text>("NoInfo"), list->itemCount() == 0, textOf(tab.emptyKey));
            showArrows(list, kArrowShareAtRest);
        }
    }
}

void SnsLayer::highlightSelectedTab() {
    for (const TabDescription& tab : kTabs)
        selection_.widget->childByName<Widget>(tab.button)->setHighlighted(tab.tag == selectedTab_);
}

void SnsLayer::ShowSelectPanel(ListView* list, ScrollEvent event) {
    // A hidden list must not touch the arrows, which belong to the tab in view.
    if (list->contentFits() || !list->isVisible()) return;
    if (event == ScrollEvent::Scrolling) showArrows(list, kArrowShareScrolling);
    if (event == ScrollEvent::InertiaEnded) snapToRows(list, rowStep(list));
}

void SnsLayer::showArrows(const ListView* list, float shareOfRow) {
    // With a row step of 60, an arrow appears once more than 30 points are hidden at rest, or more
    // than 20 during a scroll.
    const float threshold = rowStep(list) * shareOfRow;
    selection_.widget->childByName("Up")->setVisible(list->hiddenAtStart() > threshold);
    selection_.widget->childByName("Down")->setVisible(list->hiddenAtEnd() > threshold);
}
