/*
 * Offers wheel spins from two buttons, one free after a waiting time and one for watching a
 * rewarded ad. Both lead to StartSpin, which draws the prize before the wheel moves, and
 * SpinRoutine then turns the wheel to that prize's marker. The _spinning flag keeps a second spin
 * from starting meanwhile. A separate endless sequence refreshes the countdown labels.
 */
#include "game/ui/LuckySpinUI.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/ObjectTree.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/services/RewardedAdOrder.h"
#include "game/ui/TimerScreen.h"

namespace zorvane {

using namespace zv;

ZV_REGISTER(LuckySpinUI) {
    t.Field("Wheel", &LuckySpinUI::Wheel)
        .Field("prizePosition", &LuckySpinUI::prizePosition)
        .Field("prizeSeed", &LuckySpinUI::prizeSeed)
        .Field("freeSpinButton", &LuckySpinUI::freeSpinButton)
        .Field("videoSpinButton", &LuckySpinUI::videoSpinButton)
        .Field("freeSpinLabel", &LuckySpinUI::freeSpinLabel)
        .Field("freeSpinTime", &LuckySpinUI::freeSpinTime)
        .Field("maxSeed", &LuckySpinUI::maxSeed)
        .Field("rewardDuration", &LuckySpinUI::rewardDuration)
        .Field("toPointerDirection", &LuckySpinUI::toPointerDirection)
        .Method("FreeSpinClick", &LuckySpinUI::FreeSpinClick)
        .Method("VideoSpinClick", &LuckySpinUI::VideoSpinClick);
}

void LuckySpinUI::Start() {
    // The wait counts from here, so the first free spin also takes a full rewardDuration.
    _lastFreeSpin = Time::RealtimeSinceStartup();
    _hooks.Add(freeSpinButton.Get(), this, &LuckySpinUI::FreeSpinClick);
    _hooks.Add(videoSpinButton.Get(), this, &LuckySpinUI::VideoSpinClick);
    StartSequence(Countdown());
}

void LuckySpinUI::OnDisable() {
    // SpinRoutine clears the flag only at its end, so a spin cut short by disabling would
    // otherwise leave both buttons refusing clicks.
    _spinning = false;
}

void LuckySpinUI::OnDestroy() {
    _hooks.Clear();
}

bool LuckySpinUI::FreeSpinReady() const {
    return Time::RealtimeSinceStartup() - _lastFreeSpin >= rewardDuration;
}

Sequence LuckySpinUI::Countdown() {
    for (;;) {
        // With a rewardDuration of 60 and 12.4 s gone, 47.6 s are left and the cast below shows
        // 47. The max stops the figure at 0 once the wait is over.
        const float left = std::max(0.0f, rewardDuration - (Time::RealtimeSinceStartup() - _lastFreeSpin));
        const bool ready = FreeSpinReady();
        if (Text* label = freeSpinLabel.Get()) label->SetText(ready ? "Free Spin is READY!" : "Free Spin in:");
        if (Text* time = freeSpinTime.Get()) time->SetText(ready ? "Now" : TimerScreen::Countdown(static_cast<int>(left)));
        co_await WaitRealSeconds(0.1);
    }
}

void LuckySpinUI::FreeSpinClick() {
    if (_spinning || !FreeSpinReady()) return;
    // The next wait begins at the click, not when the wheel stops.
    _lastFreeSpin = Time::RealtimeSinceStartup();
    StartSpin();
}

void LuckySpinUI::VideoSpinClick() {
    if (_spinning) return;
    Ref<LuckySpinUI> self(this);
    RewardedAdOrder::Show(
        [self] {
            // The reward can arrive after the panel was closed or destroyed, so both are checked
            // before spinning. An ad spin leaves the free spin's clock alone.
            if (LuckySpinUI* s = self.Get(); s && s->GetGameObject()->ActiveInHierarchy()) s->StartSpin();
        },
        nullptr);
}

void LuckySpinUI::StartSpin() {
    // Checked again here because another spin may have begun while the ad was showing.
    if (_spinning) return;
    StartSequence(SpinRoutine(WheelSpin::PrizeFor(prizeSeed, Random::Range(0, maxSeed))));
}

Sequence LuckySpinUI::SpinRoutine(int prize) {
    _spinning = true;
    _prize = prize;
    _spin.toPointerDirection = toPointerDirection;
    // A prize without a marker gives a null one. A negative prize turns into a huge size_t and
    // fails the same test.
    const Transform* marker =
        static_cast<size_t>(prize) < prizePosition.size() ? prizePosition[static_cast<size_t>(prize)].Get() : nullptr;
    // The flag stays set until the turn has finished, so clicks during it are dropped.
    co_await _spin.Turn(Wheel.Get(), marker, nullptr);
    Log::Message("Prize ID " + std::to_string(prize));
    _spinning = false;
}

}  // namespace zorvane
