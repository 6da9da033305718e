/*
 * Looks up the bag's items and piece sets by id and changes their amounts, each sum going through
 * addCount to stay within range; a change to an id that the bag lacks does nothing.
 */
#include "Classes/Client/Records/Goods.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace {

constexpr std::size_t kPiecesOfASet = 5;

}  // namespace

int addCount(int count, int change) {
    // The sum is formed in 64 bits so that it cannot overflow before the clamp; 3 and -5 give 0.
    return static_cast<int>(
        std::clamp<std::int64_t>(std::int64_t{count} + change, 0, std::numeric_limits<int>::max()));
}

bool ItemVector::ItemPieceVetor::isCompose() const {
    return pieces.size() >= kPiecesOfASet &&
           std::ranges::all_of(pieces, [](const Goods& piece) { return piece.qty > 0; });
}

Goods* ItemVector::getGoodsByItemID(int itemId) {
    const auto found = std::ranges::find(items, itemId, &Goods::id);
    return found == items.end() ? nullptr : &*found;
}

ItemVector::ItemPieceVetor* ItemVector::getItemPieceVetorByParentID(int parentId) {
    for (ItemPieceVetor& list : pieceLists) {
        // front() needs a list with at least one piece.
        if (list.pieces.front().parentID == parentId) return &list;
    }
    return nullptr;
}

void ItemVector::addGoodsMount(int itemId, int delta) {
    if (Goods* item = getGoodsByItemID(itemId)) item->qty = addCount(item->qty, delta);
}

void ItemVector::addGoodsPieceMount(int parentId, int delta) {
    ItemPieceVetor* list = getItemPieceVetorByParentID(parentId);
    if (!list) return;
    for (Goods& piece : list->pieces) piece.qty = addCount(piece.qty, delta);
}
