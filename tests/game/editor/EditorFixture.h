#pragma once
// The level editor scene on a fresh game: helpers to find its parts, to press and drag the
// pointer, and to turn world points into screen points through the editor camera.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/render/Camera.h"
#include "game/data/App.h"
#include "game/data/CustomLevel.h"
#include "game/editor/CameraScrollAndZoom.h"
#include "game/editor/LevelEditor.h"
#include "game/editor/SelectedItemPanel.h"
#include "game/physics/LevelItem.h"
#include "tests/game/scenes/SceneFixture.h"

namespace zorvane::test {

class EditorTest : public SceneTest {
  protected:
    // Opens the editor on `level` (none: as the main screen's path with no level chosen).
    LevelEditor* OpenEditor(std::shared_ptr<CustomLevel> level = nullptr) {
        App::Init();
        App::SetCustomLevel(std::move(level));
        engine->LoadSceneNow("LevelEditor");
        Frames(2);
        return LevelEditor::Instance();
    }
    LevelEditor* Editor() { return LevelEditor::Instance(); }
    CameraScrollAndZoom* Cam() { return Editor()->_cameraScrollAndZoom.Get(); }
    SelectedItemPanel* Gizmo() { return Editor()->_selectedItemPanel.Get(); }
    LevelItem* Zone() { return Editor()->_stickmanZone.Get(); }

    zv::Vector2 ScreenOf(const zv::Vector3& world) {
        const zv::Vector3 s = Cam()->Camera()->WorldToScreenPoint(world);
        return {s.x, s.y};
    }
    void MoveTo(zv::Vector2 p, int frames = 1) {
        zv::Input::QueueMousePosition(p);
        Frames(frames);
    }
    void Press(zv::Vector2 p) {
        MoveTo(p);
        zv::Input::QueueMouseButton(0, true);
        Frames(1);
    }
    void Release() {
        zv::Input::QueueMouseButton(0, false);
        Frames(1);
    }
    // A press at `from`, moves in `steps` to `to`, a release there.
    void Drag(zv::Vector2 from, zv::Vector2 to, int steps = 8) {
        Press(from);
        for (int i = 1; i <= steps; ++i) MoveTo(from + (to - from) * (static_cast<float>(i) / steps));
        Release();
    }
    void Tap(zv::Vector2 p) {
        Press(p);
        Release();
    }
    void TapWorld(const zv::Vector3& world) { Tap(ScreenOf(world)); }
};

}  // namespace zorvane::test
