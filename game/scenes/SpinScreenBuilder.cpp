// The lucky wheel's screen: eight prizes on a wheel of coloured sectors, the pointer at the
// top, rays turning slowly behind it, the two spin buttons, and the gift panel.
#include <cmath>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "game/scenes/MenuRewardScreens.h"
#include "game/ui/MenuArt.h"
#include "game/ui/MenuWidgets.h"
#include "game/ui/RotateImage.h"
#include "game/ui/SpinScreen.h"

namespace zorvane {

using namespace zv;

namespace {

using W = MenuWidgets;
using C = MenuColors;

// The prizes in the order of their draws, each on its own sector (0 at the top, then
// clockwise): coins and the share of the 70 draws that brings them.
struct Prize {
    int coins;
    // How many of the draw numbers belong to this prize: 3 of 70 for the 5000 coins, about 4.3
    // percent. The total is summed while the screen is built, so changing a share needs no second
    // edit.
    int draws;
    Color colour;
};
constexpr Prize kPrizes[] = {
    {5000, 3, C::Red},     {100, 14, C::Teal},  {750, 8, C::Purple}, {250, 14, C::Blue},
    {2000, 4, C::Orange},  {0, 10, C::Muted},   {1000, 7, C::Green}, {500, 10, C::GoldDark},
};
// Taken from the table, so angles, labels and markers follow when a prize is added; eight prizes
// give sectors of 45 degrees.
constexpr int kSectors = static_cast<int>(std::size(kPrizes));
constexpr float kWheelSize = 720.0f;


// The centre of sector k, in degrees counter-clockwise from the right.
float SectorAngle(int k) {
    // Subtracting makes the order clockwise: sector 0 is at 90 degrees, sector 1 at 45, sector 2
    // at 0, and sector 7 at -225, which sine and cosine accept as it is.
    return 90.0f - 360.0f / kSectors * static_cast<float>(k);
}

// Offset from the centre with y pointing up, so 90 degrees and a radius of 360 give the top of the
// wheel, (0, 360).
Vector2 OnCircle(float degrees, float radius) {
    const float r = degrees * Mathf::Deg2Rad;
    return {std::cos(r) * radius, std::sin(r) * radius};
}

// Shapes are listed from back to front: the dark disc has to come first, since its edge shows as
// the rim around the sectors, and the hub comes last to cover the point where they meet.
Json WheelShapes() {
    const float R = kWheelSize * 0.5f;
    Json shapes = Json::array();
    shapes.push_back({{"type", "circle"}, {"center", {0, 0}}, {"radius", R}, {"fill", MenuArt::Hex(C::Ink)}});
    const float half = 180.0f / kSectors;
    for (int k = 0; k < kSectors; ++k) {
        Json points = Json::array({{0, 0}});
        // Thirteen points make twelve straight steps of 3.75 degrees, close enough to look like an
        // arc. Sector 0 runs from 67.5 to 112.5 degrees, and its neighbours share those edges, so
        // no gap opens between colours.
        for (int s = 0; s <= 12; ++s) {
            const Vector2 p = OnCircle(SectorAngle(k) - half + 2 * half * static_cast<float>(s) / 12.0f, R - 22);
            points.push_back({p.x, p.y});
        }
        shapes.push_back({{"type", "polygon"}, {"points", points}, {"fill", MenuArt::Hex(kPrizes[k].colour)}});
    }
    for (int k = 0; k < kSectors; ++k) {
        // Each stud sits on the clockwise edge of its sector, so every boundary gets exactly one.
        // The radius R - 11 is the middle of the 22-wide rim, leaving 3 clear on both sides of a
        // stud of radius 8.
        const Vector2 p = OnCircle(SectorAngle(k) - half, R - 11);
        shapes.push_back({{"type", "circle"}, {"center", {p.x, p.y}}, {"radius", 8}, {"fill", MenuArt::Hex(C::Gold)}});
    }
    shapes.push_back({{"type", "circle"}, {"center", {0, 0}}, {"radius", 66}, {"fill", MenuArt::Hex(C::Paper)},
                      {"outline", MenuArt::Hex(C::Ink)}, {"outlineWidth", 10}});
    return shapes;
}

// Sixteen triangles, one every 22.5 degrees and each 10 degrees wide, leave gaps of 12.5. They are
// filled white so that the image's colour alone sets their tint and faintness.
Json RayShapes(float size) {
    Json shapes = Json::array();
    const int rays = 16;
    for (int k = 0; k < rays; ++k) {
        const float a = 360.0f / rays * static_cast<float>(k);
        const Vector2 p = OnCircle(a - 5, size * 0.5f), q = OnCircle(a + 5, size * 0.5f);
        shapes.push_back({{"type", "polygon"}, {"points", {{0, 0}, {p.x, p.y}, {q.x, q.y}}}, {"fill", "#ffffff"}});
    }
    return shapes;
}

// The tip is the point at y = -40, so the pointer aims down into the wheel.
Json PointerShapes() {
    return Json::array({{{"type", "polygon"},
                         {"points", {{-34, 30}, {34, 30}, {0, -40}}},
                         {"fill", MenuArt::Hex(C::Paper)},
                         {"outline", MenuArt::Hex(C::Ink)},
                         {"outlineWidth", 7}}});
}


}  // namespace

SpinScreen* BuildSpinScreen(Transform* canvas) {
    RectTransform* rect = UiFactory::CreateRect("SpinScreen", canvas);
    rect->Stretch();
    Transform* root = rect->GetTransform();
    Text* title = W::Label(root, "Title", "LUCKY WHEEL", 76, {0, 0}, {1100, 110});
    // Anchored to the top centre of the screen, 40 below the edge, so it keeps its place when the
    // height changes.
    W::Anchor(title->GetRectTransform(), {0.5f, 1}, {0, -40});

    const Vector2 centre{-300, -50};
    const float raysSize = kWheelSize * 1.45f;
    // Created before the wheel so that it lies behind it; at 1044 across against the wheel's 720,
    // the rays show around the rim.
    Image* rays = UiFactory::CreateImage("Rays", root, C::White.WithAlpha(0.06f), centre, {raysSize, raysSize},
                                         MenuArt::Shapes("WheelRays", RayShapes(raysSize), raysSize, raysSize));
    rays->raycastTarget = false;
    rays->GetGameObject()->AddComponent<RotateImage>()->rotationSpeed = 1.5f;  // the menu runs at ten times

    Image* wheel = UiFactory::CreateImage("Wheel", root, Color::White(), centre, {kWheelSize, kWheelSize},
                                          MenuArt::Shapes("LuckyWheel", WheelShapes(), kWheelSize, kWheelSize));
    wheel->raycastTarget = false;
    // These lists run in parallel: index k means the same sector in each, and the screen receives
    // them together.
    std::vector<Ref<Transform>> markers;
    std::vector<int> amounts, seeds;
    // The running sum is stored before the prize's own draws are added, so each seed is the first
    // number of its range: 0, 3, 17, 25, 39, 43, 53, 60. The 750 coins, for example, hold 17 to
    // 24. After the loop the sum is 70, the end of the last range.
    int seed = 0;
    for (int k = 0; k < kSectors; ++k) {
        const float angle = SectorAngle(k);
        const Vector2 at = OnCircle(angle, kWheelSize * 0.33f);
        const std::string caption = kPrizes[k].coins > 0 ? std::to_string(kPrizes[k].coins) : "0";
        Text* label = W::Label(wheel->GetTransform(), "Prize" + std::to_string(k), caption, 44, at, {200, 60});
        label->horizontalOverflow = HorizontalWrapMode::Overflow;
        // Turns the caption so that its top faces the rim: sector 0 stands upright, sector 2 is
        // turned by -90 degrees, and each reads level when its sector is at the top.
        label->GetTransform()->SetLocalEulerAngles({0, 0, angle - 90.0f});
        // The markers are children of the wheel and turn with it, so their positions show where
        // each sector is at any moment. At 302.4 from the centre they lie inside the coloured
        // area, which ends at 338.
        const Vector2 pin = OnCircle(angle, kWheelSize * 0.42f);
        markers.emplace_back(UiFactory::CreateRect("Marker" + std::to_string(k), wheel->GetTransform(), pin, {8, 8})
                                 ->GetTransform());
        amounts.push_back(kPrizes[k].coins);
        seeds.push_back(seed);
        seed += kPrizes[k].draws;
    }
    W::IconImage(wheel->GetTransform(), "Hub", MenuIcon::Coin, {0, 0}, 96);
    // A child of the root, not of the wheel, so it stays still while the wheel turns. Its centre
    // is 4 above the wheel's top edge, and its tip reaches 36 below that edge, past the rim and
    // into the sector.
    Image* pointer =
        UiFactory::CreateImage("Pointer", root, Color::White(), centre + Vector2{0, kWheelSize * 0.5f + 4},
                               {80, 84}, MenuArt::Shapes("WheelPointer", PointerShapes(), 80, 84));
    pointer->raycastTarget = false;

    // The spin buttons, with what each costs.
    Image* side = W::RaisedPanel(root, "SpinPanel", {520, -50}, {620, 560}, C::Panel, 40);
    Transform* s = side->GetTransform();
    W::Label(s, "Caption", "SPIN TO WIN", 52, {0, 190}, {560, 80}, C::Gold);
    // The amount is a literal that repeats the largest prize in kPrizes; change the two together.
    W::Label(s, "Hint", "Up to 5000 coins!", 34, {0, 120}, {560, 60}, C::Paper, false);
    // The caption is made from the screen's own price constant, so the shown cost follows it.
    Button* coinSpin = W::Clickable(W::Button(s, "CoinSpinButton", std::to_string(SpinScreen::kSpinPrice),
                                           {0, 0}, {440, 130}, C::Orange, 56, MenuIcon::Coin));
    Button* videoSpin = W::Clickable(
        W::Button(s, "VideoSpinButton", "FREE SPIN", {0, -170}, {440, 130}, C::Teal, 48, MenuIcon::Film));

    // The gift: a dim over the whole screen and the panel with the coins and the claim button.
    Image* dim = UiFactory::CreateBackdrop(root, C::Night.WithAlpha(0.72f), "GiftBackdrop");
    // Over the spin buttons, so the wheel stays in sight with the prize under the pointer.
    RectTransform* giftRoot = UiFactory::CreateRect("GiftPanel", root, {520, -50}, {660, 600});
    // Being 40 larger each way than the spin panel and on the same centre, the gift covers it with
    // 20 to spare on every side. It is created after the dim, so it stays bright above it.
    Transform* g = W::RaisedPanel(giftRoot->GetTransform(), "Panel", {0, 0}, {660, 600}, C::Paper, 44)->GetTransform();
    W::Label(g, "Title", "YOU WON!", 72, {0, 200}, {600, 100}, C::Ink);
    W::IconImage(g, "Coin", MenuIcon::Coin, {-190, 30}, 140);
    Text* coins = W::Label(g, "Coins", "0", 96, {70, 30}, {340, 140}, C::GoldDark, true, TextAnchor::MiddleLeft);
    Button* claim = W::Clickable(W::Button(g, "ClaimButton", "CLAIM", {0, -185}, {380, 120}, C::Green, 56));
    // The dim and the gift panel are siblings, so each must be hidden and shown separately.
    dim->GetGameObject()->SetActive(false);
    giftRoot->GetGameObject()->SetActive(false);

    auto* audio = rect->GetGameObject()->AddComponent<AudioSource>();
    audio->playOnAwake = false;
    rect->GetGameObject()->AddComponent<CanvasGroup>();
    auto* screen = rect->GetGameObject()->AddComponent<SpinScreen>();
    screen->_showBack = true;
    screen->Wheel = wheel->GetTransform();
    screen->prizePosition = markers;
    screen->prizeAmount = amounts;
    screen->prizeSeed = seeds;
    // The sum of all draws, 70, which keeps the upper limit in step with the seeds.
    screen->maxSeed = seed;
    screen->_coinSpin = coinSpin;
    screen->_videoSpin = videoSpin;
    screen->buttonGetGift = claim;
    screen->bg = dim->GetGameObject();
    screen->panelGift = giftRoot->GetGameObject();
    screen->coinGift = coins;
    screen->spinAudioSource = audio;
    screen->spinClip = AudioClip::Load("Sounds/WheelSpin");
    screen->claimClip = AudioClip::Load("Sounds/Claim");
    return screen;
}

}  // namespace zorvane
