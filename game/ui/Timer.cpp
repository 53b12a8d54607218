/*
 * One instance lives on across scenes; Awake removes later copies. Start rebuilds the countdown
 * from the stored remainder less the time spent away, Update runs it down and shows it, and a
 * pause or quit stores it again with the current clock.
 */
#include "game/ui/Timer.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>

#include "engine/core/FloatText.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/ObjectTree.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/data/StoredEntry.h"

namespace zorvane {

using namespace zv;

namespace {
constexpr const char* kRemainingTime = "RemainingTime";
constexpr const char* kLastQuitTime = "LastQuitTime";
// Ticks from 1 January 0001 to 1 January 1970.
constexpr int64_t kUnixEpochTicks = 621355968000000000LL;
}  // namespace

ZV_REGISTER(Timer) {
    t.Field("UIParticle", &Timer::UIParticle)
        .Field("TouchEffectCanvas", &Timer::TouchEffectCanvas)
        .Field("_timerCountDown", &Timer::_timerCountDown);
}

int64_t Timer::NowTicks() {
    const auto now = std::chrono::system_clock::now();
    const auto micros = std::chrono::duration_cast<std::chrono::microseconds>(now.time_since_epoch()).count();
    const std::time_t secs = std::chrono::system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&secs, &local);
    // A tick is 100 nanoseconds, so microseconds are multiplied by 10. The zone offset is in
    // seconds and is brought to microseconds first: one hour adds 36,000,000,000 ticks.
    return kUnixEpochTicks +
           (static_cast<int64_t>(micros) + static_cast<int64_t>(local.tm_gmtoff) * 1000000) * 10;
}

std::string Timer::FormatCountdown(float seconds) {
    // Negative time is shown as zero. Fractions are cut off: 3725.9 gives "01 : 02 : 05".
    const double s = std::max(0.0, static_cast<double>(seconds));
    const long hours = static_cast<long>(std::floor(s / 3600.0));
    const long minutes = static_cast<long>(std::floor(std::fmod(s, 3600.0) / 60.0));
    const long rest = static_cast<long>(std::floor(std::fmod(s, 60.0)));
    char buf[48];
    std::snprintf(buf, sizeof buf, "%02ld : %02ld : %02ld", hours, minutes, rest);
    return buf;
}

std::string Timer::GetTimeRemaining() const {
    return FormatCountdown(_remainingTime);
}

void Timer::Awake() {
    // The first instance wins. A later copy destroys its own object, and OnDestroy clears
    // s_instance just for the registered one, so the copy's end does not unregister the first.
    if (s_instance) {
        Object::Destroy(GetGameObject());
        return;
    }
    s_instance = this;
    Object::DontDestroyOnLoad(GetGameObject());
}

void Timer::OnDestroy() {
    if (s_instance.Get() == this) s_instance = nullptr;
}

void Timer::Start() {
    if (auto stored = StoredEntry::ReadFloat(kRemainingTime)) {
        _remainingTime = *stored;
        if (auto quit = StoredEntry::ReadString(kLastQuitTime)) {
            if (auto ticks = ParseDouble(*quit)) {
                // Ten million ticks make a second: 5000 s stored and 1800 s away leave 3200.
                // Without a readable quit time the stored value is used as it is. A result of zero
                // or less is turned into a full day by the first Update.
                _remainingTime -= static_cast<float>((static_cast<double>(NowTicks()) - *ticks) / 1e7);
            }
        }
    } else {
        _remainingTime = kDay;
    }
}

void Timer::Update() {
    if (Input::GetMouseButtonDown(0)) {
        // The previous effect goes before a new one is made, so quick presses do not pile them up.
        if (GameObject* old = _touchingFX.Get()) Object::Destroy(old);
        _touchingFX = nullptr;
        if (GameObject* effect = UIParticle.Get()) {
            GameObject* fx = Object::Instantiate(effect, TouchEffectCanvas.Get());
            fx->SetActive(true);
            const Vector2 p = Input::MousePosition();
            fx->GetTransform()->SetPosition({p.x, p.y, 0});
            fx->GetTransform()->SetLocalRotation(Quaternion::Identity());
            _touchingFX = fx;
        }
    }
    if (_remainingTime > 0)
        _remainingTime -= Time::DeltaTime();
    else
        _remainingTime = kDay;
    if (zv::Text* label = _timerCountDown.Get()) label->SetText(GetTimeRemaining());
}

void Timer::Store() {
    // The two entries belong together: Start subtracts the time since LastQuitTime from this
    // remainder, so writing one without the other would give a wrong countdown.
    StoredEntry::WriteFloat(kRemainingTime, _remainingTime);
    StoredEntry::WriteString(kLastQuitTime, FormatInt(NowTicks()));
    StoredEntry::Flush();
}

void Timer::OnApplicationPause(bool paused) {
    if (paused) Store();
}

void Timer::OnApplicationQuit() {
    Store();
}

void Timer::ResetForTests() {
    s_instance = nullptr;
}

}  // namespace zorvane
