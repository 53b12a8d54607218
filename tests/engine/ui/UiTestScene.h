#pragma once
// A 1920 x 1080 screen with one canvas at the reference resolution (one canvas unit is one
// pixel, the origin of anchored positions in the middle), and a scripted pointer.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Transform.h"
#include "engine/render/Painter.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiSystem.h"
#include "tests/support/TestEngine.h"

namespace zv::test {

class UiTest : public EngineTest {
  protected:
    UiTest() {
        Screen::SetSize(1920, 1080);
        canvas = UiFactory::CreateCanvas("Canvas");
        root = canvas->GetTransform();
        Frames(1);
    }
    ~UiTest() override { Screen::SetSize(1280, 720); }

    // Screen point of a canvas point given from the middle of the screen.
    static Vector2 At(float x, float y) { return {960 + x, 540 + y}; }

    void MoveTo(Vector2 p) {
        Input::QueueMousePosition(p);
        Frames(1);
    }
    void Press(Vector2 p) {
        Input::QueueMousePosition(p);
        Input::QueueMouseButton(0, true);
        Frames(1);
    }
    void Release(Vector2 p) {
        Input::QueueMousePosition(p);
        Input::QueueMouseButton(0, false);
        Frames(1);
    }
    void Click(Vector2 p) {
        Press(p);
        Release(p);
    }
    // Moves while held, in steps, one frame each.
    void DragTo(Vector2 from, Vector2 to, int steps) {
        for (int i = 1; i <= steps; ++i) MoveTo(from + (to - from) * (static_cast<float>(i) / steps));
    }

    Button* MakeButton(const std::string& name, Vector2 position, Vector2 size = {200, 100}) {
        return UiFactory::CreateButton(name, root, name, position, size);
    }

    Canvas* canvas = nullptr;
    Transform* root = nullptr;
};

// Renders the whole screen off-screen.
inline std::shared_ptr<RenderTexture> RenderUi(int width, int height) {
    auto target = std::make_shared<RenderTexture>(width, height);
    target->Clear(Color::Black());
    Painter painter(*target);
    UiSystem::Current().Draw(painter);
    return target;
}

}  // namespace zv::test

namespace zv {
inline std::ostream& operator<<(std::ostream& os, const Color32& c) {
    return os << "(" << int(c.r) << ", " << int(c.g) << ", " << int(c.b) << ", " << int(c.a) << ")";
}
inline std::ostream& operator<<(std::ostream& os, const Vector2& v) {
    return os << "(" << v.x << ", " << v.y << ")";
}
}  // namespace zv
