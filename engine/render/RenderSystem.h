#pragma once
// Draws the scene every frame: each camera from the lowest depth up, into its own target or
// the display, then the overlays (the interface). Without a display (headless) nothing is
// drawn in the frame loop, but scenes can still be drawn on demand into any target.
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/EngineSystem.h"

namespace zv {

class Camera;
class Painter;
class RenderTarget;

class RenderSystem final : public EngineSystem {
  public:
    // The current engine's render system (added on first use).
    static RenderSystem& Current();

    // Where cameras without a target draw each frame (the window); nullptr: nowhere.
    void SetDisplay(std::shared_ptr<RenderTarget> display);
    const std::shared_ptr<RenderTarget>& Display() const { return _display; }

    void OnRender() override;

    // Every camera: those with a target into it, the others into `output`; then the overlays.
    void RenderScene(RenderTarget& output);
    // One camera into `output`.
    void RenderCamera(Camera& camera, RenderTarget& output);

    // Drawn after the cameras, by ascending order (then as added), in the output's pixels.
    using Overlay = std::function<void(Painter&)>;
    int AddOverlay(int order, Overlay overlay);
    void RemoveOverlay(int id);

    // Frames drawn to the display so far.
    long FramesDrawn() const { return _framesDrawn; }

  private:
    struct OverlayEntry {
        int id, order;
        Overlay draw;
    };
    std::shared_ptr<RenderTarget> _display;
    std::vector<OverlayEntry> _overlays;
    int _nextOverlay = 1;
    long _framesDrawn = 0;
};

}  // namespace zv
