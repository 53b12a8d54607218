#pragma once
// Runs every tween of the engine: scaled and unscaled ones after the frame's sequences,
// physics ones in each fixed step. Tweens keep running on inactive objects; they end when
// they complete, are killed, or their target is destroyed.
#include <memory>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/core/Random.h"
#include "engine/tween/TweenItem.h"
#include "engine/tween/TweenTypes.h"

namespace zv {

class Object;

class TweenSystem final : public EngineSystem {
  public:
    // The current engine's system, made on first use.
    static TweenSystem& Get();
    // The current engine's system if it has one (nullptr without an engine, too).
    static TweenSystem* Find();

    void OnFixedStep(float stepSeconds) override;
    void OnTweens() override;

    void Add(std::shared_ptr<detail::TweenItem> item);

    // Every tween or chain whose target is `target` (or a component of the game object
    // `target`). Each returns how many it touched.
    int Kill(const Object* target, bool complete = false);
    int Complete(const Object* target);
    int Pause(const Object* target);
    int Play(const Object* target);
    bool IsTweening(const Object* target) const;
    void KillAll(bool complete = false);
    // Tweens and chains still running or waiting (those inside chains not counted).
    int ActiveCount() const;

    // A starting tween ends the running ones on the same property of the same target
    // (when the rule is on).
    void ReplaceOthers(const detail::TweenItem& starting);
    // "position" and "position.x" are one property; "position.x" and "position.y" are not.
    static bool SameProperty(const std::string& a, const std::string& b);

    // Random offsets of shakes: a generator of the tween system's own, so that shaking never
    // changes the game's draws.
    Rng& ShakeRandom() { return _shakeRandom; }

    // Process-wide options (set once at start-up).
    static void SetReplaceSameProperty(bool replace);
    static bool ReplaceSameProperty();
    static void SetLogLevel(TweenLogLevel level);
    static TweenLogLevel LogLevel();

  private:
    void Update(UpdateType type, float seconds);
    void Compact();
    template <class F>
    int ForTargets(const Object* target, F&& f) const;

    std::vector<std::shared_ptr<detail::TweenItem>> _items;
    int _updating = 0;
    Rng _shakeRandom{7919};
};

}  // namespace zv
