/*
 * Supplies the table's shop hooks: one decorates the shop button, the other forwards messages to
 * the shop.
 */
#include "Classes/Holdem/ShopAtTable.h"

#include "Classes/Shop/Store/ShopFalsh.h"
#include "Classes/Shop/Store/ShopLayer.h"

using platform::Node;

const TableShop kShopAtTable{
    .decorateButton = [](Node& button) { ShopFalsh::placeOn(&button); },
    .forward =
        [](const Node& screen, const localMessage& message) {
            // The shop is looked up for each message, and without one the message is dropped.
            if (auto* shop = screen.childByTag<ShopLayer>(ShopLayer::kShopTag)) shop->HandleMsg(message);
        },
};
