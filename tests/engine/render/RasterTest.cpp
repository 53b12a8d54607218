// The software target's own drawing against a plain model of it: every pixel whose centre
// lies in the picture takes the texel under that centre, tinted and blended over what was
// there. The raster finds the covered spans row by row and blends several pixels at a time;
// whatever way it takes, it must land on the model's pixels within one level of rounding.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/render/Painter.h"
#include "engine/render/PixelRaster.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture.h"
#include "tests/engine/render/RenderTestScene.h"

namespace zv::test {
namespace {

// The surface, the model and the comparison share this size; the model's arrays are indexed by y *
// kW + x.
constexpr int kW = 96, kH = 80;

// Owns its SDL surface, so pass it by reference: a copy would free the same surface twice. Every
// new one starts with the same pattern, which lets an untouched one stand for what another held
// before drawing.
struct Surface {
    Surface() : s(SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_RGBA32)) {
        // A background that is neither black nor opaque everywhere, so that blending shows.
        for (int y = 0; y < kH; ++y) {
            for (int x = 0; x < kW; ++x) {
                // The values fit a byte: red ends at 190, green at 237, and alpha runs from 120 to
                // 255.
                At(x, y) = {static_cast<uint8_t>(x * 2), static_cast<uint8_t>(y * 3), 90,
                            static_cast<uint8_t>(120 + (x + y) % 136)};
            }
        }
    }
    ~Surface() { SDL_FreeSurface(s); }
    Color32& At(int x, int y) {
        // `pitch` is the length of a row in bytes and may exceed the width times four, so the row
        // is found in bytes before the cast to colours. The caller keeps x and y in range.
        return reinterpret_cast<Color32*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch)[x];
    }
    SDL_Surface* s;
};

// Texels of many colours and alphas: see-through, half and opaque, with a see-through column
// and row so that runs of nothing occur.
std::shared_ptr<Texture> Patchwork(int w, int h) {
    auto t = Texture::Create(w, h);
    auto& px = t->MutablePixels();
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            // Column 2 and row 1 are clear. Elsewhere a texel is opaque when the sum divides by 3,
            // and otherwise has an alpha from 60 to 249: texel (0, 0) gets 255, and (1, 0) gets 60
            // + 31 = 91.
            const uint8_t a = x == 2 || y == 1 ? 0 : static_cast<uint8_t>((x * 7 + y * 13) % 3 == 0 ? 255 : 60 + (x * 31 + y * 17) % 190);
            // Larger products wrap around in the cast, such as 7 * 40 + 15 = 295 to 39; the
            // colours need to differ, not to rise evenly.
            px[static_cast<size_t>(y * w + x)] = {static_cast<uint8_t>(x * 40 + 15), static_cast<uint8_t>(y * 29 + 7),
                                                  static_cast<uint8_t>((x + y) * 23), a};
        }
    }
    t->Apply();
    return t;
}

// A soft white dot, as particles use.
std::shared_ptr<Texture> WhiteDot(int n) {
    auto t = Texture::Create(n, n, {255, 255, 255, 0});
    auto& px = t->MutablePixels();
    for (int y = 0; y < n; ++y) {
        for (int x = 0; x < n; ++x) {
            // Texel centres are mapped to -1 to 1 across the picture. With n = 16 a texel next to
            // the middle is 0.088 away and gets alpha 232; corners are more than 1 away and are
            // clamped to 0.
            const float dx = (x + 0.5f) / n * 2 - 1, dy = (y + 0.5f) / n * 2 - 1;
            const float r = std::sqrt(dx * dx + dy * dy);
            // Alpha alone is written, so even the clear texels stay white.
            px[static_cast<size_t>(y * n + x)].a = static_cast<uint8_t>(std::clamp(1.0f - r, 0.0f, 1.0f) * 255);
        }
    }
    t->Apply();
    return t;
}

// Brings a product of two byte values back to a byte, to the nearest level: 200 * 128 = 25600
// gives 100.39, so 100.
int Round255(double x) {
    return static_cast<int>(std::floor(x / 255.0 + 0.5));
}

