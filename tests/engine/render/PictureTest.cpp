/*
 * Draws small scenes into a render target and compares single pixels with the colours that belong
 * there. A test sets up objects with `Box` or by hand, calls `Draw`, and then samples with
 * `target->GetPixel`, in pixels from the bottom left, or with `At`, in world coordinates. In the
 * starting view 20 pixels make one unit and the background is blue, so blue means that nothing was
 * drawn at that place. Many tests change a property and draw again, which also checks that the new
 * value reaches the next picture. Samples keep a little away from edges, where rounding would
 * decide the colour.
 */
#include <gtest/gtest.h>

#include "engine/core/Mathf.h"
#include "engine/render/Material.h"
#include "tests/engine/render/RenderTestScene.h"

namespace zv {
namespace {

using test::RenderTest;

TEST_F(RenderTest, BoxIsDrawnWhereItStandsAndNowhereElse) {
    Box("Red", {2, 1, 0}, kRed);
    Draw();
    // 20 pixels per unit, origin at the centre: the box covers x 130..150 and y 110..130 (from the bottom).
    EXPECT_EQ(target->GetPixel(140, 120), kRed);
    EXPECT_EQ(target->GetPixel(131, 111), kRed);
    EXPECT_EQ(target->GetPixel(148, 128), kRed);
    // Three pixels outside the left side, then just outside the right, the bottom and the top.
    EXPECT_EQ(target->GetPixel(127, 120), kBlue);
    EXPECT_EQ(target->GetPixel(152, 120), kBlue);
    EXPECT_EQ(target->GetPixel(140, 107), kBlue);
    EXPECT_EQ(target->GetPixel(140, 133), kBlue);
    // The origin is empty; a box drawn without regard to its position would show here.
    EXPECT_EQ(target->GetPixel(100, 100), kBlue);
}

TEST_F(RenderTest, UprightSpritesKeepTheirPictureMagnifiedFlippedTintedAndSeeThrough) {
    // A 4 x 2 picture, left half red, right half green, with a clear first column: drawn 2
    // units wide (10 pixels a texel), so long runs of pixels share one texel.
    auto tex = Texture::Create(4, 2, kRed);
    for (int y = 0; y < 2; ++y) {
        tex->SetPixel(0, y, {0, 0, 0, 0});
        tex->SetPixel(2, y, kGreen);
        tex->SetPixel(3, y, kGreen);
    }
    tex->Apply();
    GameObject* go = GameObject::Create("Picture");
    auto* r = go->AddComponent<SpriteRenderer>();
    // Two texels per unit and a central pivot put the picture at x -1 to 1 and y -0.5 to 0.5, each
    // texel half a unit wide.
    r->sprite = Sprite::Create(tex, {0.5f, 0.5f}, 2.0f);  // 2 x 1 units
    struct Case {
        bool flip;
        Color tint;
        float x;  // world x of a texel centre, from left to right: -0.75, -0.25, 0.25, 0.75
        Color32 expected;
    };
    const Color32 clear = kBlue;
    // A tint multiplies the texel before blending. Red at alpha 0.5 over blue gives 128 red and
    // 127 blue; a tint without red leaves green as it is and turns red into opaque black, not into
    // a hole.
    const Case cases[] = {
        {false, Color::White(), -0.75f, clear},
        {false, Color::White(), -0.25f, kRed},
        {false, Color::White(), 0.25f, kGreen},
        {false, Color::White(), 0.75f, kGreen},
        {true, Color::White(), -0.75f, kGreen},
        {true, Color::White(), -0.25f, kGreen},
        {true, Color::White(), 0.25f, kRed},
        {true, Color::White(), 0.75f, clear},
        {false, Color{1, 1, 1, 0.5f}, -0.25f, {128, 0, 127, 255}},
        {false, Color{0, 1, 1, 1}, 0.75f, kGreen},
        {false, Color{0, 1, 1, 1}, -0.25f, {0, 0, 0, 255}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "flip " << c.flip << " x " << c.x << " tint a " << c.tint.a);
        r->flipX = c.flip;
        r->color = c.tint;
        Draw();
        // y = 0.2 lies within the upper row of texels, clear of the border between the rows at 0.
        const Color32 got = At({c.x, 0.2f, 0});
        // Two levels of slack cover the rounding of the half see-through case.
        EXPECT_NEAR(got.r, c.expected.r, 2);
        EXPECT_NEAR(got.g, c.expected.g, 2);
        EXPECT_NEAR(got.b, c.expected.b, 2);
        // Nothing spills past the picture's edges.
        EXPECT_EQ(At({1.05f, 0.2f, 0}), clear);
        EXPECT_EQ(At({0, 0.55f, 0}), clear);
    }
}

TEST_F(RenderTest, HigherSortingOrderDrawsOnTopWhateverTheCreationOrder) {
    Box("Top", {0, 0, 0}, kRed, 5);
    // The boxes span -0.5 to 0.5 and 0 to 1, so they overlap from 0 to 0.5.
    Box("Bottom", {0.5f, 0, 0}, kGreen, 1);
    Draw();
    EXPECT_EQ(At({0.2f, 0, 0}), kRed);    // overlap: the higher order wins although it was made first
    EXPECT_EQ(At({0.8f, 0, 0}), kGreen);  // the part only the lower one covers
}

TEST_F(RenderTest, EqualSortingOrderDrawsFarBeforeNear) {
    // The camera looks along +z from z = -10, so this box is 9 units away and the next one 13. The
    // near one is made first on purpose: creation order alone would put green on top.
    Box("Near", {0, 0, -1}, kRed);
    Box("Far", {0.5f, 0, 3}, kGreen);
    Draw();
    EXPECT_EQ(At({0.2f, 0, 0}), kRed);
    // With distance equal too, creation order decides: the later one is on top.
    Box("Later", {0, 0, -1}, kWhite);
    Draw();
    EXPECT_EQ(At({0.2f, 0, 0}), kWhite);
}

TEST_F(RenderTest, RotationAndScaleComeFromTheTransform) {
    SpriteRenderer* bar = Box("Bar", {0, 0, 0}, kRed);
    bar->GetTransform()->SetLocalScale({3, 0.5f, 1});  // 3 wide, half a unit high
    Draw();
    // The bar reaches 1.5 units to the side and a quarter of a unit up, so a sample 1.2 out tells
    // its two directions apart.
    EXPECT_EQ(At({1.2f, 0, 0}), kRed);
    EXPECT_EQ(At({0, 1.2f, 0}), kBlue);
    bar->GetTransform()->SetEulerAngles({0, 0, 90});
    Draw();
    EXPECT_EQ(At({1.2f, 0, 0}), kBlue);
    EXPECT_EQ(At({0, 1.2f, 0}), kRed);
    // Both samples are about 1.13 units from the centre. The first lies along the bar, within its
    // 1.5; the second lies across it and would turn red if the angle ran the other way.
    bar->GetTransform()->SetEulerAngles({0, 0, 45});
    Draw();
    EXPECT_EQ(At({0.8f, 0.8f, 0}), kRed);
    EXPECT_EQ(At({-0.8f, 0.8f, 0}), kBlue);
}

TEST_F(RenderTest, RotationIsInheritedFromTheParent) {
    GameObject* parent = GameObject::Create("Parent");
    SpriteRenderer* child = Box("Child", {0, 0, 0}, kRed);
    child->GetTransform()->SetParent(parent->GetTransform(), false);
    child->GetTransform()->SetLocalPosition({2, 0, 0});
    // The quarter turn carries the child's local offset (2, 0) to (0, 2) in the world, so its
    // position follows the parent as well as its angle.
    parent->GetTransform()->SetEulerAngles({0, 0, 90});
    Draw();
    EXPECT_EQ(At({0, 2, 0}), kRed);
    EXPECT_EQ(At({2, 0, 0}), kBlue);
}

TEST_F(RenderTest, OrthographicSizeSetsTheZoom) {
    Box("Red", {0, 0, 0}, kRed);
    Draw();
    EXPECT_EQ(target->GetPixel(100 + 8, 100), kRed);  // half a unit is 10 pixels
    EXPECT_EQ(target->GetPixel(100 + 12, 100), kBlue);
    // Pixels per unit are 200 / (2 * size). Here the box reaches 5 pixels from the centre, between
    // the samples at 3 and 7; at size 2.5 it reaches 20, between 18 and 22.
    camera->orthographicSize = 10;  // 10 pixels per unit
    Draw();
    EXPECT_EQ(target->GetPixel(100 + 3, 100), kRed);
    EXPECT_EQ(target->GetPixel(100 + 7, 100), kBlue);
    camera->orthographicSize = 2.5f;  // 40 pixels per unit
    Draw();
    EXPECT_EQ(target->GetPixel(100 + 18, 100), kRed);
    EXPECT_EQ(target->GetPixel(100 + 22, 100), kBlue);
}

TEST_F(RenderTest, FlipMirrorsAroundThePivot) {
    auto half = Texture::Create(10, 10, kRed);
    for (int y = 0; y < 10; ++y)
        for (int x = 5; x < 10; ++x) half->SetPixel(x, y, kGreen);
    // Point filtering keeps the border between the colours hard, without blended texels.
    half->filterMode = FilterMode::Point;
    SpriteRenderer* r = Box("Half", {0, 0, 0}, kRed);
    r->sprite = Sprite::Create(half, {0.5f, 0.5f}, 10);
    Draw();
    EXPECT_EQ(At({-0.3f, 0, 0}), kRed);
    EXPECT_EQ(At({0.3f, 0, 0}), kGreen);
    // The pivot is the middle of the picture, so the box stays where it is and its halves change
    // places.
    r->flipX = true;
    Draw();
    EXPECT_EQ(At({-0.3f, 0, 0}), kGreen);
    EXPECT_EQ(At({0.3f, 0, 0}), kRed);
}

TEST_F(RenderTest, ColourTintsAndHiddenRenderersAreSkipped) {
    SpriteRenderer* r = Box("White", {0, 0, 0}, kWhite);
    // The texture is white, so the tint appears unchanged.
    r->color = Color{0, 1, 0, 1};
    Draw();
    EXPECT_EQ(At({0, 0, 0}), kGreen);
    r->SetEnabled(false);
    Draw();
    EXPECT_EQ(At({0, 0, 0}), kBlue);
    // Enabled again first, so that the next check depends on the inactive object alone.
    r->SetEnabled(true);
    r->GetGameObject()->SetActive(false);
    Draw();
    EXPECT_EQ(At({0, 0, 0}), kBlue);
}

TEST_F(RenderTest, CullingMaskLeavesOutOtherLayers) {
    SpriteRenderer* r = Box("Red", {0, 0, 0}, kRed);
    r->GetGameObject()->SetLayer(5);
    // The mask has one bit per layer: this one has every bit but that of layer 5, and the later
    // one has that bit alone.
    camera->cullingMask = ~(1 << 5);
    Draw();
    EXPECT_EQ(At({0, 0, 0}), kBlue);
    camera->cullingMask = 1 << 5;
    Draw();
    EXPECT_EQ(At({0, 0, 0}), kRed);
}

TEST_F(RenderTest, TextureScaleRepeatsTheTexture) {
    auto half = Texture::Create(10, 10, kRed);
    for (int y = 0; y < 10; ++y)
        for (int x = 5; x < 10; ++x) half->SetPixel(x, y, kGreen);
    half->filterMode = FilterMode::Point;
    SpriteRenderer* r = Box("Tiles", {0, 0, 0}, kRed);
    r->sprite = Sprite::Create(half, {0.5f, 0.5f}, 2.5f);  // 4 units wide
    r->textureScale = {2, 1};
    Draw();
    // Two repeats across four units: red, green, red, green, one unit each.
    EXPECT_EQ(At({-1.5f, 0, 0}), kRed);
    EXPECT_EQ(At({-0.5f, 0, 0}), kGreen);
    EXPECT_EQ(At({0.5f, 0, 0}), kRed);
    EXPECT_EQ(At({1.5f, 0, 0}), kGreen);
    // The material's scale multiplies the renderer's.
    r->textureScale = {1, 1};
    r->GetMaterial()->mainTextureScale = {2, 1};
    Draw();
    // The renderer's scale is back at 1, so 1 * 2 from the material gives the same stripes as
    // before.
    EXPECT_EQ(At({0.5f, 0, 0}), kRed);
    EXPECT_EQ(At({1.5f, 0, 0}), kGreen);
}

TEST_F(RenderTest, TiledDrawModeRepeatsAtTheSpritesOwnSize) {
    auto half = Texture::Create(10, 10, kRed);
    for (int y = 0; y < 10; ++y)
        for (int x = 5; x < 10; ++x) half->SetPixel(x, y, kGreen);
    half->filterMode = FilterMode::Point;
    SpriteRenderer* r = Box("Ground", {0, 0, 0}, kRed);
    r->sprite = Sprite::Create(half, {0.5f, 0.5f}, 10);  // one unit
    r->drawMode = SpriteDrawMode::Tiled;
    // The sprite is one unit wide, so four units hold four copies, each red in its left half and
    // green in its right. The first runs from -2 to -1, which puts -1.75 in red and -1.25 in
    // green; 2.3 is past the end at 2.
    r->size = {4, 1};
    Draw();
    EXPECT_EQ(At({-1.75f, 0, 0}), kRed);
    EXPECT_EQ(At({-1.25f, 0, 0}), kGreen);
    EXPECT_EQ(At({1.25f, 0, 0}), kRed);
    EXPECT_EQ(At({1.75f, 0, 0}), kGreen);
    EXPECT_EQ(At({2.3f, 0, 0}), kBlue);
}

TEST_F(RenderTest, OwnMaterialLeavesTheSharedOneAlone) {
    auto shared = Material::Create("Tint");
    SpriteRenderer* a = Box("A", {-2, 0, 0}, kWhite);
    SpriteRenderer* b = Box("B", {2, 0, 0}, kWhite);
    a->sharedMaterial = shared;
    b->sharedMaterial = shared;
    // `GetMaterial` gives `a` a material of its own, so the change must reach neither `b` nor
    // `shared`. Writing through `sharedMaterial` would tint both boxes.
    a->GetMaterial()->color = Color::Red();
    Draw();
    EXPECT_EQ(At({-2, 0, 0}), kRed);
    EXPECT_EQ(At({2, 0, 0}), kWhite);
    EXPECT_EQ(shared->color, Color::White());
}

TEST_F(RenderTest, OutlineMaterialDrawsARimAroundTheShape) {
    auto outline = Material::Create("Outline");
    outline->outlineWidth = 4;
    outline->outlineColor = Color::Black();
    SpriteRenderer* r = Box("Icon", {0, 0, 0}, kRed);
    r->sharedMaterial = outline;
    Draw();
    EXPECT_EQ(target->GetPixel(100, 100), kRed);
    // The box ends 10 pixels from the centre and the rim is 4 wide, so 12 is in the rim and 17 is
    // beyond it.
    EXPECT_EQ(target->GetPixel(100 + 12, 100), (Color32{0, 0, 0, 255}));  // 2 pixels outside the edge
    EXPECT_EQ(target->GetPixel(100 + 17, 100), kBlue);
    // The renderer holds this same material, so changes made after assigning it show in the next
    // draw.
    outline->silhouette = true;
    outline->color = Color::Gray();
    Draw();
    EXPECT_EQ(target->GetPixel(100, 100), (Color32{128, 128, 128, 255}));  // the tint alone, not the texture
}

TEST_F(RenderTest, AdditiveBlendAddsLight) {
    Box("Red", {0, 0, 0}, kRed);
    // Order 1 draws the glow after the red box. Plain alpha blending would then leave pure green;
    // adding gives red and green together.
    SpriteRenderer* glow = Box("Glow", {0, 0, 0}, kGreen, 1);
    glow->sharedMaterial = Material::Create("Glow");
    glow->sharedMaterial->blend = BlendMode::Additive;
    Draw();
    EXPECT_EQ(At({0, 0, 0}), (Color32{255, 255, 0, 255}));
}

TEST_F(RenderTest, CamerasDrawByDepthAndIntoTheirOwnRectangle) {
    Box("Red", {0, 0, 0}, kRed);
    GameObject* go = GameObject::Create("Inset");
    go->GetTransform()->SetPosition({100, 100, -10});  // looks at empty space
    auto* inset = go->AddComponent<Camera>();
    inset->backgroundColor = Color::Green();
    // A quarter of 200 is 50 pixels, so (10, 10) is inside the inset and (60, 60) is outside.
    inset->rect = {0, 0, 0.25f, 0.25f};
    inset->depth = 1;
    Draw();
    EXPECT_EQ(target->GetPixel(100, 100), kRed);
    EXPECT_EQ(target->GetPixel(10, 10), kGreen);  // bottom-left quarter of a quarter
    EXPECT_EQ(target->GetPixel(60, 60), kBlue);
    // The main camera's own blue background then covers the inset's corner, since its rectangle is
    // the whole screen.
    inset->depth = -1;  // now the main camera draws over it
    Draw();
    EXPECT_EQ(target->GetPixel(10, 10), kBlue);
}

TEST_F(RenderTest, CameraWithATargetDrawsThereAndNotOnTheScreen) {
    Box("Red", {0, 0, 0}, kRed);
    auto picture = std::make_shared<RenderTexture>(40, 30);
    // This was the scene's one camera, so nothing is left to paint its blue background on the
    // screen.
    camera->targetTexture = picture;
    Draw();
    EXPECT_EQ(target->GetPixel(100, 100), (Color32{0, 0, 0, 255}));  // no camera draws on the screen
    EXPECT_EQ(picture->GetPixel(20, 15), kRed);
    // The camera measures itself against its target: 30 pixels for 10 units.
    EXPECT_EQ(camera->PixelWidth(), 40);
    EXPECT_NEAR(camera->WorldToScreenPoint({1, 1, 0}).y, 15 + 3, 1e-3);
}

TEST_F(RenderTest, RenderingIntoANewTargetOnDemand) {
    Box("Red", {0, 0, 0}, kRed);
    auto shot = std::make_shared<RenderTexture>(480, 360, 24);
    camera->targetTexture = shot;
    // Draws at once, without a call to `Draw`.
    camera->Render();
    // The target is detached before reading; `shot` still holds the finished picture.
    camera->targetTexture = nullptr;
    auto pixels = shot->ReadPixels();
    // A wrong size ends the test here, as the pixel positions below depend on it.
    ASSERT_EQ(pixels->Width(), 480);
    EXPECT_EQ(pixels->GetPixel(240, 180), kRed);
    EXPECT_EQ(pixels->GetPixel(5, 5), kBlue);
    // 360 pixels for 10 units: the box spans 36 pixels.
    EXPECT_EQ(pixels->GetPixel(240 + 16, 180), kRed);
    // Half the box is 18 pixels: 16 is still inside it and 20 is outside.
    EXPECT_EQ(pixels->GetPixel(240 + 20, 180), kBlue);
}

TEST_F(RenderTest, MainCameraIsTheEnabledOneTaggedMainCamera) {
    EXPECT_EQ(Camera::Main(), camera);
    GameObject* other = GameObject::Create("Other");
    auto* second = other->AddComponent<Camera>();
    // Being enabled is not enough: the second camera has no tag yet, so it is not chosen now, nor
    // when the first one is disabled.
    EXPECT_EQ(Camera::Main(), camera);
    camera->SetEnabled(false);
    EXPECT_EQ(Camera::Main(), nullptr);
    other->SetTag("MainCamera");
    EXPECT_EQ(Camera::Main(), second);
    // Takes effect within the call, with no draw in between; `second` must not be used after it.
    Object::DestroyImmediate(other);
    EXPECT_EQ(Camera::Main(), nullptr);
}

TEST_F(RenderTest, DestroyedRendererIsNoLongerDrawn) {
    SpriteRenderer* r = Box("Red", {0, 0, 0}, kRed);
    Draw();
    EXPECT_EQ(At({0, 0, 0}), kRed);
    Object::Destroy(r->GetGameObject());
    Draw();
    EXPECT_EQ(At({0, 0, 0}), kBlue);
}

TEST_F(RenderTest, PerspectiveCameraShrinksWithDistance) {
    camera->orthographic = false;
    camera->fieldOfView = 90;  // at distance 10 the view is 20 units high: 10 pixels per unit
    Box("Near", {-3, 0, 0}, kRed);
    Box("Far", {3, 0, 10}, kGreen);  // distance 20: 5 pixels per unit
    Draw();
    EXPECT_EQ(target->GetPixel(100 - 30, 100), kRed);
    // Half of the near box is 5 pixels and half of the far one 2.5, so the same step of 4 stays
    // inside the one and leaves the other.
    EXPECT_EQ(target->GetPixel(100 - 30 + 4, 100), kRed);
    EXPECT_EQ(target->GetPixel(100 + 15, 100), kGreen);
    EXPECT_EQ(target->GetPixel(100 + 15 + 4, 100), kBlue);
    Box("Behind", {0, 0, -20}, kWhite);  // behind the camera: not drawn
    Draw();
    // Dividing by a negative depth would still put that box in the middle of the screen, so the
    // middle is the place to look.
    EXPECT_EQ(target->GetPixel(100, 100), kBlue);
}

}  // namespace
}  // namespace zv
