#pragma once
// The reward screens of the game scene, built in code for the run's canvas: the trial offer
// (its panel and the HUD line of a running trial), the try-a-hero button and pop-up, the
// mystery-box screen and the free-coins window.
namespace zv {
class Button;
class Transform;
}  // namespace zv

namespace zorvane {

class FreeCoinsWindow;
class MysteryBoxScreen;
class RewardScreen;
class TryHeroPopUp;

RewardScreen* BuildTrialOffer(zv::Transform* canvas);

struct TryHero {
    zv::Button* button = nullptr;
    TryHeroPopUp* popUp = nullptr;
};
// The try-a-hero button (at the left edge, over the eject button) and its pop-up.
TryHero BuildTryHero(zv::Transform* canvas);

MysteryBoxScreen* BuildMysteryBoxScreen(zv::Transform* canvas);
FreeCoinsWindow* BuildFreeCoinsWindow(zv::Transform* canvas);

}  // namespace zorvane