// The model: the picture's corners (bottom-left, bottom-right, top-right, top-left), texel
// `u0, v0` at the top-left corner and `u1, v1` at the bottom-right. Pixels whose centre lies
// on an edge of the picture or of a texel may go either way and are marked unsure.
struct Model {
    // Covers the whole target, with the old background wherever the picture does not reach.
    std::vector<Color32> pixels;
    std::vector<bool> unsure;
    int covered = 0;
};

// Works backwards from each pixel centre to its place in the picture, then to a texel, and blends
// that over `before`, which must not have been drawn on. The bottom-right corner is not read, so
// the corners must form a parallelogram, and one with an area, since `det` is a divisor.
Model Expected(Surface& before, const Texture& tex, const std::array<Vector2, 4>& c, float u0, float v0, float u1,
               float v1, Color32 tint, std::array<int, 4> clip = {0, 0, kW, kH}) {
    Model m;
    m.pixels.resize(kW * kH);
    m.unsure.assign(kW * kH, false);
    // `e1` runs along the picture's top edge and `e2` down its left edge, both from the top-left
    // corner.
    const Vector2 tl = c[3], e1 = c[2] - c[3], e2 = c[0] - c[3];
    const double det = double(e1.x) * e2.y - double(e1.y) * e2.x;
    // The texels the picture may show, with the far end left out: 1 to 7 gives texels 1 to 6.
    // Taking the smaller and larger end first makes a mirrored range, 9 to 0, give 0 to 8.
    const int ulo = std::clamp(int(std::floor(std::min(u0, u1))), 0, tex.Width() - 1);
    const int uhi = std::clamp(int(std::ceil(std::max(u0, u1))) - 1, 0, tex.Width() - 1);
    const int vlo = std::clamp(int(std::floor(std::min(v0, v1))), 0, tex.Height() - 1);
    const int vhi = std::clamp(int(std::ceil(std::max(v0, v1))) - 1, 0, tex.Height() - 1);
    // The margin is a fraction of the picture when used on s and t, and a fraction of a texel when
    // used on u and v.
    auto near = [](double a, double edge) { return std::fabs(a - edge) < 2e-3; };
    for (int y = 0; y < kH; ++y) {
        for (int x = 0; x < kW; ++x) {
            const size_t i = static_cast<size_t>(y * kW + x);
            const Color32 d = before.At(x, y);
            m.pixels[i] = d;
            // The clip is left, top, right, bottom, with the last two exclusive. Pixels outside it
            // keep the background and are still checked, so drawing past the clip is caught.
            if (x < clip[0] || y < clip[1] || x >= clip[2] || y >= clip[3]) continue;
            const double px = x + 0.5 - tl.x, py = y + 0.5 - tl.y;
            // Solves p = s * e1 + t * e2. With e1 = (40, 0) and e2 = (0, 20), det is 800, and p =
            // (10, 5) gives s = 200 / 800 = 0.25 and t = 200 / 800 = 0.25.
            const double s = (px * e2.y - py * e2.x) / det, t = (py * e1.x - px * e1.y) / det;
            const bool edge = near(s, 0) || near(s, 1) || near(t, 0) || near(t, 1);
            if (s < 0 || s >= 1 || t < 0 || t >= 1) {
                // An outside pixel this close to an edge might be drawn by the raster, so it is
                // not judged.
                m.unsure[i] = edge;
                continue;
            }
            ++m.covered;
            const double u = u0 + s * (u1 - u0), v = v0 + t * (v1 - v0);
            m.unsure[i] = edge || near(u, std::round(u)) || near(v, std::round(v));
            // Clamping to the shown range keeps rounding at the picture's edge from fetching a
            // texel outside the requested part.
            const Color32 tx = tex.Pixels()[static_cast<size_t>(std::clamp(int(std::floor(v)), vlo, vhi) * tex.Width() +
                                                                std::clamp(int(std::floor(u)), ulo, uhi))];
            // The tint is rounded to whole levels before the blend, so there are two roundings in
            // the result.
            const int r = Round255(tx.r * tint.r), g = Round255(tx.g * tint.g), b = Round255(tx.b * tint.b),
                      a = Round255(tx.a * tint.a);
            // Source over destination: red 200 at alpha 128 over 100 gives (25600 + 12700) / 255 =
            // 150.2, so 150. Alpha blends the same way with 255 as its source, so an opaque
            // background stays opaque.
            m.pixels[i] = {static_cast<uint8_t>(Round255(r * a + d.r * (255 - a))),
                           static_cast<uint8_t>(Round255(g * a + d.g * (255 - a))),
                           static_cast<uint8_t>(Round255(b * a + d.b * (255 - a))),
                           static_cast<uint8_t>(Round255(255 * a + d.a * (255 - a)))};
        }
    }
    return m;
}

