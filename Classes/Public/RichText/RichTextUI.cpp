/*
 * Lays out a list of items as wrapped lines in a scroll view, and turns taps on underlined texts
 * into callbacks. Changes to the items, the shown tag or the scroll target only set dirty_; the
 * next draw while enabled rebuilds everything once, however many changes came before. formatText
 * first breaks the shown items into lines_, with remainingWidth_ as the room left in the last one.
 * formarRenderers then places the nodes from the top down, which has to come second because the
 * inner height is the sum of all line heights.
 */
#include "Classes/Public/RichText/RichTextUI.h"

#include <algorithm>
#include <numeric>

#include "Platform/Base/Utf8.h"
#include "Platform/Render/Sprite.h"

using namespace platform;

namespace {

constexpr std::size_t kMostLines = 200;
// The third node of row 2 gets the tag 22.
constexpr int kTagsPerLine = 10;  // a node's tag is this times its line, plus its place in the line
constexpr int kContentZ = 1;

// Points
constexpr float kLineGap = 4;
constexpr float kTagGap = 20;
// Counted from the bottom of the inner area, not from the text's own line.
constexpr float kRightAlignedY = 5;

// Only texts know their item.
RichItem* itemOf(Node& node) {
    const auto* item = node.userData<Ref<RichItem>>();
    return item ? item->get() : nullptr;
}

float linkLineDepth(const Node& node) {
    const auto* label = dynamic_cast<const LinkLable*>(&node);
    const Node* line = label ? label->getLinkline() : nullptr;
    return line ? line->size().height - line->position().y : 0;
}

}  // namespace

void RichTextUI::insertElement(RichItem* item) {
    if (item) items_.emplace_back(item);
    dirty_ = true;
}

void RichTextUI::clearAll() {
    items_.clear();
    dirty_ = true;
}

void RichTextUI::showItemByTag(int tag) {
    dirty_ |= std::exchange(shownTag_, tag) != tag;
}

void RichTextUI::setScrollToTag(std::optional<int> tag) {
    dirty_ |= std::exchange(scrollToTag_, tag) != tag;
}

void RichTextUI::drawTree(Renderer& renderer, const DrawState& state) {
    if (!isEnabled()) return;
    formatText();
    ScrollView::drawTree(renderer, state);
}

// ---- Breaking into lines

void RichTextUI::formatText() {
    if (!std::exchange(dirty_, false)) return;
    removeAllChildren();
    lines_.clear();
    // Opens the first line, as the handlers write to lines_.back() without looking.
    changeLine();
    for (RichItem* item : items_) {
        if (shownTag_ == RichItem::kAlwaysShown || item->getTag() == RichItem::kAlwaysShown ||
            item->getTag() == shownTag_)
            handleItem(*item);
    }
    // The target is measured from the bottom of the inner area: in a view 300 tall, a line whose
    // top is at 500 gives an offset of -200.
    if (const auto top = formarRenderers()) {
        jumpTo(size().height - *top);
    } else {
        jumpToStart();
    }
}

void RichTextUI::changeLine() {
    remainingWidth_ = size().width;
    lines_.emplace_back();
}

void RichTextUI::handleItem(RichItem& item) {
    switch (item.kind()) {
        case RichItem::Kind::Text: return handleTextRenderer(static_cast<RichItemText&>(item));
        case RichItem::Kind::NewLine: return changeLine();
        case RichItem::Kind::Image:
            return handleCustomRenderer(Sprite::create(static_cast<RichItemImage&>(item).filePath));
        case RichItem::Kind::Custom: return handleCustomRenderer(static_cast<RichItemCustom&>(item).node);
    }
}

Ref<LinkLable> RichTextUI::createLable(RichItemText& item, std::string_view text) {
    // A text kept whole gets the widget's width as its box and wraps inside it; any other gets 0,
    // so that its label's width is the natural one that handleTextRenderer measures.
    const auto label = LinkLable::create(std::string(text), item.fontName, item.fontSize,
                                         {item.getNoFromatModify() ? size().width : 0, 0});
    if (item.outline.size > 0) {
        label->set(&TextStyle::outlineColor, item.outline.color);
        label->set(&TextStyle::outline, item.outline.size);
    }
    label->enableLinkLine(item.linkLine.color, item.linkLine.size);
    label->setLableDelegate(this);
    label->setColor(item.color());
    label->setOpacity(item.opacity());
    // The label shares ownership of its item, so a click that comes after clearAll but before the
    // next layout still finds it.
    label->setUserData(Ref<RichItem>(&item));
    return label;
}

