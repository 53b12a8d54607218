// The run's offers, built into its canvas and wired to the run controller: the trial offer,
// the try-a-hero button and pop-up, the mystery-box screen (before the end screen) and the
// free-coins window with its button.
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/run/Game.h"
#include "game/run/OffUIGame.h"
#include "game/run/PowerBar.h"
#include "game/run/ScorePanel.h"
#include "game/scenes/GameSceneParts.h"
#include "game/scenes/RunRewardScreens.h"
#include "game/ui/DynamicText.h"
#include "game/ui/FreeCoinsWindow.h"
#include "game/ui/GuiShop.h"
#include "game/ui/MenuWidgets.h"
#include "game/ui/MyButton.h"
#include "game/ui/MysteryBoxScreen.h"
#include "game/ui/TryHeroPopUp.h"

namespace zorvane::GameSceneParts {

using namespace zv;

namespace {

// Accepts a null button and returns null for it, as it does for a button without a child "Text",
// so AddHudKey can pass in fields that were never filled.
GameObject* LabelOf(Component* button) {
    if (!button) return nullptr;
    Transform* text = button->GetTransform()->Find("Text");
    return text ? text->GetGameObject() : nullptr;
}

// Looks up the Button on the same object, because the component passed in may be of another type.
Image* FaceOf(Component* button) {
    auto* b = button ? button->GetComponent<Button>() : nullptr;
    return b ? MenuWidgets::Face(b) : nullptr;
}

// The HUD key of a debug run (K hides the HUD for a clean picture).
void AddHudKey(Transform* canvas, Game& game) {
    // The targets are read from the controller's fields once, now, so the HUD has to be built
    // already; BuildGameScene calls BuildHud before BuildOffers. A missing piece leaves its field
    // as it was or null.
    auto* key = canvas->GetGameObject()->AddComponent<OffUIGame>();
    if (GuiShop* wallet = GuiShop::instance(); wallet && wallet->CoinsText())
        key->coin = wallet->CoinsText()->GetGameObject();
    if (ScorePanel* score = game.ScorePanel()) key->score = score->GetGameObject();
    if (Text* tip = game._tipText.Get()) key->label = tip->GetGameObject();
    key->textEject = LabelOf(game._ejectButton.Get());
    key->textPlay = LabelOf(game._playButton.Get());
    key->pause = FaceOf(game._pauseButton.Get());
    key->eject = FaceOf(game._ejectButton.Get());
    key->play = FaceOf(game._playButton.Get());
    if (PowerBar* bar = game._powerBar.Get()) {
        key->powerBar = bar->GetComponent<Image>();
        key->bar = bar;
    }
}

}  // namespace

// Ties the run and its offers together in both directions: the run calls the offers through
// game.features, and the offers call back through their own function members. Each callback
// captures a Ref and checks it, so a call that comes after its target is destroyed does nothing.
void BuildOffers(Transform* canvas, Game& game) {
    Ref<Game> run(&game);

    BuildTrialOffer(canvas);

    const TryHero hero = BuildTryHero(canvas);
    game._heroesPopUpButton = hero.button;
    game._popUpTryHeroes = hero.popUp->GetGameObject();
    Ref<TryHeroPopUp> popUp(hero.popUp);
    game.features.turnOnTryHeroPopUp = [popUp] {
        if (TryHeroPopUp* p = popUp.Get()) p->TurnOnTryHeroPopUp();
    };
    game.features.turnOffTryHeroPopUp = [popUp] {
        if (TryHeroPopUp* p = popUp.Get()) p->TurnOffTryHeroPopUp();
    };
    hero.popUp->hideTryHeroButtonAndPopUp = [run] {
        if (Game* g = run.Get()) g->TurnOffTryHeroesPopUpButton();
    };
    hero.popUp->changeDoll = [run](const std::string& name) {
        if (Game* g = run.Get()) g->ChangeDoll(name);
    };

    MysteryBoxScreen* boxes = BuildMysteryBoxScreen(canvas);
    // The way from the boxes to the end screen leads through this callback; without it the run
    // would stay on the box screen's side.
    boxes->showEndScreen = [run] {
        if (Game* g = run.Get()) g->ShowEndScreen();
    };
    Ref<MysteryBoxScreen> boxScreen(boxes);
    game.features.showMysteryBoxScreen = [boxScreen](bool dropIn) {
        MysteryBoxScreen* s = boxScreen.Get();
        if (!s) return;
        GameObject* go = s->GetGameObject();
        go->SetActive(true);
        // Without the drop the screen simply appears where it was built.
        if (!dropIn) return;
        // It drops in from 400 units above.
        Transform* t = go->GetTransform();
        // From() turns the tween round: the point given is the start, and the screen travels back
        // to where it stands now. Position is in world space, so the 400 canvas units are
        // multiplied by the scale; at a scale of 0.5 they become 200. Unscaled time lets the drop
        // play even while the game's time scale is 0.
        Tweens::Move(t, t->Position() + Vector3{0, 400 * t->LossyScale().y, 0}, 0.3f)
            .From()
            .SetEase(Ease::BackOut)
            .SetUpdate(UpdateType::Unscaled);
    };

    // The free-coins button: the run hides it at its start (and shows it nowhere).
    Button* free = MenuWidgets::Clickable(MenuWidgets::Button(canvas, "FreeCoinsButton", "FREE COINS", {0, 0},
                                                              {300, 100}, MenuColors::Gold, 34, MenuIcon::Coin,
                                                              MenuColors::Ink));
    // Anchored to the canvas's bottom left corner, 40 units in and 570 up.
    MenuWidgets::Anchor(free->GetComponent<RectTransform>(), {0, 0}, {40, 570});
    game._freeCoinsButton = free;
    Ref<FreeCoinsWindow> window(BuildFreeCoinsWindow(canvas));
    game.features.showFreeCoins = [window](std::function<void()> onSuccess) {
        // The callback is moved on to the window, which takes over calling it; with the window
        // gone it is dropped without a call.
        if (FreeCoinsWindow* w = window.Get()) w->Show(std::move(onSuccess));
    };

    // The keyboard debug aids only with --debug.
    if (Log::DebugLines()) AddHudKey(canvas, game);
}

}  // namespace zorvane::GameSceneParts
