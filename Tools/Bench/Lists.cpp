// The rows of long lists: what a frame costs as a list grows.

#include "Classes/AppDelegate.h"
#include "Classes/Engine/Json/Json.h"
#include "Tools/Bench/Rows.h"

using namespace platform;

namespace bench {

namespace {

Json::Value longList(int length) {
    Json::Value rows(Json::arrayValue);
    for (int i = 1; i <= length; ++i) {
        Json::Value& row = rows.append({});
        row["idBgt"] = row["playerID"] = row["ranking"] = row["rankingData"] = i;
        row["PlayerName"] = row["playerName"] = "Player " + std::to_string(i);
    }
    Json::Value result;
    result["frd"] = result["ranks"] = rows;
    result["frdCount"] = result["maxFrd"] = length;
    result["type"] = 1;
    result["func"] = "find_frd_img";
    return result;
}

// How much more a frame costs with 200 rows than with 20, after paging towards the end.
double growthOfList(FrameMeter& meter, const char* button, const char* request, Vec2 swipe) {
    constexpr int kSwipes = 40;
    Play& play = meter.play();
    const auto frameCost = [&](int length) {
        play.server.answerNext(request, longList(length));
        play.tap(button);
        play.settle();
        for (int i = 0; i < kSwipes; ++i)
            play.dragFrom(AppDelegate::kDesignSize.center() - swipe / 2, swipe), play.sleep(1);
        const Frames frames = meter.measure([&] { play.sleep(0.5); });
        backToLobby(play);
        return frames.percentile(&FrameCost::cpuMs, 50);
    };
    const double shortList = frameCost(20);
    return frameCost(200) / shortList;
}

}  // namespace

void listRows(FrameMeter& meter) {
    report("a frame's CPU with 200 friends against 20",
           growthOfList(meter, "MainScene_haoyou", "find_frd_img", {-400, 0}), 2, "x");
    report("a frame's CPU with 200 board rows against 20",
           growthOfList(meter, "MainScene_paihangbang", "rank_list", {0, 250}), 2, "x");
    backToLobby(meter.play());
}

}  // namespace bench
