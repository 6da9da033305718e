#pragma once

struct TableVisit;

// Asks for a seat for a user who has just come in and stands: for the one chosen before joining or, when that
// is kNoSeat, for any seat, if the settings allow it. A user with too few chips gets the buy-in dialog
// instead.
void sitDownAutomatically(TableVisit& table, int wantedSeat);
