#pragma once

struct TableVisit;

// Whose turn it is: the pointer, the ring round that seat, and the user's presets and buttons.
class TableTurn {
public:
    explicit TableTurn(TableVisit& table) : table_(table) {}

    // Has the message bus deliver the turn message to the screen.
    void announce(int delayMs) const;

    // Starts the turn of the room's seat to act.
    void updateCurSeatPaly();
    void loaclUpdateReckonTimerSet_FromSever();
    void RemoveRT_TimerFormSeverID(int seat);

private:
    bool playPreset();

    TableVisit& table_;
};