void ExpectModel(Surface& drawn, const Model& m, const std::string& what) {
    int checked = 0, wrong = 0;
    for (int y = 0; y < kH; ++y) {
        for (int x = 0; x < kW; ++x) {
            const size_t i = static_cast<size_t>(y * kW + x);
            if (m.unsure[i]) continue;
            ++checked;
            const Color32 got = drawn.At(x, y), want = m.pixels[i];
            const bool close = std::abs(got.r - want.r) <= 1 && std::abs(got.g - want.g) <= 1 &&
                               std::abs(got.b - want.b) <= 1 && std::abs(got.a - want.a) <= 1;
            // Reports the first three wrong pixels and goes on counting the rest, so that a
            // picture that is off as a whole does not flood the log.
            if (!close && wrong++ < 3) ADD_FAILURE() << what << " at " << x << ", " << y << ": " << got << " not " << want;
        }
    }
    EXPECT_EQ(wrong, 0) << what;
    // More than 3840 of the 7680 pixels must have been compared; otherwise a model unsure of
    // nearly everything would pass.
    EXPECT_GT(checked, kW * kH / 2) << what;  // the pixels that may go either way are few
}

std::array<Vector2, 4> Turned(Vector2 centre, Vector2 half, float degrees) {
    const float a = degrees * 3.14159265f / 180.0f, cs = std::cos(a), sn = std::sin(a);
    // `x` and `y` reach from the centre to the right and bottom sides. At 0 degrees a half size of
    // (30, 20) gives (30, 0) and (0, 20); at 90 it gives (0, 30) and (-20, 0), a clockwise turn on
    // a target whose rows run down.
    const Vector2 x{half.x * cs, half.x * sn}, y{-half.y * sn, half.y * cs};  // y: up the picture, down the target
    // Pixels run down: the picture's top is at centre - y.
    return {centre - x + y, centre + x + y, centre + x - y, centre - x - y};
}

