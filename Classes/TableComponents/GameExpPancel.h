#pragma once

#include "Platform/Scene/Node.h"

// The user's level and experience at the own seat. After a hand it counts up to the new values, and then has
// the table open the level-up pop-up if a level was gained.
class GameExpPancel : public platform::Node {
public:
    // Transparent until shown.
    static platform::Ref<GameExpPancel> create() { return platform::makeAndInit<GameExpPancel>(); }
    bool init();

    // Fades in with the user's present values: call it before the user's record takes the new experience.
    void ShowPanel(float /*unused*/ = 0);
    // Counts towards the user's values, one point a frame, and hides the panel afterwards.
    void UpdateExp() { counting_ = true; }
    void HidePanel();

private:
    struct Progress {
        int experience = 0;
        int maximum = 0;
        int level = 0;

        bool operator==(const Progress&) const = default;
    };

    static Progress usersProgress();
    void onEnter() override;
    void onExit() override;
    void update();
    void stepTowards(const Progress& goal);
    void finishCount();
    float percent() const;
    void redraw();

    Progress shown_;
    bool counting_ = false;
    bool levelChanged_ = false;
    platform::Ref<Node> layout_;
};
