#pragma once

namespace zv {

// A part of the engine that takes part in the frame (physics, tweens, drawing, input ...).
// Systems are called in the order they were added within each phase.
class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    // Before anything else in a frame (input, window events).
    virtual void OnFrameBegin() {}
    // After FixedUpdate of a physics step: the step itself and its callbacks.
    virtual void OnFixedStep(float stepSeconds) { (void)stepSeconds; }
    // After sequences, before LateUpdate.
    virtual void OnTweens() {}
    // After LateUpdate.
    virtual void OnRender() {}
    // When a scene has been unloaded, before the next one is built.
    virtual void OnSceneUnloaded() {}
};

}  // namespace zv
