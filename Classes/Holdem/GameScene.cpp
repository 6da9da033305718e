/*
 * Sets up the Hold'em table by describing it as a TableVariant and passing that to TableHost,
 * along with the shop. The constructor hands over the variant, and init registers the screen with
 * the bus.
 */
#include "Classes/Holdem/GameScene.h"

#include "Classes/Holdem/ShopAtTable.h"
#include "Classes/Table/TableServices.h"
#include "Classes/Table/TableVariant.h"

namespace {

constexpr TableVariant kHoldem{
    .layoutFile = "UI/GameScene/GameScene.csb",
    .captionKey = "STR_TABLEBOARD_ID",
    .stakes =
        [] {
            // The smaller stake is half the room's minimum bet: a minimum of 100 gives 50 and 100.
            return std::pair{table::room().minBetMoney / 2, table::room().minBetMoney};
        },
    .fewestSeats = 1,
    .mostSeats = kHoldemSeatCount,
    .fewestSeatsOfFullLayout = 6,
    .hasBanker = false,
    .hasQuickRaise = true,
    .stateWithTurnRing = PlayerState::InHand,
    .warnsOfEveryTurn = false,
    .animatesEveryThrow = false,
    .commands = {NET_REQ_R_SIT_DOWN, NET_REQ_R_STAND_UP, NET_REQ_R_EXIT},
    .results = {NET_SUC_R_SIT_DOWN, NET_SUC_R_STAND_UP, NET_SUC_R_EXIT},
    .buyInDialog = SitDownTipLayer::Table::Holdem,
    .seatToAskFor = [](int wantedSeat) { return std::optional{wantedSeat}; },
    .showRoomList = [] { screens().ChangeSceneById(SceneId::RoomList); },
};

}  // namespace

// The Layer base is listed before TableHost, so it is already built when *this is passed on.
GameScene::GameScene() : TableHost(*this, kHoldem, kShopAtTable) {}

bool GameScene::init() {
    registerWithBus();
    return true;
}
