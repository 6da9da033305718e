#pragma once

// A screen that shows the user's chips and diamonds. The award pop-ups tell their parent, if it is one, when
// these have changed.
class PurseDisplay {
public:
    virtual ~PurseDisplay() = default;
    virtual void backMainSceneUpdate() = 0;
};
