#pragma once

#include <optional>

#include "Classes/Public/RichText/LinkLable.h"
#include "Classes/Public/RichText/RichItem.h"
#include "Platform/Widgets/ScrollView.h"

enum class RichTextEventType { Click };

// A vertically scrolling text of coloured runs, pictures and other nodes. While disabled it draws nothing.
class RichTextUI : public platform::ScrollView, private LableDelegate {
public:
    using ItemCallback = std::function<void(RichItem* item, RichTextEventType event)>;

    static platform::Ref<RichTextUI> create() { return platform::make<RichTextUI>(); }
    std::string getDescription() const { return "RichTextUI"; }

    void insertElement(RichItem* item);
    void insertNewLine() { insertElement(RichItemNewLine::create(RichItem::kAlwaysShown)); }
    void clearAll();

    // Shows only the items of that tag and those that are always shown; RichItem::kAlwaysShown shows all.
    void showItemByTag(int tag);
    // Every layout ends with the last text of that tag at the top of the view; without a tag, at the start.
    void setScrollToTag(std::optional<int> tag);

    // Lays the items out if they have changed. Drawing calls it.
    void formatText();

    // Both hear of clicks on underlined texts. The target must outlive the widget.
    void addEventListener(ItemCallback callback) { callback_ = std::move(callback); }
    template <class Target>
    void addEventListenerRichText(Target* target, void (Target::*handler)(RichTextUI*, RichTextEventType)) {
        handler_ = [this, target, handler] { (target->*handler)(this, RichTextEventType::Click); };
    }
    const std::string& lastClickedContext() const { return clickedContext_; }

private:
    using Line = std::vector<platform::Ref<Node>>;

    void changeLine();
    void handleItem(RichItem& item);
    void handleTextRenderer(RichItemText& item);
    void handleCustomRenderer(Node* node);
    platform::Ref<LinkLable> createLable(RichItemText& item, std::string_view text);
    std::vector<float> lineHeights() const;
    std::optional<float> formarRenderers();  // gives the height of the place to scroll to

    void labelClicked(LinkLable* label) override;
    void labelMoved(const platform::Touch& touch) override;
    void drawTree(platform::Renderer& renderer, const platform::DrawState& state) override;

    std::vector<platform::Ref<RichItem>> items_;
    std::vector<Line> lines_;
    float remainingWidth_ = 0;  // of the last line
    bool dirty_ = true;
    int shownTag_ = RichItem::kAlwaysShown;
    std::optional<int> scrollToTag_;

    std::function<void()> handler_;
    ItemCallback callback_;
    bool clickEnabled_ = true;  // off from a drag until its release
    std::string clickedContext_;
};
