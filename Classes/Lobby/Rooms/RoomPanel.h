#pragma once

#include "Platform/Widgets/Widget.h"

// A blank row of a room list, made in code. Its owner fills in the parts, which it finds by name; the values
// below are only kept. The room list itself copies its rows from its layout instead.
class RoomPanel : public platform::Widget {
public:
    bool init();

    int getmRoomID() const { return mRoomID; }
    void setmRoomID(int id) { mRoomID = id; }
    int getpeopleLimit() const { return peopleLimit; }
    void setpeopleLimit(int seats) { peopleLimit = seats; }
    float getmPercent() const { return mPercent; }
    void setmPercent(float percent) { mPercent = percent; }

private:
    int mRoomID = 0;
    int peopleLimit = 0;
    float mPercent = 0;
};
