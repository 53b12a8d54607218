#include <gtest/gtest.h>

#include "engine/render/GridRenderer.h"
#include "engine/render/Material.h"
#include "tests/engine/render/RenderTestScene.h"

namespace zv::test {
namespace {

// A picture whose quarters tell where each corner of the texture went: red top-left, green
// top-right, white bottom-left, see-through bottom-right.
std::shared_ptr<Sprite> Quarters() {
    auto tex = Texture::Create(10, 10);
    for (int y = 0; y < 10; ++y) {
        for (int x = 0; x < 10; ++x) {
            const bool top = y >= 5, left = x < 5;
            tex->SetPixel(x, y, top ? (left ? Color32{255, 0, 0, 255} : Color32{0, 255, 0, 255})
                                    : (left ? Color32{255, 255, 255, 255} : Color32{0, 0, 0, 0}));
        }
    }
    tex->Apply();
    return Sprite::Create(tex, {0.5f, 0.5f}, 5.0f);  // two units across
}

TEST_F(RenderTest, ATurnedPictureKeepsItsCornersWhereTheTurnTakesThem) {
    GameObject* go = GameObject::Create("Turned");
    auto* r = go->AddComponent<SpriteRenderer>();
    r->sprite = Quarters();
    struct Case {
        float angle;
        Vector3 red, green, white, clear;  // world points inside each quarter
    };
    for (const Case& c : {Case{0, {-0.5f, 0.5f, 0}, {0.5f, 0.5f, 0}, {-0.5f, -0.5f, 0}, {0.5f, -0.5f, 0}},
                          Case{90, {-0.5f, -0.5f, 0}, {-0.5f, 0.5f, 0}, {0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}},
                          Case{30, {-0.75f, 0.2f, 0}, {0.2f, 0.75f, 0}, {-0.2f, -0.75f, 0}, {0.75f, -0.2f, 0}}}) {
        go->GetTransform()->SetEulerAngles({0, 0, c.angle});
        Draw();
        EXPECT_EQ(At(c.red), kRed) << c.angle;
        EXPECT_EQ(At(c.green), kGreen) << c.angle;
        EXPECT_EQ(At(c.white), kWhite) << c.angle;
        EXPECT_EQ(At(c.clear), kBlue) << c.angle;  // the sky shows through
        EXPECT_EQ(At({1.3f, 1.3f, 0}), kBlue) << c.angle;  // nothing outside the picture
    }
    // Mirrored and turned: the red quarter goes to the other side.
    r->flipX = true;
    go->GetTransform()->SetEulerAngles({0, 0, 90});
    Draw();
    EXPECT_EQ(At({-0.5f, 0.5f, 0}), kRed);
}

TEST_F(RenderTest, AGridDrawsOneLinePerCellWithinItsRectangle) {
    GameObject* go = GameObject::Create("Grid");
    go->GetTransform()->SetLocalScale({8, 8, 1});  // 8 units square around the origin
    auto* grid = go->AddComponent<GridRenderer>();
    grid->lineColor = {1, 1, 1, 1};
    grid->majorLineColor = {1, 0, 0, 1};
    grid->majorEvery = 4;
    grid->lineWidth = grid->majorLineWidth = 2;
    auto material = Material::Create("grid");
    material->mainTextureScale = {8, 8};  // one-unit cells
    grid->sharedMaterial = material;
    Draw();
    // Lines on every unit, the ones at -4, 0 and 4 strong; between them the sky.
    EXPECT_EQ(At({1, 0.5f, 0}), kWhite);
    EXPECT_EQ(At({0.5f, 1, 0}), kWhite);
    EXPECT_EQ(At({0, 0.5f, 0}), kRed);
    EXPECT_EQ(At({0.5f, 0.5f, 0}), kBlue);
    // The tiling sets the cells: four two-unit cells now.
    material->mainTextureScale = {4, 4};
    Draw();
    EXPECT_EQ(At({1, 0.5f, 0}), kBlue);
    EXPECT_EQ(At({2, 0.5f, 0}), kWhite);
    // Nothing outside its rectangle (the camera sees 5 units each way).
    EXPECT_EQ(At({4.6f, 4.6f, 0}), kBlue);
}

}  // namespace
}  // namespace zv::test
