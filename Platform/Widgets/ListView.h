#pragma once

#include <vector>

#include "Platform/Widgets/ScrollView.h"

namespace platform {

// A scroll view that lines up its items from the top or the left, each centred across the direction.
class ListView : public ScrollView {
public:
    enum class Selection { Started, Ended };
    // An item's selection is reported before the widgets in it hear of the touch. A drag never ends one.
    using SelectionHandler = std::function<void(ListView* sender, Selection phase, int index)>;

    // An item that is removed from its parent is no item any more.
    const std::vector<Ref<Widget>>& items() const;
    int itemCount() const { return static_cast<int>(items().size()); }
    Widget* item(int index) const;        // null when there is none
    int indexOf(const Node* node) const;  // of the item that is or holds the node; -1 when none does

    void addItem(Widget* item) { insertItem(item, itemCount()); }
    void insertItem(Widget* item, int index);
    void removeItem(int index);
    void removeAllItems();

    // The list keeps the model, also when it is one of the items and is removed. The copies are visible.
    Widget* itemModel() const { return model_; }
    void setItemModel(Widget* model) { model_ = model; }
    Widget* addModelCopy() { return insertModelCopy(itemCount()); }  // null without a model
    Widget* insertModelCopy(int index);

    float itemGap() const { return gap_; }
    void setItemGap(float gap);

    // Lines the items up again, after their sizes have changed.
    void refresh();

    void onSelection(SelectionHandler handler) { selectionHandler_ = std::move(handler); }

protected:
    Ref<Widget> makeBlank() const override { return make<ListView>(); }
    void copySettings(const Widget& model) override;
    void copyChildren(const Widget& model) override;
    void onResizedFromOutside() override { refresh(); }
    void onChildrenLaidOut() override { refresh(); }
    void onInnerTouch(TouchPhase phase, const Touch& touch) override;

    virtual void fitItem(Widget& /*item*/) {}

private:
    Widget* itemAt(Vec2 worldPoint) const;

    mutable std::vector<Ref<Widget>> items_;
    Ref<Widget> model_;
    Weak<Widget> touchedItem_;
    float gap_ = 0;
    SelectionHandler selectionHandler_;
};

}  // namespace platform
