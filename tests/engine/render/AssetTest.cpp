/*
 * Checks how pictures come into being: painted from JSON shape descriptions, decoded from PNG,
 * loaded by path from a resources folder, or named in object templates. Tests that need files
 * write them into a temporary ResourceFolder, which becomes the resources root for as long as it
 * lives. Painted results are judged by single pixels, found through the Pixel helper from points
 * in the sprite's own units. Failures are expected to give null or false plus a log line, which
 * LogCapture picks up.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/ObjectTree.h"
#include "engine/render/AssetFiles.h"
#include "engine/render/Material.h"
#include "engine/render/Screenshot.h"
#include "engine/render/VectorArt.h"
#include "engine/resources/Resources.h"
#include "tests/engine/render/RenderTestScene.h"

namespace fs = std::filesystem;

namespace zv {
namespace {

using test::LogCapture;
using test::RenderTest;

// A resources folder of its own for the duration of a test.
class ResourceFolder {
  public:
    // The old root is saved before the body replaces it. Process id and counter together keep
    // folders apart, both between test processes running at once and within one. If two overlap,
    // they must be destroyed in reverse order, or the wrong root comes back.
    ResourceFolder() : _old(Resources::Root()) {
        _dir = fs::temp_directory_path() /
               ("zv_render_" + std::to_string(::getpid()) + "_" + std::to_string(s_count++));
        fs::create_directories(_dir);
        Resources::SetRoot(_dir.string());
    }
    // The root is switched back before the folder goes, so it does not point at a deleted
    // directory. The error_code overload keeps a failed removal from throwing out of a destructor.
    ~ResourceFolder() {
        Resources::SetRoot(_old);
        std::error_code ec;
        fs::remove_all(_dir, ec);
    }
    void Write(const std::string& relative, const std::string& text) {
        fs::create_directories((_dir / relative).parent_path());
        // The stream is a temporary, closed at the end of this statement, so the text is on disk
        // before Refresh runs. Binary mode keeps PNG bytes free of newline translation.
        std::ofstream(_dir / relative, std::ios::binary) << text;
        Resources::Refresh();
    }
    void Write(const std::string& relative, const std::vector<uint8_t>& data) {
        // Built from a range, the string keeps zero bytes, which PNG data contains.
        Write(relative, std::string(data.begin(), data.end()));
    }
    fs::path Dir() const { return _dir; }

  private:
    std::string _old;
    fs::path _dir;
    static inline int s_count = 0;
};

// The pivot is a fraction of the picture and marks the sprite's origin. With a width of 42, a
// pivot of 0.5 and 20 pixels per unit, x = 0.88 lands at 21 + 17.6, cut to pixel 38. Points must
// lie inside the picture, as nothing is checked here.
Color32 Pixel(const Texture& t, Vector2 world, const Sprite& s) {
    // The texture pixel under a point of the sprite's own space.
    const Vector2 p = s.Pivot();
    const float x = p.x * t.Width() + world.x * s.PixelsPerUnit();
    const float y = p.y * t.Height() + world.y * s.PixelsPerUnit();
    return t.GetPixel(static_cast<int>(x), static_cast<int>(y));
}

TEST(VectorArt, CircleWithOutlineHasFillInsideRimAtTheEdgeAndClearOutside) {
    const Json d = Json::parse(R"({"pixelsPerUnit": 20, "shapes": [
        {"type": "circle", "center": [0, 0], "radius": 1, "fill": "#ff0000", "outline": "#000000", "outlineWidth": 0.25}]})");
    auto sprite = Sprite::FromDescription(d);
    ASSERT_TRUE(sprite);
    const Texture& t = *sprite->GetTexture();
    // The outline lies within the radius and adds no width. The rim therefore runs from 0.75 to 1,
    // and the samples at 0.88 fall in its middle.
    EXPECT_EQ(t.Width(), 42);  // two units at 20 per unit and a pixel of margin each side
    EXPECT_NEAR(sprite->Pivot().x, 0.5f, 1e-4);
    EXPECT_EQ(Pixel(t, {0, 0}, *sprite), (Color32{255, 0, 0, 255}));
    EXPECT_EQ(Pixel(t, {0.88f, 0}, *sprite), (Color32{0, 0, 0, 255}));
    EXPECT_EQ(Pixel(t, {0, -0.88f}, *sprite), (Color32{0, 0, 0, 255}));
    EXPECT_EQ(Pixel(t, {0.8f, 0.8f}, *sprite).a, 0);  // outside the circle, inside the square
    // The edge is smoothed: some pixel there is partly covered.
    bool partial = false;
    // Row 21 crosses the circle at its middle. Fill and rim are both opaque, so partial alpha can
    // come only from the outer edge.
    for (int x = 0; x < t.Width(); ++x) partial |= t.GetPixel(x, 21).a > 0 && t.GetPixel(x, 21).a < 255;
    EXPECT_TRUE(partial);
}

TEST(VectorArt, PivotIsWhereTheOriginOfTheShapesLies) {
    // A bone hanging down from its joint at the origin.
    const Json d = Json::parse(R"({"pixelsPerUnit": 10, "shapes": [
        {"type": "capsule", "from": [0, 0], "to": [0, -2], "radius": 0.25, "fill": "white"}]})");
    auto sprite = Sprite::FromDescription(d);
    ASSERT_TRUE(sprite);
    // Bounds are in units around the origin of the shapes. The capsule spans 0.25 to -2.25, and
    // one pixel at 10 per unit adds 0.1 at each end.
    const Rect b = sprite->LocalBounds();
    EXPECT_NEAR(b.YMax(), 0.25f + 0.1f, 1e-3);  // radius plus one pixel of margin
    EXPECT_NEAR(b.y, -2.25f - 0.1f, 1e-3);
    EXPECT_NEAR(b.x + b.width * 0.5f, 0.0f, 1e-3);
}

TEST(VectorArt, EveryShapeKindPaintsItsArea) {
    struct Case {
        const char* shape;
        Vector2 inside, outside;
    };
    // Each pair of points tells the shape from a near miss. The turned rect is solid along y
    // instead of x. The closed line covers (1, 1) only through its closing edge from (2, 2) to (0,
    // 0), and stays clear at (1.5, 0.5) because a line is not filled. The capsule reaches x = 1.2
    // only by its round end.
    const Case cases[] = {
        {R"({"type": "rect", "center": [0, 0], "size": [2, 1], "radius": 0.2})", {0.9f, 0}, {0, 0.7f}},
        {R"({"type": "rect", "center": [0, 0], "size": [2, 0.4], "rotation": 90})", {0, 0.9f}, {0.9f, 0}},
        {R"({"type": "polygon", "points": [[0, 0], [2, 0], [2, 1]]})", {1.8f, 0.5f}, {0.2f, 0.8f}},
        {R"({"type": "line", "points": [[-1, -1], [1, 1]], "width": 0.2})", {0.5f, 0.5f}, {0.5f, -0.5f}},
        {R"({"type": "line", "points": [[0, 0], [2, 0], [2, 2]], "width": 0.2, "closed": true})",
         {1, 1},
         {1.5f, 0.5f}},
        {R"({"type": "capsule", "from": [-1, 0], "to": [1, 0], "radius": 0.3})", {1.2f, 0}, {0, 0.5f}},
    };
    for (const Case& c : cases) {
        // Fixed bounds make the picture larger than the shape, so the outside points have a pixel
        // to read.
        const Json d = Json{{"pixelsPerUnit", 20},
                            {"bounds", {-2, -2, 2, 2}},
                            {"shapes", Json::array({Json::parse(c.shape)})}};
        auto sprite = Sprite::FromDescription(d);
        ASSERT_TRUE(sprite) << c.shape;
        EXPECT_EQ(Pixel(*sprite->GetTexture(), c.inside, *sprite).a, 255) << c.shape;
        EXPECT_EQ(Pixel(*sprite->GetTexture(), c.outside, *sprite).a, 0) << c.shape;
    }
}

TEST(VectorArt, LaterShapesPaintOverEarlierOnes) {
    const Json d = Json::parse(R"({"pixelsPerUnit": 10, "shapes": [
        {"type": "circle", "radius": 1, "fill": "#00ff00"},
        {"type": "circle", "radius": 0.3, "fill": "#0000ff"}]})");
    auto sprite = Sprite::FromDescription(d);
    ASSERT_TRUE(sprite);
    EXPECT_EQ(Pixel(*sprite->GetTexture(), {0, 0}, *sprite), (Color32{0, 0, 255, 255}));
    // A point at 0.6 lies outside the small circle of 0.3 and inside the large one, so the first
    // shape must survive there.
    EXPECT_EQ(Pixel(*sprite->GetTexture(), {0.6f, 0}, *sprite), (Color32{0, 255, 0, 255}));
}

TEST(VectorArt, MalformedDescriptionsAreRefusedWithAReason) {
    // All of these are valid JSON, so the refusal has to come from the description check. Among
    // them are a polygon of two points, a picture 200000 pixels wide (radius 100 at 1000 per unit)
    // and a top level that is not an object.
    const char* bad[] = {
        R"({"shapes": []})",
        R"({"shapes": [{"type": "star"}]})",
        R"({"shapes": [{"type": "polygon", "points": [[0, 0], [1, 1]]}]})",
        R"({"shapes": [{"type": "circle", "radius": -1}]})",
        R"({"shapes": [{"type": "circle", "fill": "not a colour"}]})",
        R"({"pixelsPerUnit": 0, "shapes": [{"type": "circle"}]})",
        R"({"pixelsPerUnit": 1000, "shapes": [{"type": "circle", "radius": 100}]})",
        R"({"shapes": [{"type": "circle", "center": "middle"}]})",
        R"([1, 2, 3])",
    };
    for (const char* text : bad) {
        std::string error;
        EXPECT_FALSE(VectorArt::Parse(Json::parse(text), &error)) << text;
        EXPECT_FALSE(error.empty()) << text;
        // A new capture for each text, so that a line logged for an earlier one cannot satisfy the
        // check.
        LogCapture log;
        EXPECT_EQ(Sprite::FromDescription(Json::parse(text), "Test"), nullptr);
        EXPECT_TRUE(log.Contains("Sprite Test")) << text;
    }
}

// Size comes from the description alone, 2 * 10 + 2 = 22, and reading a pixel triggers the
// painting. Asking for the width or height must not trigger it, or IsRealised would no longer tell
// the two stages apart.
TEST(VectorArt, PicturesArePaintedWhenTheirPixelsAreFirstNeeded) {
    const Json d = Json::parse(R"({"pixelsPerUnit": 10, "shapes": [{"type": "circle", "radius": 1, "fill": "#ff0000"}]})");
    auto sprite = Sprite::FromDescription(d);
    ASSERT_TRUE(sprite);
    const Texture& t = *sprite->GetTexture();
    // The size is known before any pixel is.
    EXPECT_FALSE(t.IsRealised());
    EXPECT_EQ(t.Width(), 22);
    EXPECT_EQ(t.Height(), 22);
    EXPECT_EQ(t.GetPixel(11, 11), (Color32{255, 0, 0, 255}));
    EXPECT_TRUE(t.IsRealised());
    EXPECT_EQ(t.Pixels().size(), 22u * 22u);
    // A replaced picture forgets what it was to paint.
    auto late = Texture::Deferred(4, 4, [](std::vector<Color32>& px) { px.assign(px.size(), {1, 2, 3, 4}); });
    // Resizing must drop the pending painter. If it still ran on the first read, the pixel would
    // come out as {1, 2, 3, 4}.
    late->Resize(2, 2, {9, 9, 9, 9});
    EXPECT_EQ(late->GetPixel(0, 0), (Color32{9, 9, 9, 9}));
}

TEST(Texture, PngRoundTripKeepsPixelsAndBottomUpRows) {
    // SetPixel counts rows from the bottom, while Pixels() holds the top row first. In this 3 by 2
    // picture (0, 0) is thus index (2 - 1 - 0) * 3 + 0 = 3. The half-transparent green must keep
    // its full 255 through the file.
    auto t = Texture::Create(3, 2, {10, 20, 30, 255});
    t->SetPixel(0, 0, {255, 0, 0, 255});  // bottom-left
    t->SetPixel(2, 1, {0, 255, 0, 128});  // top-right
    EXPECT_EQ(t->Pixels()[3].r, 255);     // stored top row first
    const auto png = t->EncodeToPng();
    ASSERT_FALSE(png.empty());
    auto back = Texture::Decode(png);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->Width(), 3);
    EXPECT_EQ(back->Height(), 2);
    EXPECT_EQ(back->GetPixel(0, 0), (Color32{255, 0, 0, 255}));
    EXPECT_EQ(back->GetPixel(2, 1), (Color32{0, 255, 0, 128}));
    EXPECT_EQ(back->GetPixel(1, 0), (Color32{10, 20, 30, 255}));
}

TEST(Texture, GarbageIsNotAnImage) {
    const std::vector<uint8_t> junk = {0x89, 'P', 'N', 'G', 1, 2, 3, 4, 5};
    EXPECT_EQ(Texture::Decode(junk), nullptr);
    EXPECT_EQ(Texture::Decode({}), nullptr);
    auto t = Texture::Create(2, 2, {1, 2, 3, 4});
    // A failed load leaves the texture as it was, in size and in pixels.
    EXPECT_FALSE(t->LoadImage(junk));
    EXPECT_EQ(t->Width(), 2);
    EXPECT_EQ(t->GetPixel(1, 1), (Color32{1, 2, 3, 4}));
}

TEST(Assets, SpritesLoadByPathWithoutCaseFromPngAndVectorFiles) {
    ResourceFolder folder;
    folder.Write("Sprites/Crate.png", Texture::Create(8, 4, {200, 100, 0, 255})->EncodeToPng());
    folder.Write("Sprites/Wheel.json",
                 R"({"pixelsPerUnit": 10, "shapes": [{"type": "circle", "radius": 1}]})");
    // A JSON file can also wrap an existing image with settings of its own. The same picture, 8
    // pixels wide, measures 0.08 units when loaded directly, which means 100 pixels per unit, and
    // 8 / 4 = 2 through this file. A pivot of [0, 0] puts the left edge at x = 0.
    folder.Write("Sprites/Plank.json", R"({"image": "Sprites/crate", "pixelsPerUnit": 4, "pivot": [0, 0]})");
    auto crate = Sprite::Load("sprites/CRATE");
    ASSERT_TRUE(crate);
    EXPECT_EQ(crate->GetTexture()->Width(), 8);
    EXPECT_FLOAT_EQ(crate->Size().x, 0.08f);
    // The spelling differs from the first load, yet the same object comes back, so the cache
    // ignores case as well.
    EXPECT_EQ(crate, Sprite::Load("Sprites/Crate"));  // cached
    auto wheel = Sprite::Load("Sprites/Wheel");
    ASSERT_TRUE(wheel);
    EXPECT_EQ(wheel->GetTexture()->Width(), 22);
    auto plank = Sprite::Load("Sprites/Plank");
    ASSERT_TRUE(plank);
    EXPECT_FLOAT_EQ(plank->Size().x, 2.0f);
    EXPECT_FLOAT_EQ(plank->LocalBounds().x, 0.0f);
}

// Each load fails at a different stage: no file, undecodable image, broken JSON, and valid JSON
// with a blend value that is refused. The log line has to tell these apart, as the caller gets
// null for all of them.
TEST(Assets, MissingOrBrokenFilesGiveNoneAndALogLine) {
    ResourceFolder folder;
    folder.Write("Sprites/Broken.png", std::string("not a png"));
    folder.Write("Sprites/BadJson.json", std::string("{ nope"));
    folder.Write("Materials/Bad.json", std::string(R"({"blend": "multiply"})"));
    LogCapture log;
    EXPECT_EQ(Sprite::Load("Sprites/Nowhere"), nullptr);
    EXPECT_TRUE(log.Contains("Sprite not found: Sprites/Nowhere"));
    EXPECT_EQ(Sprite::Load("Sprites/Broken"), nullptr);
    EXPECT_TRUE(log.Contains("not a readable image"));
    EXPECT_EQ(Sprite::Load("Sprites/BadJson"), nullptr);
    EXPECT_TRUE(log.Contains("not valid JSON"));
    EXPECT_EQ(Material::Load("Materials/Bad"), nullptr);
    EXPECT_TRUE(log.Contains("blend"));
    EXPECT_EQ(Texture::Load("Sprites/None"), nullptr);
}

TEST_F(RenderTest, TemplatesNameSpritesAndMaterialsByPathOrInline) {
    ResourceFolder folder;
    folder.Write("Sprites/Block.png", Texture::Create(10, 10, kRed)->EncodeToPng());
    folder.Write("Materials/Repeat.json", R"({"mainTextureScale": [3, 1], "color": "#ffffff"})");
    const Json tree = Json::parse(R"({"name": "Block", "components": [
        {"type": "SpriteRenderer", "sprite": "sprites/block", "material": "Materials/Repeat", "sortingOrder": 4}],
        "children": [{"name": "Dot", "position": [2, 0, 0], "components": [
        {"type": "SpriteRenderer", "sprite": {"pixelsPerUnit": 10, "shapes": [{"type": "circle", "radius": 0.5, "fill": "#00ff00"}]}}]}]})");
    GameObject* go = ObjectTree::Build(tree, nullptr, "test");
    ASSERT_TRUE(go);
    auto* r = go->GetComponent<SpriteRenderer>();
    ASSERT_TRUE(r->sprite);
    // The name follows the path as the template spells it, not the file name Block.png.
    EXPECT_EQ(r->sprite->Name(), "block");
    ASSERT_TRUE(r->sharedMaterial);
    EXPECT_FLOAT_EQ(r->sharedMaterial->mainTextureScale.x, 3.0f);
    EXPECT_EQ(r->sortingOrder, 4);
    Draw();
    EXPECT_EQ(At({0, 0, 0}), kRed);
    EXPECT_EQ(At({2, 0, 0}), kGreen);

    // A copy keeps the art, the pathless kind included.
    auto runtime = Sprite::Create(Texture::Create(10, 10, kWhite), {0.5f, 0.5f}, 10);
    // A second renderer joins the one Dot already has. Its sprite was made in code and has no path
    // or description to load it from again, so the copy has to take over the reference.
    go->GetTransform()->Find("Dot")->GetGameObject()->AddComponent<SpriteRenderer>()->sprite = runtime;
    GameObject* copy = Object::Instantiate(go);
    auto* dot = copy->GetTransform()->Find("Dot")->GetGameObject();
    const auto renderers = dot->GetComponents<SpriteRenderer>();
    // Stops the test here if the count is wrong, since the lines below index both entries.
    ASSERT_EQ(renderers.size(), 2u);
    // Comparing pointers shows that copies share sprites and materials rather than duplicate them.
    // A change to a shared material therefore affects the original and the copy alike.
    EXPECT_EQ(renderers[0]->sprite,
              go->GetTransform()->Find("Dot")->GetGameObject()->GetComponent<SpriteRenderer>()->sprite);
    EXPECT_EQ(renderers[1]->sprite, runtime);
    EXPECT_EQ(copy->GetComponent<SpriteRenderer>()->sharedMaterial, r->sharedMaterial);
}

TEST_F(RenderTest, ScreenshotWritesTheSceneAsPng) {
    Box("Red", {0, 0, 0}, kRed);
    // The process id keeps test processes that run at the same time from overwriting each other's
    // picture.
    const fs::path file = fs::temp_directory_path() / ("zv_shot_" + std::to_string(::getpid()) + ".png");
    ASSERT_TRUE(Screenshot::Save(file.string(), 64, 48));
    auto data = AssetFiles::ReadFile(file.string());
    ASSERT_TRUE(data);
    auto picture = Texture::Decode(*data);
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->Width(), 64);
    EXPECT_EQ(picture->Height(), 48);
    // The middle of the 64 by 48 picture shows the box at the origin, and the corner the colour
    // around it.
    EXPECT_EQ(picture->GetPixel(32, 24), kRed);
    EXPECT_EQ(picture->GetPixel(2, 2), kBlue);
    fs::remove(file);
    LogCapture log;
    // The folder does not exist, so a failed write must come back as false with a log line.
    EXPECT_FALSE(Screenshot::Save("/nonexistent-folder/shot.png", 8, 8));
    EXPECT_TRUE(log.Contains("Could not write"));
}

}  // namespace
}  // namespace zv
