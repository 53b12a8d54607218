#include <gtest/gtest.h>

#include "engine/render/Material.h"
#include "engine/render/Painter.h"
#include "engine/render/Screenshot.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Font.h"
#include "tests/engine/ui/UiTestScene.h"

namespace zv {
namespace {

using test::RenderUi;
using test::UiTest;

// Bounds of pixels brighter than black.
Rect InkBounds(const RenderTexture& t, Rect area) {
    int x0 = 1 << 30, y0 = 1 << 30, x1 = -1, y1 = -1;
    for (int y = static_cast<int>(area.y); y < static_cast<int>(area.YMax()); ++y) {
        for (int x = static_cast<int>(area.x); x < static_cast<int>(area.XMax()); ++x) {
            const Color32 c = t.GetPixel(x, y);
            if (c.r + c.g + c.b < 150) continue;
            x0 = std::min(x0, x);
            y0 = std::min(y0, y);
            x1 = std::max(x1, x);
            y1 = std::max(y1, y);
        }
    }
    if (x1 < 0) return {};
    return {static_cast<float>(x0), static_cast<float>(y0), static_cast<float>(x1 - x0 + 1),
            static_cast<float>(y1 - y0 + 1)};
}

class PictureTest : public UiTest {
  protected:
    PictureTest() {
        // A red square left of the middle and a white word right of it.
        UiFactory::CreateImage("Square", root, Color::Red(), {-400, 0}, {200, 200});
        UiFactory::CreateText("Word", root, "Zorvane", 100, {300, 0}, {600, 200}, TextAnchor::MiddleCenter,
                              Color::White());
    }
};

TEST_F(PictureTest, ImageAndTextScaleFromTheReferenceResolution) {
    ASSERT_NE(Font::Default(), nullptr);
    struct Case {
        int w, h;
    };
    for (const Case c : {Case{1920, 1080}, Case{1280, 720}}) {
        Screen::SetSize(c.w, c.h);
        Frames(1);
        const float s = static_cast<float>(c.w) / 1920.0f;
        auto shot = RenderUi(c.w, c.h);
        const float cx = c.w * 0.5f, cy = c.h * 0.5f;
        const Rect square = InkBounds(*shot, {0, 0, cx, static_cast<float>(c.h)});
        EXPECT_NEAR(square.x, cx - 500 * s, 1.5f) << c.w;
        EXPECT_NEAR(square.width, 200 * s, 1.5f) << c.w;
        EXPECT_NEAR(square.y, cy - 100 * s, 1.5f) << c.w;
        EXPECT_NEAR(square.height, 200 * s, 1.5f) << c.w;
        EXPECT_EQ(shot->GetPixel(static_cast<int>(cx - 400 * s), static_cast<int>(cy)),
                  (Color32{255, 0, 0, 255}));
        // The word is centred on its rectangle and sized with the canvas.
        const Rect word = InkBounds(*shot, {cx, 0, cx, static_cast<float>(c.h)});
        ASSERT_GT(word.width, 0) << c.w;
        EXPECT_NEAR(word.Center().x, cx + 300 * s, 6 * s + 2) << c.w;
        EXPECT_NEAR(word.Center().y, cy, 16 * s + 2) << c.w;
        EXPECT_GT(word.width, 330 * s);  // "Zorvane" at 100 units is about 400 units wide
        EXPECT_LT(word.width, 460 * s);
        EXPECT_GT(word.height, 60 * s);
        EXPECT_LT(word.height, 110 * s);
    }
}

TEST_F(PictureTest, TheScreenshotOfTheSceneHasTheInterfaceOnTop) {
    auto picture = Screenshot::Capture(1920, 1080);
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->GetPixel(560, 540), (Color32{255, 0, 0, 255}));
    // At another size than the screen's, the interface is scaled to the picture.
    auto small = Screenshot::Capture(960, 540);
    EXPECT_EQ(small->GetPixel(280, 270), (Color32{255, 0, 0, 255}));
    EXPECT_EQ(small->GetPixel(280 + 60, 270).r, 0);
}

TEST_F(PictureTest, CanvasGroupAlphaAndFillAmountShowInThePicture) {
    Image* bar = UiFactory::CreateImage("Bar", root, Color::Green(), {0, -300}, {400, 50});
    bar->type = ImageType::Filled;
    bar->fillMethod = FillMethod::Horizontal;
    bar->fillAmount = 0.25f;
    auto shot = RenderUi(1920, 1080);
    // The bar spans 760..1160; a quarter of it is drawn from the left.
    EXPECT_EQ(shot->GetPixel(780, 240).g, 255);
    EXPECT_EQ(shot->GetPixel(880, 240).g, 0);
    bar->fillMethod = FillMethod::Radial360;
    bar->fillAmount = 0.5f;  // clockwise from the bottom: the left half
    shot = RenderUi(1920, 1080);
    EXPECT_EQ(shot->GetPixel(800, 240).g, 255);
    EXPECT_EQ(shot->GetPixel(1120, 240).g, 0);
    auto* group = bar->GetGameObject()->AddComponent<CanvasGroup>();
    group->alpha = 0.5f;
    shot = RenderUi(1920, 1080);
    EXPECT_NEAR(shot->GetPixel(800, 240).g, 128, 2);
}

TEST_F(PictureTest, AnOutlineMaterialDrawsAroundTheSprite) {
    // A locked item's icon swaps to an outline material: the outline shows around its shape.
    auto sprite = Sprite::Create(Texture::Create(10, 10, {255, 255, 255, 255}));
    Image* icon = UiFactory::CreateImage("Icon", root, Color::White(), {0, 300}, {100, 100}, sprite);
    auto outline = Material::Create("Outline");
    outline->outlineWidth = 6;
    outline->outlineColor = Color::Green();
    auto shot = RenderUi(1920, 1080);
    EXPECT_EQ(shot->GetPixel(960, 840), (Color32{255, 255, 255, 255}));
    EXPECT_EQ(shot->GetPixel(906, 840).g, 0);  // just outside the left edge: nothing yet
    icon->material = outline;
    shot = RenderUi(1920, 1080);
    EXPECT_EQ(shot->GetPixel(960, 840), (Color32{255, 255, 255, 255}));
    EXPECT_EQ(shot->GetPixel(906, 840), (Color32{0, 255, 0, 255}));
}

}  // namespace
}  // namespace zv
