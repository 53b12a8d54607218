// The run's offers, built into its canvas and wired to the run controller: the trial offer,
// the try-a-hero button and pop-up, the mystery-box screen (before the end screen) and the
// free-coins window with its button.
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/run/Game.h"
#include "game/scenes/GameSceneParts.h"
#include "game/scenes/RunRewardScreens.h"
#include "game/ui/FreeCoinsWindow.h"
#include "game/ui/MenuWidgets.h"
#include "game/ui/MysteryBoxScreen.h"
#include "game/ui/TryHeroPopUp.h"

namespace zorvane::GameSceneParts {

using namespace zv;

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
    boxes->showEndScreen = [run] {
        if (Game* g = run.Get()) g->ShowEndScreen();
    };
    Ref<MysteryBoxScreen> boxScreen(boxes);
    game.features.showMysteryBoxScreen = [boxScreen](bool dropIn) {
        MysteryBoxScreen* s = boxScreen.Get();
        if (!s) return;
        GameObject* go = s->GetGameObject();
        go->SetActive(true);
        if (!dropIn) return;
        // It drops in from 400 units above.
        Transform* t = go->GetTransform();
        Tweens::Move(t, t->Position() + Vector3{0, 400 * t->LossyScale().y, 0}, 0.3f)
            .From()
            .SetEase(Ease::BackOut)
            .SetUpdate(UpdateType::Unscaled);
    };

    // The free-coins button: the run hides it at its start (and shows it nowhere).
    Button* free = MenuWidgets::Clickable(MenuWidgets::Button(canvas, "FreeCoinsButton", "FREE COINS", {0, 0},
                                                              {300, 100}, MenuColors::Gold, 34, MenuIcon::Coin,
                                                              MenuColors::Ink));
    MenuWidgets::Anchor(free->GetComponent<RectTransform>(), {0, 0}, {40, 570});
    game._freeCoinsButton = free;
    Ref<FreeCoinsWindow> window(BuildFreeCoinsWindow(canvas));
    game.features.showFreeCoins = [window](std::function<void()> onSuccess) {
        if (FreeCoinsWindow* w = window.Get()) w->Show(std::move(onSuccess));
    };
}

}  // namespace zorvane::GameSceneParts
