#pragma once

struct localMessage;
struct TableVisit;

// Hands a message to the part of the table that shows it. False when it is none of the table's.
bool dispatchTableMessage(TableVisit& table, const localMessage& message);
