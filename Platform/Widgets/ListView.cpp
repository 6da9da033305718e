/*
 * Keeps an ordered record of widgets beside the inner node's children and places them one after
 * another. The parent link decides what counts: items() drops entries that have left the inner
 * node, so removing a child is enough. Changes to the items or the gap end in refresh(), which
 * sizes the inner node first and then positions the items in it.
 */
#include "Platform/Widgets/ListView.h"

#include <algorithm>

namespace platform {

const std::vector<Ref<Widget>>& ListView::items() const {
    std::erase_if(items_, [this](const Widget* item) { return item->parent() != inner(); });
    return items_;
}

Widget* ListView::item(int index) const {
    return index >= 0 && index < itemCount() ? items_[index].get() : nullptr;
}

int ListView::indexOf(const Node* node) const {
    while (node && node->parent() != inner()) node = node->parent();
    const auto& all = items();
    const auto found = std::ranges::find_if(all, [node](const Widget* item) { return item == node; });
    return found == all.end() ? -1 : static_cast<int>(found - all.begin());
}

void ListView::insertItem(Widget* item, int index) {
    index = std::clamp(index, 0, itemCount());
    // Listed before addChild(), since afterwards the item has a parent. Nothing may call items()
    // in between, or the new entry is dropped.
    if (item && !item->parent()) items_.insert(items_.begin() + index, item);
    addChild(item);
    refresh();
}

void ListView::removeItem(int index) {
    removeChild(item(index));
    refresh();
}

void ListView::removeAllItems() {
    // Loops over a copy, because items() may shrink the vector during the removals.
    for (Widget* item : std::vector(items())) removeChild(item);
    refresh();
    jumpToStart();
}

Widget* ListView::insertModelCopy(int index) {
    if (!model_) return nullptr;
    const Ref<Widget> copy = model_->clone();
    copy->setVisible(true);
    insertItem(copy, index);
    return copy;
}

void ListView::setItemGap(float gap) {
    gap_ = gap;
    refresh();
}

void ListView::refresh() {
    const bool vertical = direction() == Direction::Vertical;
    // Starts one gap short, as n items have n - 1 gaps: three of 50 with a gap of 10 give -10 + 3
    // * 60 = 170.
    float length = items().empty() ? 0 : -gap_;
    for (Widget* item : items_) {
        fitItem(*item);
        length += along(item->size()) + gap_;
    }
    setInnerSize(vertical ? Size{0, length} : Size{length, 0});

    float start = 0;
    for (Widget* item : items_) {
        const auto [width, height] = item->size();
        // y grows upwards, so items hang from the inner node's top: the first of those three gets
        // y = 170 - 0 - 50 = 120.
        const Vec2 corner = vertical ? Vec2{(size().width - width) / 2, innerSize().height - start - height}
                                     : Vec2{start, (size().height - height) / 2};
        item->setPosition(corner + Vec2{item->anchor().x * width, item->anchor().y * height});
        start += along(item->size()) + gap_;
    }
}

void ListView::copySettings(const Widget& model) {
    ScrollView::copySettings(model);
    const auto& other = static_cast<const ListView&>(model);
    model_ = other.model_;
    gap_ = other.gap_;
    selectionHandler_ = other.selectionHandler_;
}

void ListView::copyChildren(const Widget& model) {
    for (const Widget* item : static_cast<const ListView&>(model).items()) addItem(item->clone());
}

Widget* ListView::itemAt(Vec2 worldPoint) const {
    for (Widget* item : items()) {
        if (item->isVisible() && item->isEnabled() && item->containsWorldPoint(worldPoint)) return item;
    }
    return nullptr;
}

void ListView::onInnerTouch(TouchPhase phase, const Touch& touch) {
    Widget* item = itemAt(touch.location);
    if (phase == TouchPhase::Began) touchedItem_ = item;
    const SelectionHandler handler = selectionHandler_;
    // ScrollView reports the end of a drag as Cancelled, so Ended needs a still finger on the item
    // where the touch began.
    if (!handler || !item || item != touchedItem_.get() || phase == TouchPhase::Cancelled) return;
    handler(this, phase == TouchPhase::Began ? Selection::Started : Selection::Ended, indexOf(item));
}

}  // namespace platform
