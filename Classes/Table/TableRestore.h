#pragma once

struct TableVisit;

// Shows the table as the protocol's records have it, for a user who arrives in the middle of anything.
// Nothing is replayed; the hand goes on from there.
void updateFiestarGameInfoFromSever(TableVisit& table);

// Jumps to the last step of a hand that is over.
void loaclUpdateShowHoleCards_FromSever(TableVisit& table);
