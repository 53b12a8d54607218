/*
 * Ties the clicks of two buttons to this object through one ClickHooks in Start, and drops both
 * ties together by Clear in OnDestroy.
 */
#include "game/ui/RateScreen.h"

#include "engine/core/ObjectTree.h"
#include "engine/ui/Button.h"

namespace zorvane {

using namespace zv;

ZV_REGISTER(RateScreen) {
    t.Field("buttonRateNow", &RateScreen::buttonRateNow).Field("buttonRateLater", &RateScreen::buttonRateLater);
}

void RateScreen::Start() {
    _hooks.Add(buttonRateNow.Get(), this, &RateScreen::RateNow);
    _hooks.Add(buttonRateLater.Get(), this, &RateScreen::RateLater);
}

void RateScreen::OnDestroy() {
    _hooks.Clear();
}

}  // namespace zorvane
