/*
 * Keeps a pointer to the current presenter, at first one that does nothing.
 */
#include "Classes/Engine/Tips.h"

namespace {

TipsPresenter silentPresenter;
TipsPresenter* current = &silentPresenter;

}  // namespace

TipsPresenter& tips() {
    return *current;
}

void setTipsPresenter(TipsPresenter& presenter) {
    current = &presenter;
}