TEST(RasterTest, TurnedPicturesLandOnTheModelsPixelsAtAnyAngleScaleClipAndTint) {
    const auto patch = Patchwork(9, 7);
    const auto dot = WhiteDot(16);
    struct Case {
        const char* what;
        // Borrowed from `patch` and `dot`, which outlive the table.
        const Texture* tex;
        Vector2 centre, half;
        float degrees;
        Color32 tint;
        std::array<int, 4> clip;
    };
    const std::array<int, 4> all{0, 0, kW, kH};
    const Case cases[] = {
        {"upright, magnified", patch.get(), {48.3f, 40.2f}, {30.1f, 22.4f}, 0, {255, 255, 255, 255}, all},
        {"turned 17, magnified", patch.get(), {47.6f, 39.7f}, {28.3f, 20.2f}, 17, {255, 255, 255, 255}, all},
        {"turned 90", patch.get(), {46.2f, 41.1f}, {25.7f, 18.9f}, 90, {255, 255, 255, 255}, all},
        {"turned 135, shrunk", patch.get(), {40.4f, 36.6f}, {3.1f, 2.6f}, 135, {255, 255, 255, 255}, all},
        {"turned 200, tinted", patch.get(), {48.1f, 40.3f}, {33.2f, 15.3f}, 200, {200, 120, 60, 255}, all},
        {"turned 305, half see-through", patch.get(), {44.8f, 38.2f}, {27.4f, 24.6f}, 305, {255, 255, 255, 128}, all},
        {"tinted and faded", patch.get(), {50.2f, 37.9f}, {24.6f, 21.1f}, 63, {90, 230, 180, 77}, all},
        {"off the left edge", patch.get(), {6.3f, 40.2f}, {26.2f, 20.3f}, 28, {255, 255, 255, 255}, all},
        {"off the right edge", patch.get(), {90.7f, 41.4f}, {26.2f, 20.3f}, 151, {255, 255, 255, 200}, all},
        {"off the top", patch.get(), {47.1f, 4.6f}, {26.2f, 20.3f}, 250, {180, 180, 255, 255}, all},
        {"off the bottom", patch.get(), {48.9f, 77.2f}, {26.2f, 20.3f}, 11, {255, 255, 255, 255}, all},
        {"within a clip", patch.get(), {47.2f, 40.6f}, {40.3f, 33.1f}, 37, {255, 255, 255, 255}, {13, 9, 71, 58}},
        {"white dot, coloured", dot.get(), {47.7f, 40.1f}, {31.2f, 31.2f}, 44, {90, 90, 90, 153}, all},
        {"white dot, small", dot.get(), {20.4f, 60.3f}, {4.3f, 4.3f}, 0, {255, 210, 80, 255}, all},
    };
    for (const Case& c : cases) {
        // Two equal backgrounds: the raster draws on one while the model reads the other.
        Surface before, drawn;
        PixelRaster raster(drawn.s);
        ASSERT_TRUE(raster.Valid());
        raster.SetClip(c.clip);
        const auto corners = Turned(c.centre, c.half, c.degrees);
        const float tw = static_cast<float>(c.tex->Width()), th = static_cast<float>(c.tex->Height());
        // If the raster declines the picture, the test ends here instead of comparing an undrawn
        // surface.
        ASSERT_TRUE(raster.BlitTurned(*c.tex, corners, 0, 0, tw, th, c.tint)) << c.what;
        ExpectModel(drawn, Expected(before, *c.tex, corners, 0, 0, tw, th, c.tint, c.clip), c.what);
    }
}

TEST(RasterTest, UprightPicturesLandOnTheModelsPixelsMagnifiedShrunkMirroredAndClipped) {
    const auto patch = Patchwork(9, 7);
    struct Case {
        const char* what;
        // The picture's left, top, right and bottom in target pixels, then the texel positions at
        // its top-left and bottom-right corners. A mirrored picture swaps its u or v ends, never
        // its x or y.
        float x0, y0, x1, y1, u0, v0, u1, v1;
        Color32 tint;
    };
    const Case cases[] = {
        {"magnified", 10.3f, 8.6f, 77.2f, 66.1f, 0, 0, 9, 7, {255, 255, 255, 255}},
        {"one to one", 20.5f, 30.5f, 29.5f, 37.5f, 0, 0, 9, 7, {255, 255, 255, 255}},
        {"shrunk", 40.2f, 20.7f, 45.1f, 24.4f, 0, 0, 9, 7, {255, 255, 255, 255}},
        {"a part of the texture", 5.4f, 5.2f, 60.3f, 44.9f, 1.0f, 2.0f, 7.0f, 6.0f, {255, 255, 255, 255}},
        {"mirrored", 12.2f, 9.1f, 81.7f, 70.3f, 9, 0, 0, 7, {255, 255, 255, 255}},
        {"upside down", 12.2f, 9.1f, 81.7f, 70.3f, 0, 7, 9, 0, {255, 255, 255, 255}},
        {"tinted", 3.3f, 4.4f, 90.1f, 75.6f, 0, 0, 9, 7, {40, 200, 250, 255}},
        {"faded", 3.3f, 4.4f, 90.1f, 75.6f, 0, 0, 9, 7, {255, 255, 255, 99}},
        {"tinted and faded", 3.3f, 4.4f, 90.1f, 75.6f, 0, 0, 9, 7, {250, 100, 0, 180}},
        {"off every edge", -30.2f, -20.6f, 120.4f, 101.3f, 0, 0, 9, 7, {255, 255, 255, 255}},
    };
    for (const Case& c : cases) {
        Surface before, drawn;
        PixelRaster raster(drawn.s);
        // No clip is set here, so in the case that runs off every edge the raster must keep to the
        // surface by itself.
        raster.Blit(*patch, c.x0, c.y0, c.x1, c.y1, c.u0, c.v0, c.u1, c.v1, c.tint);
        // The same rectangle in the model's corner order. Rows run down, so y1 is the bottom edge
        // and comes first.
        const std::array<Vector2, 4> corners = {Vector2{c.x0, c.y1}, Vector2{c.x1, c.y1}, Vector2{c.x1, c.y0},
                                                Vector2{c.x0, c.y0}};
        ExpectModel(drawn, Expected(before, *patch, corners, c.u0, c.v0, c.u1, c.v1, c.tint), c.what);
    }
}

