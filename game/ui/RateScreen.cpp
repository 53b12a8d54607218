#include "game/ui/RateScreen.h"

#include "engine/core/ObjectTree.h"
#include "engine/ui/Button.h"

namespace zorvane {

using namespace zv;

ZV_REGISTER(RateScreen) {
    t.Field("buttonRateNow", &RateScreen::buttonRateNow).Field("buttonRateLater", &RateScreen::buttonRateLater);
}

void RateScreen::Start() {
    Ref<RateScreen> self(this);
    if (Button* b = buttonRateNow.Get()) _nowHook = b->onClick.Add([self] {
            if (RateScreen* s = self.Get()) s->RateNow();
        });
    if (Button* b = buttonRateLater.Get()) _laterHook = b->onClick.Add([self] {
            if (RateScreen* s = self.Get()) s->RateLater();
        });
}

void RateScreen::OnDestroy() {
    if (Button* b = buttonRateNow.Get()) b->onClick.Remove(_nowHook);
    if (Button* b = buttonRateLater.Get()) b->onClick.Remove(_laterHook);
}

}  // namespace zorvane
