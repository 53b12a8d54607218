/*
 * Makes sure that the wallet, the coin animation and the touch timer exist, whichever scene asks
 * for them. AddPersistentUi tests each class's static instance and calls the matching helper only
 * when there is none. Each helper builds its own objects, adds the controlling component and fills
 * in that component's fields. The helpers share no state, so one can run without the others; the
 * engine's build bracket around them is opened and closed once.
 */
#include "game/scenes/PersistentUi.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "game/ui/DynamicText.h"
#include "game/ui/GuiShop.h"
#include "game/ui/MenuArt.h"
#include "game/ui/MenuWidgets.h"
#include "game/ui/RewardManager.h"
#include "game/ui/ScreenshotTheGame.h"
#include "game/ui/Timer.h"
#include "game/ui/TouchRipple.h"

namespace zorvane {

using namespace zv;

namespace {

void AddWallet() {
    Canvas* canvas = UiFactory::CreateCanvas("GUIShop", 5);
    GameObject* go = canvas->GetGameObject();
    Transform* root = go->GetTransform();
    Text* label = MenuWidgets::CoinsPill(root, MenuColors::Ink.WithAlpha(0.88f), "Coin_Pile_End");
    // The counter goes on the very object of the pill's text, while the wallet and its sound sit
    // on the canvas object above it.
    auto* counter = label->GetGameObject()->AddComponent<DynamicText>();
    auto* audio = go->AddComponent<AudioSource>();
    audio->playOnAwake = false;
    auto* wallet = go->AddComponent<GuiShop>();
    wallet->_coinsText = counter;
    wallet->coinAudio = audio;
    wallet->addCoinAudio = AudioClip::Load("Sounds/AddCoin");
}

void AddCoinFly() {
    Canvas* canvas = UiFactory::CreateCanvas("RewardManager", 60);
    Transform* root = canvas->GetTransform();
    // The pointer is not kept; what matters is the named object left in the tree, the counterpart
    // of the pill's "Coin_Pile_End".
    RectTransform* start = UiFactory::CreateRect("Coin_Pile_Start", root, {0, 0}, {10, 10});
    (void)start;
    RectTransform* pile = UiFactory::CreateRect("Coin_Pile_Parent", root, {0, 0}, {10, 10});
    // Coins scattered around the pile's middle, at scale 0 until an animation runs.
    const Vector2 spots[10] = {{-60, 20}, {40, 50}, {-10, -40}, {70, -20}, {-80, -50},
                               {10, 80},  {90, 40}, {-40, 70},  {30, -70}, {-100, 10}};
    // The count 10 stands in three places that must agree: the spots array, this loop and
    // coinsAmount below. A loop longer than the array would read past its end.
    for (int i = 0; i < 10; ++i) {
        Image* coin = UiFactory::CreateImage("Coin" + std::to_string(i), pile->GetTransform(), Color::White(),
                                             spots[i], {72, 72}, MenuArt::Icon(MenuIcon::Coin, 72));
        coin->raycastTarget = false;
        coin->GetTransform()->SetLocalScale({0, 0, 0});
        // A fixed tilt that looks random, from -30 to 29 degrees: coin 0 gets -30, coin 1 gets 37
        // - 30 = 7, and coin 2 gets 74 % 60 - 30 = -16.
        coin->GetTransform()->SetLocalEulerAngles({0, 0, static_cast<float>((i * 37) % 60 - 30)});
    }
    auto* fly = canvas->GetGameObject()->AddComponent<RewardManager>();
    fly->coinsAmount = 10;
}

void AddTimer() {
    GameObject* go = GameObject::Create("Timer");
    // The canvas is made under the timer's object, so the touch effects live and die with the
    // timer.
    Canvas* canvas = UiFactory::CreateCanvas("TouchEffects", 2000, 0.5f, go->GetTransform());
    Image* ripple = UiFactory::CreateImage("TouchRipple", canvas->GetTransform(), MenuColors::White, {0, 0},
                                           {120, 120}, MenuArt::Ring(120, 8));
    ripple->raycastTarget = false;
    ripple->GetGameObject()->AddComponent<TouchRipple>();
    ripple->GetGameObject()->SetActive(false);
    auto* timer = go->AddComponent<Timer>();
    timer->UIParticle = ripple->GetGameObject();
    timer->TouchEffectCanvas = canvas->GetTransform();
}

}  // namespace

// Repeated calls add only what is missing: with a wallet and a coin animation present but no
// timer, just AddTimer runs. Keep early returns out of the body, or BeginBuild would be left
// without its EndBuild.
void AddPersistentUi() {
    Engine& engine = Engine::Current();
    engine.BeginBuild();
    if (!GuiShop::instance()) AddWallet();
    if (!RewardManager::Instance()) AddCoinFly();
    if (!Timer::instance()) AddTimer();
    // The keyboard debug aid (B: a screenshot) only with --debug.
    if (Log::DebugLines() && !ScreenshotTheGame::instance())
        GameObject::Create("ScreenshotTheGame")->AddComponent<ScreenshotTheGame>();
    engine.EndBuild();
}

}  // namespace zorvane
