// The level editor on the software renderer at 1280 x 720, drawn into an off-screen target,
// with a level of 300 items (ramps, blocks, platforms, boxes and stairs, turned and
// scaled, spread over the editor's area, some overlapping) and one of them selected:
//   BM_EditorFrame           one frame: the pointer moving over the view, the overlap test
//                            of every pair, the gizmo, the panels and the drawing;
//   BM_SaveWithThumbnail     saving that level: the 480 x 360 picture drawn off-screen and
//                            encoded, and the level file written.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "bench/GameSession.h"
#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/net/Reachability.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/sdk/SdkServices.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/PrefStore.h"
#include "engine/tween/Tweens.h"
#include "game/data/App.h"
#include "game/data/CustomLevel.h"
#include "game/editor/LevelEditor.h"
#include "game/physics/LevelItem.h"
#include "game/scenes/Scenes.h"

namespace {

using namespace zv;
using namespace zorvane;

using zv_bench::kFrame;
constexpr int kItems = 300;

class Session : public zv_bench::GameSession {
  public:
    Session() { OpenEditor(); }

  private:
    // A stored level of 300 items in a grid over the area, opened in the editor.
    void OpenEditor() {
        App::Init();
        auto level = std::make_shared<CustomLevel>("Busy");
        const char* kinds[] = {"Ramp", "Block", "Platform", "Box", "Stairs"};
        const Vector3 sizes[] = {{6, 2, 1}, {2, 2, 1}, {8, 1, 1}, {1.2f, 1.2f, 1}, {5, 3, 1}};
        std::vector<PlacedLevelItem> items;
        for (int i = 0; i < kItems; ++i) {
            const int kind = i % 5;
            const float x = -45.0f + static_cast<float>(i % 20) * 4.7f;
            const float y = -42.0f + static_cast<float>(i / 20) * 5.8f;
            items.push_back({kinds[kind], {x, y, 0}, {0, 0, static_cast<float>((i * 23) % 90 - 45)}, sizes[kind], 0,
                             true, false});
        }
        level->FillLevelItems(items, false);
        level->CameraPosition = {0, 0, -30};
        App::SetCustomLevel(level);
        engine().LoadSceneNow("LevelEditor");
        engine().RunFrames(5, kFrame);
        LevelEditor* editor = LevelEditor::Instance();
        editor->SelectLevelItem(editor->LevelItems()[150].Get());
        engine().RunFrames(5, kFrame);
    }
};

void BM_EditorFrame(benchmark::State& state) {
    Session session;
    long frame = 0;
    for (auto _ : state) {
        Input::QueueMousePosition({200.0f + static_cast<float>((frame * 37) % 880),
                                   150.0f + static_cast<float>((frame * 13) % 400)});
        ++frame;
        session.engine().Frame(kFrame);
    }
    state.counters["items"] = static_cast<double>(LevelEditor::Instance()->LevelItems().size());
}
BENCHMARK(BM_EditorFrame)->Unit(benchmark::kMillisecond)->MinTime(3.0);

void BM_SaveWithThumbnail(benchmark::State& state) {
    Session session;
    LevelEditor* editor = LevelEditor::Instance();
    for (auto _ : state) editor->OnSaveLevelClicked();
    state.counters["thumbnailBytes"] = static_cast<double>(App::CustomLevel()->Image()->size());
}
BENCHMARK(BM_SaveWithThumbnail)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