// Puts as much of the text as fits on the current line and goes on with the rest on a new one,
// measuring by building labels. The last piece leaves its line open for the next item.
void RichTextUI::handleTextRenderer(RichItemText& item) {
    for (std::string_view rest = item.text;; changeLine()) {
        const auto whole = createLable(item, rest);
        const float width = whole->size().width;
        // A text kept whole, or a node wider than the widget, can bring the remaining width below
        // zero.
        const float room = std::max(remainingWidth_, 0.0f);
        const std::size_t length = utf8::length(rest);

        // A fresh line takes at least one character, or the layout would never end.
        const std::size_t least = lines_.back().empty() ? 1 : 0;
        const bool splits = width > room && !item.getNoFromatModify();
        // A first guess in proportion: 20 characters 200 points wide, with room for 90, give 9.
        // The width cannot be zero here, as a split needs it to be greater than the room.
        std::size_t fitting =
            splits ? std::max(static_cast<std::size_t>(length * room / width), least) : length;
        if (fitting >= length) {
            remainingWidth_ -= width;
            lines_.back().emplace_back(whole);
            return;
        }
        // That count assumes letters of one width; what it overrates would be clipped. A line ends between
        // two characters as a reader sees them, and a fresh one takes at least one of them whole.
        const auto start = [&rest, least](std::size_t count) {
            const std::string_view kept = utf8::firstCharactersWhole(rest, count);
            return kept.empty() && least > 0 ? rest.substr(0, utf8::endOfWholeCharacter(rest, 0)) : kept;
        };
        while (fitting > least && createLable(item, start(fitting))->size().width > room) --fitting;
        const std::string_view first = start(fitting);
        // On a line already begun the piece may be empty; the text then moves on unshortened to a
        // fresh line, where at least one character is taken.
        if (!first.empty()) lines_.back().emplace_back(createLable(item, first));
        rest.remove_prefix(first.size());
    }
}

void RichTextUI::handleCustomRenderer(Node* node) {
    if (!node) return;
    // Nodes are not split, so one too wide for the room left starts a new line.
    if (node->size().width > remainingWidth_) changeLine();
    remainingWidth_ -= node->size().width;
    lines_.back().emplace_back(node);
}

// ---- Placing

std::vector<float> RichTextUI::lineHeights() const {
    std::vector<float> heights;
    std::optional<int> previousTag;
    for (const Line& line : lines_) {
        float tallest = 0;
        for (const Node* node : line) tallest = std::max(tallest, node->size().height);
        const RichItem* first = line.empty() ? nullptr : itemOf(*line.front());
        const int tag = first ? first->getTag() : RichItem::kAlwaysShown;
        heights.push_back(tallest + kLineGap + (std::exchange(previousTag, tag) != tag ? kTagGap : 0));
    }
    return heights;
}

std::optional<float> RichTextUI::formarRenderers() {
    // The earliest lines go: of 230, the first 30 are dropped, and a scroll target in them is not
    // found.
    if (lines_.size() > kMostLines) lines_.erase(lines_.begin(), lines_.end() - kMostLines);
    const std::vector<float> heights = lineHeights();
    setInnerSize({size().width, std::accumulate(heights.begin(), heights.end(), 0.0f)});

    std::optional<float> scrollTarget;
    float baseline = innerSize().height;
    for (int row = 0; row < std::ssize(lines_); ++row) {
        // The gap lies above the nodes: in an inner area 68 high, lines of 44 and 24 have their
        // baselines at 24 and 0.
        baseline -= heights[row];
        float x = 0;
        int tag = row * kTagsPerLine;
        for (Node* node : lines_[row]) {
            const RichItem* item = itemOf(*node);
            const bool toTheRight = item && item->getHAligment() == RichItem::HAlignment::Right;
            node->setAnchor(toTheRight ? kAnchorBottomRight : kAnchorBottomLeft);
            node->setPosition(toTheRight ? Vec2{size().width, kRightAlignedY} : Vec2{x, baseline});
            addChild(node, kContentZ, tag++);
            x += node->size().width;
            // Later matches overwrite earlier ones, so the last text with the tag decides. Without
            // a tag to scroll to, nothing matches.
            if (item && item->getTag() == scrollToTag_)
                scrollTarget = baseline + heights[row] - linkLineDepth(*node);
        }
    }
    return scrollTarget;
}

// ---- Clicks

void RichTextUI::labelClicked(LinkLable* label) {
    // A drag has cleared clickEnabled_, so the end of that touch is swallowed here and sets it
    // again for the next tap. The exchange comes before isEnabled, so a disabled widget sets it
    // again too.
    if (!isVisible() || !std::exchange(clickEnabled_, true) || !isEnabled()) return;
    RichItem* item = itemOf(*label);
    // Stored before the calls, as handler_ gets no arguments and can find the clicked item only
    // through this.
    clickedContext_ = item->getContext();
    if (handler_) handler_();
    // The copy keeps the callback alive if it replaces callback_ while it runs.
    if (const ItemCallback callback = callback_) callback(item, RichTextEventType::Click);
}

// The view hears of the touch before its labels do, and scrolls by itself.
void RichTextUI::labelMoved(const Touch&) {
    if (isVisible()) clickEnabled_ = false;
}
