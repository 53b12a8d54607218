// Pictures of the dolls, drawn off-screen as the game draws them: a character standing at the
// top of the test slope, in flight, and every character of the catalogue side by side. The
// pictures are written as PNG files (to $ZV_SHOT_DIR, else the system's temporary folder) for
// a person to look at; the test checks that each shows an upright stick figure with its arrow.
#include <cstdlib>
#include <filesystem>
#include <set>

#include "engine/render/Camera.h"
#include "engine/render/Screenshot.h"
#include "engine/render/Texture.h"
#include "tests/game/physics/DollScene.h"

namespace zorvane::test {
namespace {

using zv::Color32;

constexpr Color32 kSky{122, 176, 224, 255};

std::string ShotFile(const std::string& name) {
    const char* dir = std::getenv("ZV_SHOT_DIR");
    const std::filesystem::path folder = dir && *dir ? dir : std::filesystem::temp_directory_path();
    std::filesystem::create_directories(folder);
    return (folder / name).string();
}

// The bounding box (in pixels, y up from the bottom row) of pixels that are neither sky nor ground.
struct Box {
    int x0 = 1 << 30, y0 = 1 << 30, x1 = -1, y1 = -1;
    int Width() const { return x1 - x0 + 1; }
    int Height() const { return y1 - y0 + 1; }
};
bool IsGround(Color32 c) {
    return c.r == c.g && c.g == c.b && c.r > 120;
}
bool IsSky(Color32 c) {
    return std::abs(c.r - kSky.r) + std::abs(c.g - kSky.g) + std::abs(c.b - kSky.b) < 6;
}
bool IsArrow(Color32 c) {
    return c.r > 200 && c.g > 160 && c.b < 120;
}
bool IsInk(Color32 c) {
    return c.r < 60 && c.g < 60 && c.b < 70;
}

class DollPictureTest : public DollScene {
  protected:
    zv::Camera* MakeCamera(const zv::Vector3& at, float size) {
        zv::GameObject* go = zv::GameObject::Create("Camera");
        go->SetTag("MainCamera");
        auto* cam = go->AddComponent<zv::Camera>();
        cam->orthographicSize = size;
        cam->backgroundColor = kSky.ToColor();
        go->GetTransform()->SetPosition({at.x, at.y, -10});
        return cam;
    }
    // The figure's box within a region, and how many of its pixels are of each kind.
    static Box Figure(const zv::Texture& t, int fromX, int toX, int* ink, int* arrow, int fromY = 0) {
        Box b;
        *ink = *arrow = 0;
        for (int y = fromY; y < t.Height(); ++y) {
            for (int x = fromX; x < toX; ++x) {
                const Color32 c = t.GetPixel(x, y);
                if (IsSky(c) || IsGround(c)) continue;
                if (IsArrow(c)) {
                    ++*arrow;
                    continue;
                }
                if (IsInk(c)) ++*ink;
                b.x0 = std::min(b.x0, x);
                b.y0 = std::min(b.y0, y);
                b.x1 = std::max(b.x1, x);
                b.y1 = std::max(b.y1, y);
            }
        }
        return b;
    }
};

TEST_F(DollPictureTest, ADollStandsAtTheTopOfTheSlopeAsAStickFigureWithItsArrow) {
    LoadLevel();
    Doll* doll = MakeDoll("Simple", 0);
    // 3 units either side of the doll's middle: 80 pixels a unit at 480 pixels high.
    const zv::Vector3 view{1.5f, 1.2f, 0};
    MakeCamera(view, 3);
    Frames(1);
    auto shot = zv::Screenshot::Capture(640, 480);
    ASSERT_NE(shot, nullptr);
    EXPECT_TRUE(shot->SavePng(ShotFile("doll-on-slope.png")));
    // Look above the ground, within three units of the doll.
    const zv::Vector3 root = doll->GetTransform()->Position();
    const int feetX = static_cast<int>(320 + (root.x - view.x) * 80);
    const int feetY = static_cast<int>(240 + (root.y - view.y) * 80);
    int ink = 0, arrow = 0;
    Figure(*shot, feetX - 240, feetX + 240, &ink, &arrow, feetY + 2);
    // The figure itself, without the arrow's tail: within 60 pixels of the feet.
    int near = 0, tip = 0;
    const Box b = Figure(*shot, feetX - 60, feetX + 60, &near, &tip, feetY + 2);
    ASSERT_GE(b.x1, 0) << "the doll is drawn";
    // Upright: about 2.35 units tall, far taller than wide.
    EXPECT_NEAR(b.Height(), 2.35 * 80, 16);
    EXPECT_LT(b.Width(), b.Height() / 2);
    EXPECT_GT(ink, 400) << "outlined parts";
    EXPECT_GT(arrow, 300) << "the push arrow";
    // The head is a round outlined shape at the top: its row is wider than the neck below it.
    const auto rowWidth = [&](int y) {
        int n = 0;
        for (int x = b.x0; x <= b.x1; ++x) n += IsSky(shot->GetPixel(x, y)) ? 0 : 1;
        return n;
    };
    EXPECT_GT(rowWidth(b.y1 - 20), rowWidth(b.y1 - 48));
}

TEST_F(DollPictureTest, InFlightTheLimbsSpreadOut) {
    LoadLevel();
    LoadEffects();
    MakeGame();
    Doll* doll = MakeDoll("Mr. Cap", 0);
    Steps(1);
    zv::Random::InitState(3);
    doll->StartSimulate(0.6f);
    Steps(35);
    const zv::Vector3 at = doll->TransformToFollow()->Position();
    MakeCamera(at, 3);
    Frames(1);
    auto shot = zv::Screenshot::Capture(640, 480);
    ASSERT_NE(shot, nullptr);
    EXPECT_TRUE(shot->SavePng(ShotFile("doll-in-flight.png")));
    int ink = 0, arrow = 0;
    const Box b = Figure(*shot, 0, 640, &ink, &arrow);
    ASSERT_GE(b.x1, 0);
    EXPECT_EQ(arrow, 0) << "the arrow is hidden after the push";
    EXPECT_GT(b.Width(), 50);
}

TEST_F(DollPictureTest, EveryCharacterLooksDifferent) {
    const auto all = zv::Resources::LoadAll("DollsNew");
    ASSERT_GE(all.size(), 17u);
    // The characters 2 units apart.
    const float width = 2.0f * static_cast<float>(all.size());
    for (size_t i = 0; i < all.size(); ++i) {
        zv::GameObject* go = all[i]->Instantiate();
        go->GetComponent<Doll>()->SetHead();
        go->GetComponent<Doll>()->ArrowEnd->GetGameObject()->SetActive(false);
        go->GetTransform()->SetPosition({2.0f * static_cast<float>(i) - width / 2 + 1, 0, 0});
    }
    // Six to a picture, 100 pixels a unit.
    zv::Camera* cam = MakeCamera({0, 1.4f, 0}, 1.7f);
    std::set<std::vector<uint32_t>> looks;
    constexpr size_t kPerPicture = 6;
    for (size_t first = 0; first < all.size(); first += kPerPicture) {
        const float middle = 2.0f * static_cast<float>(first) - width / 2 + kPerPicture;
        cam->GetTransform()->SetPosition({middle, 1.4f, -10});
        Frames(1);
        auto shot = zv::Screenshot::Capture(1200, 340);
        ASSERT_NE(shot, nullptr);
        EXPECT_TRUE(shot->SavePng(ShotFile("dolls-" + std::to_string(first / kPerPicture + 1) + ".png")));
        for (size_t i = first; i < std::min(all.size(), first + kPerPicture); ++i) {
            std::vector<uint32_t> picture;
            const int x0 = static_cast<int>(i - first) * 200;
            for (int y = 0; y < 340; y += 2) {
                for (int x = x0; x < x0 + 200; x += 2) {
                    const Color32 c = shot->GetPixel(x, y);
                    picture.push_back((c.r << 16) | (c.g << 8) | c.b);
                }
            }
            EXPECT_TRUE(looks.insert(picture).second) << all[i]->Name() << " looks like another character";
        }
    }
}

}  // namespace
}  // namespace zorvane::test
