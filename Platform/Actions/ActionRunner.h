#pragma once

namespace platform {

class Node;

// Advances the actions of all running nodes. An action that is started during the pass first runs in the
// next.
class ActionRunner {
public:
    // Called when a node gets an action or enters; one that is idle or not running is left out.
    static void list(Node& node);
    static void update(float seconds);
};

}  // namespace platform
