// The server's real replies and pushes, with keys missing, of the wrong type or out of range.

#include <deque>

#include "Classes/Engine/Json/Json.h"
#include "Classes/Engine/SceneSystem/SceneSystem.h"
#include "Classes/PokDeng/PokerGameScene.h"
#include "Platform/Base/Log.h"
#include "Tests/Play/Soak/Monkey.h"
#include "Tests/Play/Soak/Soak.h"

using practice::Received;

namespace {

constexpr int kStepsBetweenRecoveries = 100;

using Values = std::vector<Json::Value>;

const Json::Value& badValues() {
    static const Json::Value values = *json::parse(R"([null, -1, 0, 9, 100, 2147483647, -2147483648,
        9223372036854775807, -9223372036854775808, 1e300, "", "%s%n/../x", true, [], [[], 7], {}])");
    return values;
}

// The value with one part, at any depth, left out or replaced: all such. Of a list only the first entry
// varies.
Values eachPartSpoiled(const Json::Value& value) {
    Values spoiled(badValues().begin(), badValues().end());
    if (value.isObject()) {
        for (const std::string& key : value.getMemberNames()) {
            spoiled.emplace_back(value).removeMember(key);
            for (const Json::Value& part : eachPartSpoiled(value[key]))
                spoiled.emplace_back(value)[key] = part;
        }
    } else if (value.isArray() && !value.empty()) {
        constexpr int kLongList = 40;
        for (Json::Value& longer = spoiled.emplace_back(value); longer.size() < kLongList;)
            longer.append(value[0]);
        for (const Json::Value& part : eachPartSpoiled(value[0])) spoiled.emplace_back(value)[0] = part;
    }
    return spoiled;
}

// Replaces about one in `rarity` of the plain values. "func" stays, since it says who takes the package.
void spoilAtRandom(Json::Value& value, unsigned rarity, std::mt19937& dice) {
    for (auto part = value.begin(); part != value.end(); ++part) {
        if (part.name() == "func") continue;
        const bool isPlain = !part->isObject() && !part->isArray();
        if (dice() % (isPlain ? rarity : 4 * rarity) == 0) {
            *part = badValues()[static_cast<int>(dice() % badValues().size())];
        } else {
            spoilAtRandom(*part, rarity, dice);
        }
    }
}

const Json::Value& contentOf(const Received& package) {
    return package.type == "RESP" ? package.body["result"] : package.body;
}

std::string kindOf(const Received& package) {
    return package.name + "/" + Received{.body = contentOf(package)}.func();
}

class SpoiledPackages : public testing::Test {
protected:
    // An id that nobody knows has no picture and no text.
    ~SpoiledPackages() override { platform::takeMissingResources(); }

    void send(const Received& model, const Json::Value& content) {
        if (model.type == "RESP") {
            play.server.respond(model.name, content);
        } else {
            play.server.push(model.name, content, model.ext);
        }
        play.sleep(0.2);  // the client decodes one line a frame
    }

    void spoilOneInThree() {
        play.server.filterOutgoing([this](Received& package) {
            hands.note(package);
            if (dice() % 3 != 0) return true;
            kinds.insert(kindOf(package));
            ++packages;
            spoilAtRandom(package.body, 2 + dice() % 10, dice);
            return true;
        });
    }

    // By a new login, since a spoiled record may have seated the player at no table that the server knows.
    void expectRecovery() {
        play.server.filterOutgoing({});
        play.server.cutLink();
        ASSERT_TRUE(monkey.findsTheWayHome()) << play.tree();
    }

    void printKinds() const {
        std::printf("%d spoiled packages of %zu kinds:", packages, kinds.size());
        for (const std::string& kind : kinds) std::printf(" %s", kind.c_str());
        std::puts("");
        std::fflush(stdout);
    }

    Play play{soakSeed()};
    Monkey monkey{play, soakSeed()};
    DealtHands hands{play};
    std::mt19937 dice{soakSeed()};
    std::set<std::string> kinds;
    int packages = 0;
};

// POKER_SOAK: steps. The screen gets the spoiled package while it waits for the real one.
TEST_F(SpoiledPackages, InPlaceOfTheRealOnes) {
    play.waitScreen(SceneId::Login);
    for (int steps = soakSize(1500); steps > 0 && !HasFailure(); steps -= kStepsBetweenRecoveries) {
        spoilOneInThree();
        for (int step = 0; step < kStepsBetweenRecoveries; ++step) monkey.step();
        expectRecovery();
    }
    printKinds();
}

// POKER_SOAK: visits. A table is led astray by one package, and the rest of the hand builds on that.
TEST_F(SpoiledPackages, ThroughWholeHandsAtBothTables) {
    constexpr int kPokDengRoom = 602;
    constexpr int kSecondsOfAVisit = 60;
    play.server.user().chips = 1'000'000'000;
    play.loginAsGuest();
    screens().AddScene(PokerGameScene::createScene(), SceneId::PokDengTable);  // no screen leads there
    for (int visit = soakSize(9); visit > 0 && !HasFailure(); --visit) {
        spoilOneInThree();
        if (visit % 3 == 0) {
            screens().CallLoadingToPokerGameSceneByRoomID(kPokDengRoom);
        } else {
            screens().CallLoadingToGameSceneByRoomID(kAnyRoom);
        }
        for (int second = 0; second < kSecondsOfAVisit; ++second) {
            play.sleep(1);
            if (dice() % 3 == 0) {
                monkey.step();
            } else if (play.find("B_Check")) {
                play.tap("B_Check");
            }
        }
        expectRecovery();
        hands.expectEnded();
    }
    printKinds();
}

// POKER_SOAK: steps. The first package of each kind is followed by its variants, while its screen is still
// there: by a sample in the short run, and by up to a tenth of the run's size in a long one.
TEST_F(SpoiledPackages, KeyByKey) {
    const int steps = soakSize(500);
    const std::size_t variantsOfAKind = steps > 1000 ? steps / 10 : 12;
    std::deque<Received> fresh;
    const auto noteFresh = [&](Received& package) {
        if (kinds.insert(kindOf(package)).second) fresh.push_back(package);
        return true;
    };
    play.waitScreen(SceneId::Login);
    for (int step = 1; step <= steps && !HasFailure(); ++step) {
        play.server.filterOutgoing(noteFresh);
        monkey.step();
        play.server.filterOutgoing({});
        for (; !fresh.empty(); fresh.pop_front()) {
            Values variants = eachPartSpoiled(contentOf(fresh.front()));
            std::ranges::shuffle(variants, dice);
            variants.resize(std::min(variants.size(), variantsOfAKind));
            for (const Json::Value& variant : variants) send(fresh.front(), variant);
            send(fresh.front(), contentOf(fresh.front()));
            packages += std::ssize(variants);
        }
        if (step % kStepsBetweenRecoveries == 0) expectRecovery();
    }
    printKinds();
}

}  // namespace
