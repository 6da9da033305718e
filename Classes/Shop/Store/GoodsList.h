#pragma once

#include <functional>
#include <vector>

#include "Classes/Client/Records/Goods.h"
#include "Platform/Widgets/ListView.h"

// One tab of the shop: a row for each of its goods.
class GoodsList : public platform::Node {
public:
    struct Handlers {
        std::function<void(const Goods&)> chosen;
        std::function<void()> moved;
    };

    bool init(Handlers handlers);

    platform::ListView* view() const { return view_; }

    void loadList(std::vector<Goods> goods);

    // Does nothing when the goods are not in this list.
    void updatePrice(int goodsId, double price);

private:
    void initPostion(const Node& model);
    void addGoodItem(const Goods& goods);
    void addBadge(Node* row, const Goods& goods) const;
    void scrollViewLisenter(platform::ScrollEvent event);

    Handlers handlers_;
    std::vector<Goods> goods_;  // in the order of the rows
    platform::ListView* view_ = nullptr;
    platform::Vec2 badgePosition_;
    platform::Vec2 iconPosition_;
    platform::Vec2 currencyPosition_;
};
