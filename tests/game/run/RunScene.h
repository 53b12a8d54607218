#pragma once
// The real game scene for the run's tests: a fresh launch (scene test fixture), a run set up
// on a level from the carried choices, and helpers to push, to pass game time and to wait
// for the end screen.
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/data/App.h"
#include "game/data/GameData.h"
#include "game/data/UserData.h"
#include "game/run/EndScreen.h"
#include "game/run/Game.h"
#include "game/run/PowerBar.h"
#include "game/run/ScorePanel.h"
#include "game/scenes/HeadlessRun.h"
#include "tests/game/scenes/SceneFixture.h"

namespace zorvane::test {

class RunScene : public SceneTest {
  protected:
    static constexpr const char* kLevel = "1. Simple Stairs";
    // From a rest to the results of the run: the count (2.75 s) and the pause after it (0.75 s),
    // each wait ending at the first frame after it, at frames of the run's length.
    static constexpr float kToResults = 5.0f;

    RunScene() {
        zv::Log::SetMinLevel(zv::LogLevel::Warning);  // the doll logs every physics step
        App::Init();
        GameData::mode = GameMode::Normal;
        Game::randomSeed = 1;
    }
    ~RunScene() override { zv::Log::SetMinLevel(zv::LogLevel::Message); }

    // The game scene on `level` with the carried choices as they stand, set up. The scene's
    // slot machine is taken out of the run, so that a second rest counts down instead of
    // bringing its offer (the slot machine has tests of its own).
    Game* StartRun(const std::string& level = kLevel) {
        App::SetCurrentLevelName(level);
        engine->LoadSceneNow("Game");
        RunUntil([] { return Game::Instanse() && Game::Instanse()->IsSetUp(); }, 10);
        Game* game = Game::Instanse();
        if (game) game->_slotmachine = nullptr;
        return game;
    }
    // The play button released with the power bar at `power`.
    void Push(float power = 1.0f) {
        Game* game = Game::Instanse();
        ASSERT_NE(game, nullptr);
        if (PowerBar* bar = game->_powerBar.Get()) bar->SetValue(power);
        game->PlayButtonClick();
    }
    // Frames of the run's own length (as many physics steps as one frame may take) for
    // `seconds` of game time, or until the world freezes.
    void Run(float seconds) {
        const double until = zv::Time::NowPrecise() + seconds;
        while (zv::Time::NowPrecise() < until && zv::Time::TimeScale() > 0.0f)
            engine->Frame(HeadlessRun::FrameSeconds());
    }
    // Frames of the run's length until the end screen shows, at most `seconds` of game time.
    bool RunToEndScreen(float seconds = 120.0f) {
        const double until = zv::Time::NowPrecise() + seconds;
        while (zv::Time::NowPrecise() < until && zv::Time::TimeScale() > 0.0f) {
            Game* game = Game::Instanse();
            if (game && game->_endScreen && game->_endScreen->IsShown()) return true;
            engine->Frame(HeadlessRun::FrameSeconds());
        }
        return false;
    }
    // Frames of 1/60 s for `seconds` of real time (tweens and waits of the interface).
    void Wait(float seconds) { Frames(static_cast<int>(seconds * 60.0f) + 1); }

    static std::string TextOf(const zv::Ref<zv::Text>& text) {
        return text ? text->GetText() : std::string();
    }
    static bool Shown(const zv::Component* c) { return c && c->GetGameObject()->ActiveInHierarchy(); }
};

}  // namespace zorvane::test
