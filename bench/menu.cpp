// The menu on the software renderer at 1280 x 720, drawn into an off-screen target:
//   BM_MainScreenFrame  one frame of the main screen (layout, the pointer moving over the
//                       buttons, drawing) over a clear sky, the demo put away;
//   BM_MenuDemoFrame    one frame of the menu with its background demo riding at ten times
//                       speed (the menu is built afresh every four seconds, so the frames
//                       measured are those of the ride, not of a rider at rest);
//   BM_BootToMainScreen from the boot scene to a main screen that takes taps, with the boot's
//                       own waits (the logo's delay, fade and stand, the cover's fades) passed
//                       in large time steps, so that what is measured is the work.
#include <benchmark/benchmark.h>

#include <memory>

#include "bench/GameSession.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/net/Reachability.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Screen.h"
#include "engine/resources/Resources.h"
#include "engine/sdk/SdkServices.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/PrefStore.h"
#include "engine/tween/Tweens.h"
#include "game/data/App.h"
#include "game/data/GameData.h"
#include "game/data/Sl.h"
#include "game/physics/Doll.h"
#include "game/physics/Vehicle.h"
#include "game/scenes/Scenes.h"
#include "game/ui/Loading.h"
#include "game/ui/MainMenu.h"
#include "game/ui/MainScreen.h"
#include "tests/game/scenes/GameStatics.h"
#include "game/ui/MenuArt.h"
#include "game/ui/MessageBox.h"
#include "game/ui/MusicManager.h"
#include "game/ui/Timer.h"

namespace {

using namespace zv;
using namespace zorvane;
using zv_bench::kFrame;

// The pointer sweeps over the play button and the rows below it.
// The menu, built and past its screen's intro.
void OpenMenu(Engine& engine) {
    App::Init();
    engine.LoadSceneNow("Menu");
    engine.RunFrames(70, kFrame);
}

bool Interactive(Engine& engine) {
    return engine.ActiveSceneName() == "Menu" && !Loading::IsVisible() && MainScreen::instance() &&
           MainScreen::instance()->IsHooked();
}

void MovePointer(long frame) {
    const float x = 200.0f + static_cast<float>((frame * 37) % 880);
    const float y = 300.0f + static_cast<float>((frame * 13) % 360);
    Input::QueueMousePosition({x, y});
}

void BM_MainScreenFrame(benchmark::State& state) {
    zv_bench::GameSession session;
    OpenMenu(session.engine());
    // The screen alone: the demo behind it is put away (the camera still clears the sky).
    Time::SetTimeScale(0.0f);
    if (MainMenu* menu = MainMenu::Instance()) {
        for (GameObject* go :
             {menu->_level ? menu->_level->GetGameObject() : nullptr,
              menu->_doll ? menu->_doll->GetGameObject() : nullptr,
              menu->_vehicle ? menu->_vehicle->GetGameObject() : nullptr, GameObject::Find("DemoProps")}) {
            if (go) go->SetActive(false);
        }
    }
    long frame = 0;
    for (auto _ : state) {
        MovePointer(frame++);
        session.engine().Frame(kFrame);
    }
}
BENCHMARK(BM_MainScreenFrame)->Unit(benchmark::kMillisecond);

void BM_MenuDemoFrame(benchmark::State& state) {
    zv_bench::GameSession session;
    OpenMenu(session.engine());
    long frame = 0;
    for (auto _ : state) {
        if (frame > 0 && frame % 240 == 0) {
            state.PauseTiming();
            OpenMenu(session.engine());
            state.ResumeTiming();
        }
        MovePointer(frame++);
        session.engine().Frame(kFrame);
    }
    state.counters["timeScale"] = Time::TimeScale();
}
BENCHMARK(BM_MenuDemoFrame)->Unit(benchmark::kMillisecond);

void BM_BootToMainScreen(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto session = std::make_unique<zv_bench::GameSession>();
        Resources::Refresh();  // templates read afresh, as at the start of the program
        Engine& engine = session->engine();
        state.ResumeTiming();
        engine.LoadSceneNow("First");
        // The boot's waits pass in quarter-second steps; the menu then runs at frame pace.
        int frames = 0;
        while (engine.ActiveSceneName() != "Menu" && frames < 400) {
            engine.Frame(0.25f);
            ++frames;
        }
        while (!Interactive(engine) && frames < 800) {
            engine.Frame(Loading::IsVisible() ? 0.25f : kFrame);
            ++frames;
        }
        state.PauseTiming();
        if (!Interactive(engine)) state.SkipWithError("the main screen never became interactive");
        state.counters["frames"] = frames;
        session.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_BootToMainScreen)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
