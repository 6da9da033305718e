/*
 * Checks that account requests left without a reply stay limited in number and do not block a
 * later one, and that the log shows a binding's mail address but neither its password nor the
 * session.
 */
#include "Classes/Client/LandProtocol.h"
#include "Classes/Engine/CurrentUser.h"
#include "Classes/Network/Online/common/online_request_manager.h"
#include "Platform/Storage/Files.h"
#include "Tests/Play/Lobby/Steps.h"

using testing::HasSubstr;
using testing::Not;

namespace {

TEST(AccountRequests, UnansweredOnesDoNotPileUpOrHideALaterReply) {
    Play play;
    play.loginAsGuest();
    play.server.withhold("player_achieve");
    // Ten more than the limit go out while their replies are held back, so a count equal to the
    // limit shows that the surplus is not kept.
    for (std::size_t i = 0; i < online_request_manager::kMostRequests + 10; ++i)
        LandProtocol::getInstance()->sendGetAchieveList();
    EXPECT_EQ(online_base::get_request_manager().requestCount(), online_request_manager::kMostRequests);

    // Sent with the manager full: its reply must still find its way to the ranking data.
    LandProtocol::getInstance()->sendGetRankData(RankType::TotalChips);
    play.until([] { return LandProtocol::getInstance()->getRankingData(RankType::TotalChips); }, "the board");
}

TEST(AccountRequests, TheLogHoldsNeitherPasswordNorSession) {
    constexpr const char* kPassword = "hunter2secret";
    Play play;
    play.loginAsGuest();
    play.expectRequest("bind_account",
                       [] { LandProtocol::getInstance()->sendBindingID("ann@example.com", kPassword); });
    play.settle();
    // The password did travel, so its absence from the log means something.
    EXPECT_EQ(play.server.received("bind_account").at(0).body["bindPwd"], kPassword);

    // Every text contains the empty string, so an empty session would fail the check below for the
    // wrong reason.
    ASSERT_FALSE(currentUser().session.empty());
    EXPECT_THAT(*platform::files::read("log.log"),
                testing::AllOf(HasSubstr("ann@example.com"), Not(HasSubstr(kPassword)),
                               Not(HasSubstr(currentUser().session))));
}

}  // namespace
