#pragma once

#include "Platform/Scene/Node.h"

class TableSeats;
struct UserTable;

// The beam of light from the middle of the felt to the seat that is to act. A seat that the table does not
// have leaves it as it is.
class TurnPointer {
public:
    TurnPointer(platform::Node& layer, TableSeats& seats);

    void SetVecIamgeIsShow(bool show);
    void SetVecToIconBySeverId(int seat);    // at once
    void VecFalshToIconBySeverId(int seat);  // in a sweep; only once it has been set to some seat

private:
    float angleTo(const UserTable& seat) const;
    int stepsTo(int seat, bool clockwise) const;

    TableSeats& seats_;
    platform::Ref<platform::Node> beam_;
    const UserTable* target_ = nullptr;
};
