#pragma once

#include <cstdint>

namespace platform {
class Node;
}

// What the protocol, the voice player and the table's components ask of a table. The main layers of both
// table screens implement it.
class TableScreen {
public:
    virtual ~TableScreen() = default;

    // Shows the task rows and the count of finished tasks anew. The hold'em table is also called while the
    // loading screen still runs, before it has been entered.
    virtual void updateTaskInfo() = 0;

    virtual void calllvupLayer(std::int64_t reward) = 0;
    virtual void UserTableMsgSpeechBySeverId(int seat, int milliseconds) = 0;
};

// The main layer of the table in use: the hold'em screen's, whether it runs or not, or the running screen's
// while the table kind is pok deng. It is the receiver for the echo of an own chat message. May be null.
platform::Node* tableLayerInUse();

// The same layer as a table; null when it is none.
TableScreen* tableInUse();
