/*
 * The time left is worked out from Now() and the last claim instead of being counted down, so a
 * late refresh does not add up to an error. Start reads the claim time and launches Refresh, which
 * updates the texts and readyReward ten times a second. Update uses that flag to pulse the ready
 * message.
 */
#include "game/ui/TimerScreen.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/Log.h"
#include "engine/core/ObjectTree.h"
#include "engine/core/Time.h"
#include "engine/ui/Text.h"
#include "game/data/StoredEntry.h"

namespace zorvane {

using namespace zv;

namespace {
float g_clockRate = 1.0f;
}

ZV_REGISTER(TimerScreen) {
    t.Field("_timeText", &TimerScreen::_timeText)
        .Field("_rewardText", &TimerScreen::_rewardText)
        .Field("rewardDuration", &TimerScreen::rewardDuration)
        .Field("lerpedColor", &TimerScreen::lerpedColor)
        .Method("CreateNewReward", &TimerScreen::CreateNewReward)
        .Method("ResetlastTimeGetReward", &TimerScreen::ResetlastTimeGetReward);
}

float TimerScreen::Now() {
    // The rate scales the whole time since the start: at rate 10, 30 real seconds read as 300.
    // Changing it therefore makes the clock jump.
    return Time::RealtimeSinceStartup() * g_clockRate;
}

void TimerScreen::SetClockRate(float rate) {
    g_clockRate = rate > 0.0f ? rate : 1.0f;
}

float TimerScreen::ClockRate() {
    return g_clockRate;
}

std::string TimerScreen::Countdown(int seconds) {
    char text[16];
    // 125 gives "02:05". Minutes do not roll over into hours, so 3600 gives "60:00".
    std::snprintf(text, sizeof text, "%02d:%02d", seconds / 60, seconds % 60);
    return text;
}

bool TimerScreen::canGetReward() const {
    return rewardDuration <= Now() - lastTimeGetReward;
}

void TimerScreen::CreateNewReward() {
    readyReward = false;
    lastTimeGetReward = Now();
    StoredEntry::WriteFloat(kStoreKey, lastTimeGetReward);
    Log::Message("LastTimeGetReward: " + std::to_string(lastTimeGetReward));
}

float TimerScreen::GetTimeLeft() const {
    // The upper limit matters when the stored claim time is ahead of Now(): the wait is then the
    // full rewardDuration, not more.
    return std::clamp(rewardDuration - (Now() - lastTimeGetReward), 0.0f, rewardDuration);
}

void TimerScreen::ResetlastTimeGetReward() {
    // Changes just the stored entry; lastTimeGetReward keeps its value until Start reads the store
    // again.
    StoredEntry::WriteFloat(kStoreKey, 0.0f);
}

void TimerScreen::Start() {
    // With no stored claim, the full wait starts now.
    lastTimeGetReward = StoredEntry::ReadFloat(kStoreKey).value_or(Now());
    StartSequence(Refresh());
}

Sequence TimerScreen::Refresh() {
    for (;;) {
        ShowTimeLeft();
        co_await WaitRealSeconds(0.1);
    }
}

void TimerScreen::ShowTimeLeft() {
    // Fractions are cut off, so 1.9 s shows as "00:01" and anything under one second shows the
    // ready message.
    const int s = static_cast<int>(GetTimeLeft());
    Text* time = _timeText.Get();
    Text* reward = _rewardText.Get();
    if (s == 0) {
        if (time) time->SetText("");
        if (reward) reward->SetText(kReadyText);
        readyReward = true;
        _isCounting = false;
    } else {
        if (time) time->SetText(Countdown(s));
        if (reward) reward->SetText("");
        readyReward = false;
        _isCounting = true;
    }
}

void TimerScreen::Update() {
    if (!readyReward) return;
    Text* reward = _rewardText.Get();
    if (!reward) return;
    // Once a second in real time (the menu's own time runs ten times faster behind it).
    const float t = Time::UnscaledTime();
    // A triangle wave over each second: p is 0 at the start, 0.25 after a quarter, 0.5 halfway,
    // then falls back. The colour goes from white to half grey and back.
    const float p = 0.5f - std::fabs(t - std::floor(t) - 0.5f);
    lerpedColor = {1 - p, 1 - p, 1 - p, 1};
    reward->color = lerpedColor;
}

}  // namespace zorvane