TEST(RasterTest, OnlyTexturesWhoseShownTexelsAreAllWhiteAreColourless) {
    struct Case {
        const char* what;
        Color32 odd;
        bool colourless;
    };
    // One level off white counts as a colour even at alpha 1, the faintest that shows; at alpha 0
    // no colour counts.
    for (const Case& c : {Case{"all white", {255, 255, 255, 40}, true},
                          Case{"a coloured texel that shows", {255, 254, 255, 1}, false},
                          Case{"a coloured texel that does not show", {10, 20, 30, 0}, true}}) {
        auto t = Texture::Create(4, 3, {255, 255, 255, 255});
        t->SetPixel(2, 1, c.odd);
        t->Apply();
        EXPECT_EQ(t->Colourless(), c.colourless) << c.what;
        // A change of pixels is seen.
        t->SetPixel(0, 0, {0, 0, 0, 255});
        // The new texel is black and opaque, so the answer is now false in every case. An answer
        // kept from the first call would still be true in two of them.
        t->Apply();
        EXPECT_FALSE(t->Colourless()) << c.what;
    }
}

TEST(RasterTest, ManyQuadsKeepTheirOrderWhenSomeCannotGoStraightIntoThePixels) {
    RenderTexture target(60, 40);
    target.Clear(Color::Black());
    auto white = Texture::Create(4, 4, {255, 255, 255, 255});
    Painter painter(target);
    // Corners in the order bottom-left, bottom-right, top-right, top-left, with y counted down
    // from the top.
    auto box = [](float x0, float y0, float x1, float y1) {
        return std::array<Vector2, 4>{Vector2{x0, y1}, Vector2{x1, y1}, Vector2{x1, y0}, Vector2{x0, y0}};
    };
    // The middle one is no parallelogram (its top-right corner pulled in), so SDL draws it.
    std::array<Vector2, 4> bent = box(15, 5, 45, 35);
    bent[2] = {40, 8};
    // Each quad overlaps the next: red with green from x 15 to 25, green with blue from 35 on.
    // They are opaque, so an overlap shows whichever was drawn last, and drawing the bent one
    // before or after both others would change a sample.
    const TintedQuad quads[] = {{box(2, 10, 25, 30), {255, 0, 0, 255}},
                                {bent, {0, 255, 0, 255}},
                                {box(35, 10, 58, 30), {0, 0, 255, 255}}};
    painter.DrawQuads(*white, {0, 0, 4, 4}, quads, BlendMode::Alpha);
    // `GetPixel` counts rows from the bottom and the quads from the top, so row y of the 40
    // becomes 39 - y.
    auto px = [&](int x, int y) { return target.GetPixel(x, 39 - y); };
    EXPECT_EQ(px(5, 20), (Color32{255, 0, 0, 255}));   // the first alone
    EXPECT_EQ(px(20, 20), (Color32{0, 255, 0, 255}));  // the second over the first
    EXPECT_EQ(px(38, 20), (Color32{0, 0, 255, 255}));  // the third over the second
    EXPECT_EQ(px(55, 20), (Color32{0, 0, 255, 255}));
}

}  // namespace
}  // namespace zv::test
