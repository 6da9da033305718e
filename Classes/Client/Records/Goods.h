#pragma once

#include <string>
#include <vector>

// The sum, but no less than 0 and no more than an int holds.
int addCount(int count, int change);

// An offer of the shop, an item or a piece in the bag, or the outcome of a purchase or an exchange.
struct Goods {
    enum class Currency { None = 0, Chips = 1, Diamonds = 2 };
    enum class Badge { None = 0, New = 1, Hot = 2 };

    int parentID = 0;  // of a piece: the item that it helps to compose
    int id = 0;
    int qty = 0;
    int toFail = 0;
    int time = 0;  // minutes of validity
    int imgID = 0;
    double price = 0;
    Currency priceType = Currency::None;
    int exchange = 0;
    int seq = 0;
    Badge newFlag = Badge::None;
    bool success = false;  // of a purchase or an exchange
    int type = 0;
    std::string version{};  // the oldest app that can show it
    int ext1 = 0;           // in the bag: the item's effect
    int ext2 = 0;
    int ext3 = 0;
    std::string flagImg{};
};

// The shop's list.
struct GoodsVector {
    std::string time;  // the server's: day, month, year, hh:mm:ss and zone, separated by blanks
    std::vector<Goods> goods;
};

// The user's bag. Amounts never fall below 0.
struct ItemVector {
    // The pieces of one item; never empty.
    struct ItemPieceVetor {
        std::vector<Goods> pieces;

        bool isCompose() const;  // whether the set is complete
    };

    std::vector<Goods> items;
    std::vector<ItemPieceVetor> pieceLists;  // by ascending parent id

    // Null when there is none.
    Goods* getGoodsByItemID(int itemId);
    ItemPieceVetor* getItemPieceVetorByParentID(int parentId);

    void addGoodsMount(int itemId, int delta);
    void addGoodsPieceMount(int parentId, int delta);  // to every piece
};
