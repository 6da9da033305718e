/*
 * Resets a seat by assigning a default-built one, so its number and occupancy are cleared too.
 */
#include "Classes/Client/Records/TablePalyerInfo.h"

void TablePalyerInfo::resetToInit() {
    TablePalyerInfo fresh;
    fresh.headUrl_ = headUrl_;
    fresh.stackBeforePayOut_ = stackBeforePayOut_;
    fresh.won_ = won_;
    fresh.lastBetKind_ = lastBetKind_;
    *this = fresh;
}
