// One frame of a menu-like screen on the software renderer at 1280 x 720: about sixty
// elements (a backdrop, panels, images with sprites, labels, buttons, a row laid out by a
// layout group, a scroll view with a list of cards), the pointer moving over it, layout,
// events and drawing into an off-screen target.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Transform.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Screen.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiSystem.h"

namespace {

using namespace zv;

std::shared_ptr<Sprite> Disc(Color32 c) {
    auto tex = Texture::Create(64, 64);
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 64; ++x) {
            const float dx = x - 31.5f, dy = y - 31.5f;
            if (dx * dx + dy * dy < 30 * 30) tex->SetPixel(x, y, c);
        }
    }
    tex->Apply();
    return Sprite::Create(tex);
}

// Returns the number of interface elements made.
int BuildScreen() {
    int n = 0;
    Canvas* canvas = UiFactory::CreateCanvas("Menu");
    Transform* root = canvas->GetTransform();
    UiFactory::CreateBackdrop(root, {0.1f, 0.15f, 0.25f, 1}, "Background");
    ++n;
    const auto coin = Disc({250, 200, 40, 255});
    const auto icon = Disc({90, 200, 250, 255});
    // Title and a coin counter.
    UiFactory::CreateText("Title", root, "ZORVANE", 120, {0, 420}, {1200, 160}, TextAnchor::MiddleCenter,
                          Color::White());
    UiFactory::CreateImage("CoinIcon", root, Color::White(), {700, 450}, {80, 80}, coin);
    UiFactory::CreateText("Coins", root, "<color=#ffd040>12 345</color>", 60, {820, 450}, {240, 80},
                          TextAnchor::MiddleLeft, Color::White());
    n += 3;
    // A row of six buttons under a layout group.
    RectTransform* row = UiFactory::CreateRect("Buttons", root, {0, -380}, {1700, 160});
    auto* h = row->GetGameObject()->AddComponent<HorizontalLayoutGroup>();
    h->spacing = 20;
    h->childControlWidth = true;
    h->childControlHeight = true;
    ++n;
    const char* labels[] = {"PLAY", "EDITOR", "SANDBOX", "REPLAYS", "OPTIONS", "STATS"};
    for (const char* l : labels) {
        Button* b =
            UiFactory::CreateButton(l, row->GetTransform(), l, {0, 0}, {260, 140}, {0.9f, 0.5f, 0.2f, 1}, 44);
        b->onClick.Add([] {});
        n += 2;
    }
    // A scroll view of ten cards, each a panel with an icon, a name and a price.
    Image* view = UiFactory::CreateImage("View", root, {0, 0, 0, 0.3f}, {0, 20}, {1700, 500});
    view->GetGameObject()->AddComponent<RectMask2D>();
    auto* scroll = view->GetGameObject()->AddComponent<ScrollRect>();
    RectTransform* content = UiFactory::CreateRect("Content", view->GetTransform(), {0, 0}, {3300, 460});
    content->SetAnchors({0, 0.5f}, {0, 0.5f});
    content->SetPivot({0, 0.5f});
    scroll->content = content;
    scroll->vertical = false;
    n += 2;
    for (int i = 0; i < 10; ++i) {
        Image* card = UiFactory::CreateImage("Card" + std::to_string(i), content->GetTransform(),
                                             {0.95f, 0.95f, 0.95f, 1}, {0, 0}, {300, 420});
        card->GetRectTransform()->SetAnchors({0, 0.5f}, {0, 0.5f});
        card->GetRectTransform()->SetAnchoredPosition({170.0f + 330.0f * i, 0});
        card->GetGameObject()->AddComponent<Button>();
        UiFactory::CreateImage("Icon", card->GetTransform(), Color::White(), {0, 60}, {200, 200}, icon);
        UiFactory::CreateText("Name", card->GetTransform(), "Doll " + std::to_string(i + 1), 40, {0, -100},
                              {280, 60});
        UiFactory::CreateText("Price", card->GetTransform(), std::to_string(500 * (i + 1)), 36, {0, -160},
                              {280, 50}, TextAnchor::MiddleCenter, {0.8f, 0.5f, 0.1f, 1});
        n += 4;
    }
    return n;
}

void BM_MenuScreenFrame(benchmark::State& state) {
    Engine engine;
    Screen::SetSize(1280, 720);
    auto target = std::make_shared<RenderTexture>(1280, 720);
    RenderSystem::Current().SetDisplay(target);
    const int elements = BuildScreen();
    engine.RunFrames(3);  // layouts and glyphs made
    long frame = 0;
    for (auto _ : state) {
        // The pointer sweeps across the buttons and cards (hover changes every few frames).
        const float x = 100.0f + static_cast<float>((frame * 37) % 1080);
        Input::QueueMousePosition({x, 200.0f + static_cast<float>((frame * 13) % 300)});
        engine.Frame(1.0f / 60.0f);
        ++frame;
    }
    state.counters["elements"] = elements;
    state.counters["drawn"] = static_cast<double>(UiSystem::Current().CollectElements().size());
}
BENCHMARK(BM_MenuScreenFrame)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
