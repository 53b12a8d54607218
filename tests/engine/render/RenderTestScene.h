#pragma once
// A small scene for picture tests: an orthographic camera looking at the origin and
// helpers that place plain coloured boxes.
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "tests/support/TestEngine.h"

namespace zv::test {

class RenderTest : public EngineTest {
  protected:
    static constexpr int kSize = 200;  // 200 x 200 pixels, orthographic size 5: 20 pixels per unit

    RenderTest() : target(std::make_shared<RenderTexture>(kSize, kSize)) {
        GameObject* go = GameObject::Create("Main Camera");
        go->SetTag("MainCamera");
        go->GetTransform()->SetPosition({0, 0, -10});
        camera = go->AddComponent<Camera>();
        camera->backgroundColor = Color::Blue();
        RenderSystem::Current().SetDisplay(target);
    }

    // A one-unit square of solid colour, 10 x 10 texture pixels.
    static std::shared_ptr<Sprite> Square(Color32 c, float ppu = 10.0f) {
        return Sprite::Create(Texture::Create(10, 10, c), {0.5f, 0.5f}, ppu);
    }

    SpriteRenderer* Box(const char* name, Vector3 position, Color32 c, int order = 0) {
        GameObject* go = GameObject::Create(name);
        go->GetTransform()->SetPosition(position);
        auto* r = go->AddComponent<SpriteRenderer>();
        r->sprite = Square(c);
        r->sortingOrder = order;
        return r;
    }

    // Draws one frame into the display.
    void Draw() { Frames(1); }

    // The pixel under a world point.
    Color32 At(Vector3 world) const {
        const Vector3 s = camera->WorldToScreenPoint(world);
        return target->GetPixel(static_cast<int>(s.x), static_cast<int>(s.y));
    }

    static constexpr Color32 kRed{255, 0, 0, 255};
    static constexpr Color32 kGreen{0, 255, 0, 255};
    static constexpr Color32 kBlue{0, 0, 255, 255};
    static constexpr Color32 kWhite{255, 255, 255, 255};

    std::shared_ptr<RenderTexture> target;
    Camera* camera = nullptr;
};

}  // namespace zv::test

namespace zv {
inline std::ostream& operator<<(std::ostream& os, const Color32& c) {
    return os << "(" << int(c.r) << ", " << int(c.g) << ", " << int(c.b) << ", " << int(c.a) << ")";
}
}  // namespace zv
