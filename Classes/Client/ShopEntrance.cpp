/*
 * Keeps one replaceable function that shows the shop. Until one is set, openShopFrom() notes the
 * place and shows nothing.
 */
#include "Classes/Client/ShopEntrance.h"

#include <utility>

#include "Classes/Engine/Tracking/TrackSystem.h"

namespace {

std::function<void()>& shopOpener() {
    static auto& opener = *new std::function<void()>;
    return opener;
}

}  // namespace

void setShopOpener(std::function<void()> opener) {
    shopOpener() = std::move(opener);
}

void openShopFrom(InShopPlace place) {
    TrackSystem::getInstancd()->setInShopPlace(place);
    if (shopOpener()) shopOpener()();
}
