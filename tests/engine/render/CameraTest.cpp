/*
 * Checks the conversions between world, screen and viewport coordinates, and the aspect ratio
 * behind them. The fixture supplies a camera, which some tests switch to perspective, move or give
 * another display before converting. Screen and viewport points carry the distance in front of the
 * camera in z, which is what lets a point be turned back into the world. The starting numbers rest
 * on a view of 200 x 200 pixels, 10 units high, seen from 10 units before the origin.
 */
#include <gtest/gtest.h>

#include "tests/engine/render/RenderTestScene.h"

namespace zv {
namespace {

using test::RenderTest;

void ExpectNear(const Vector3& a, const Vector3& b, float eps = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

TEST_F(RenderTest, OrthographicScreenPointsFromTheBottomLeft) {
    ExpectNear(camera->WorldToScreenPoint({0, 0, 0}), {100, 100, 10});
    ExpectNear(camera->WorldToScreenPoint({-5, -5, 0}), {0, 0, 10});
    // 20 pixels per unit: 100 + 5 * 20 = 200. Depth changes z alone here, 10 + 2 = 12.
    ExpectNear(camera->WorldToScreenPoint({5, 5, 2}), {200, 200, 12});
    ExpectNear(camera->ScreenToWorldPoint({200, 100, 10}), {5, 0, 0});
    ExpectNear(camera->WorldToViewportPoint({2.5f, 0, 0}), {0.75f, 0.5f, 10});
    ExpectNear(camera->ViewportToWorldPoint({1, 1, 10}), {5, 5, 0});
}

TEST_F(RenderTest, ScreenAndWorldRoundTrip) {
    struct Case {
        bool ortho;
        Vector3 cameraPos, cameraEuler;
        float size, fov;
    };
    const Case cases[] = {
        {true, {0, 0, -10}, {0, 0, 0}, 5, 60},     {true, {3, -2, -10}, {0, 0, 30}, 12, 60},
        {false, {0, 0, -10}, {0, 0, 0}, 5, 60},    {false, {1, 2, -20}, {10, 20, 5}, 5, 40},
        {false, {-4, 0, -5}, {0, 0, 180}, 5, 100},
    };
    // These lie in front of every camera pose above; a perspective conversion needs a positive
    // depth.
    const Vector3 points[] = {{0, 0, 0}, {3.5f, -1.25f, 0}, {-7, 4, 2}, {0.1f, 0.2f, 5}};
    for (const Case& c : cases) {
        camera->orthographic = c.ortho;
        camera->orthographicSize = c.size;
        camera->fieldOfView = c.fov;
        camera->GetTransform()->SetPosition(c.cameraPos);
        camera->GetTransform()->SetEulerAngles(c.cameraEuler);
        for (const Vector3& p : points) {
            const Vector3 s = camera->WorldToScreenPoint(p);
            ExpectNear(camera->ScreenToWorldPoint(s), p, 2e-3f);
            const Vector3 v = camera->WorldToViewportPoint(p);
            ExpectNear(camera->ViewportToWorldPoint(v), p, 2e-3f);
        }
    }
}

TEST_F(RenderTest, ScreenPointAtADepthLiesThatFarInFront) {
    camera->orthographic = false;
    // The tangent of half this angle is 1, so the view reaches as far up as it is deep.
    camera->fieldOfView = 90;
    // The screen's top-right corner at distance 10 is 10 units up and 10 units right.
    ExpectNear(camera->ScreenToWorldPoint({200, 200, 10}), {10, 10, 0});
    ExpectNear(camera->ScreenToWorldPoint({200, 200, 20}), {20, 20, 10});
    Vector3 origin, direction;
    camera->ScreenPointToRay({100, 100, 0}, origin, direction);
    ExpectNear(direction, {0, 0, 1});
}

TEST_F(RenderTest, AspectFollowsTheOutput) {
    auto wide = std::make_shared<RenderTexture>(400, 200);
    RenderSystem::Current().SetDisplay(wide);
    EXPECT_FLOAT_EQ(camera->Aspect(), 2.0f);
    // The height still spans twice the orthographic size; the width twice that.
    ExpectNear(camera->ScreenToWorldPoint({400, 200, 10}), {10, 5, 0});
    // The right half is 200 x 200 pixels. Its centre is 200 + 100 = 300, counted from the corner
    // of the whole output.
    camera->rect = {0.5f, 0, 0.5f, 1};
    EXPECT_FLOAT_EQ(camera->Aspect(), 1.0f);
    ExpectNear(camera->WorldToScreenPoint({0, 0, 0}), {300, 100, 10});
}

}  // namespace
}  // namespace zv
