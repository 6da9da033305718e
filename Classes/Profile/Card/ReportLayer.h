#pragma once

#include <string>

#include "Platform/Scene/Scene.h"

// The small card that drops over a player card: block the player, or report his head picture. It shows itself
// at once and removes itself when it has closed.
class ReportLayer : public platform::Layer {
public:
    // The marker is visible while the player is blocked; without one, blocking is not offered. The flag is
    // cleared by a report; it may be null, and otherwise must outlive this card.
    static platform::Ref<ReportLayer> create(const std::string& playerName, Node* blockedMarker, int playerId,
                                             bool* canReport) {
        return platform::makeAndInit<ReportLayer>(playerName, blockedMarker, playerId, canReport);
    }
    bool init(const std::string& playerName, Node* blockedMarker, int playerId, bool* canReport);

    // Neither does anything while the card moves.
    void ShowLayer();
    void HideLayer();

private:
    bool mayReport() const { return canReport_ && *canReport_; }
    void showRows();
    void confirm(const char* questionKey, void (ReportLayer::*action)());
    void toggleBlock();
    void block();
    void unblock();
    void report();

    int playerId_ = 0;
    bool* canReport_ = nullptr;
    bool shown_ = false;
    bool animating_ = false;
    platform::Vec2 shownPosition_;
    platform::Vec2 hiddenPosition_;
    platform::Ref<Node> blockedMarker_;
    platform::Ref<Node> shade_;
    platform::Ref<Node> body_;
};

// The report card away from a table, where there is no chat to block.
class OnlyReportLayer : public ReportLayer {
public:
    static platform::Ref<OnlyReportLayer> create(const std::string& playerName, int playerId,
                                                 bool* canReport) {
        return platform::makeAndInit<OnlyReportLayer>(playerName, nullptr, playerId, canReport);
    }
};
