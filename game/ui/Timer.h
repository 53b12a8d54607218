#pragma once
// A persistent helper of the menus: a touch effect under every press, and a 24-hour
// countdown kept across launches (it runs on scaled time, so it speeds up with the menu's
// demo and stops while a run is paused).
#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace zv {
class GameObject;
class Text;
class Transform;
}  // namespace zv

namespace zorvane {

class Timer : public zv::Component {
    ZV_COMPONENT(Timer, zv::Component)
  public:
    static constexpr float kDay = 86400.0f;
    static Timer* instance() { return s_instance.Get(); }

    // Set on the scene object: the touch effect's template (kept inactive) and its canvas.
    zv::Ref<zv::GameObject> UIParticle;
    zv::Ref<zv::Transform> TouchEffectCanvas;
    zv::Ref<zv::Text> _timerCountDown;

    // The effect made for the last press, if it is still there.
    zv::GameObject* TouchingFX() const { return _touchingFX.Get(); }
    float RemainingTime() const { return _remainingTime; }
    // "hh : mm : ss" of the countdown.
    std::string GetTimeRemaining() const;
    static std::string FormatCountdown(float seconds);
    // The local date and time now as 100-nanosecond ticks since 1 January 0001.
    static int64_t NowTicks();

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

    static void ResetForTests();

  private:
    void Store();
    static inline zv::Ref<Timer> s_instance;
    zv::Ref<zv::GameObject> _touchingFX;
    float _remainingTime = kDay;
};

}  // namespace zorvane
