/*
 * Keeps one shared maker of player cards, which setMaker replaces and create calls if it is set.
 */
#include "Classes/Table/TablePlayerCard.h"

namespace {

TablePlayerCard::Maker& currentMaker() {
    // Never freed, so it outlives static destruction.
    static auto& maker = *new TablePlayerCard::Maker;
    return maker;
}

}  // namespace

void TablePlayerCard::setMaker(Maker maker) {
    currentMaker() = std::move(maker);
}

platform::Ref<platform::Node> TablePlayerCard::create() {
    return currentMaker() ? currentMaker()() : nullptr;
}
