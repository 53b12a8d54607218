#pragma once
// The interface's part of the frame. At the start of every frame (after input) it fits the
// root canvases to the screen, places every rectangle, runs the layouts that changed and
// sends the pointer's events; after LateUpdate it lays out again, and it draws the canvases
// over the world cameras (a render overlay), by canvas sorting order, then hierarchy order.
#include <optional>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/core/Rect.h"
#include "engine/core/Vector2.h"
#include "engine/ui/EventSystem.h"

namespace zv {

class Canvas;
class GameObject;
class Graphic;
class Painter;

class UiSystem final : public EngineSystem {
  public:
    // The current engine's interface system (added on first use), or nullptr when it has none.
    static UiSystem& Current();
    static UiSystem* Find();

    UiSystem();
    ~UiSystem() override;

    void OnFrameBegin() override;
    void OnRender() override;
    void OnSceneUnloaded() override;

    void Register(Canvas* canvas);
    void Unregister(Canvas* canvas);

    // Fits, places and lays out every canvas for the screen as it is now.
    void UpdateLayout();
    // Draws every canvas into the painter's target.
    void Draw(Painter& painter);

    // A graphic as drawn: after the canvas groups and masks above it.
    struct Element {
        Graphic* graphic;
        float alpha;
        std::optional<Rect> clip;  // world rectangle
        bool raycasts;             // the groups above let the pointer reach it
    };
    // Every visible graphic, in drawing order (the last is on top).
    std::vector<Element> CollectElements();
    // The topmost graphic under a screen point that takes the pointer, or nullptr.
    Graphic* Raycast(Vector2 screen);

    EventSystem& Events() { return _events; }
    long FramesDrawn() const { return _framesDrawn; }

  private:
    std::vector<Canvas*> SortedBatches();
    std::vector<Canvas*> _canvases;
    EventSystem _events;
    int _overlay = 0;
    long _framesDrawn = 0;
};

}  // namespace zv
