/*
 * Gives the card tests short steps on top of TableTest: tap the card, answer its boxes, and read
 * or prepare what the practice server receives and replies.
 */
#pragma once

#include "Platform/Widgets/Widget.h"
#include "Tests/Play/Lobby/Steps.h"
#include "Tests/Play/Table/TableTest.h"

// A guest, another player, and the steps on that player's card.
class CardTest : public TableTest {
protected:
    static constexpr const char* kCard = "Diban";
    static constexpr const char* kInfo = "player_interaction/1";
    static constexpr const char* kPhotos = "player_interaction/2";

    void tap(const std::string& path) {
        play.tap(path);
        play.settle();
    }
    void answer(const std::string& text, const std::string& button = "bt_yes") {
        play.answerBox(text, button);
    }

    std::size_t sent(const std::string& request) { return play.server.received(request).size(); }
    Json::Value lastSent(const std::string& request) {
        const auto all = play.server.received(request);
        // A null value when nothing was sent, so a comparison with one of its fields fails instead
        // of crashing.
        return all.empty() ? Json::Value() : all.back().body;
    }
    void answerNext(const std::string& request, const std::string& result) {
        play.server.answerNext(request, json::parse(result).value());
    }
    bool usable(const std::string& path) {
        // The cast throws for a node that is no widget.
        const auto& button = dynamic_cast<platform::Widget&>(play.node(path));
        return button.isEnabled() && button.isBright() && button.isTouchEnabled();
    }

    // Null until the derived fixture's SetUp has found the account.
    practice::Account* other = nullptr;
};
