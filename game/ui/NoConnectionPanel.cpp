/*
 * Builds the no-connection panel in code on an object handed in by the caller: canvas settings
 * first, then a dimmed backdrop, then a window with its badge, texts and OK button. The canvas
 * doubles as the mark that the panel has been built, so a second call changes nothing.
 */
#include "game/ui/NoConnectionPanel.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "game/services/CheckNetwork.h"
#include "game/ui/MenuWidgets.h"

namespace zorvane {

using namespace zv;

void NoConnectionPanel::Build(GameObject* panel) {
    // This return comes before BeginBuild, so each BeginBuild below still meets its EndBuild.
    if (!panel || panel->GetComponent<Canvas>()) return;
    Engine& engine = Engine::Current();
    engine.BeginBuild();
    if (!panel->GetComponent<RectTransform>()) panel->AddComponent<RectTransform>();
    auto* scaler = panel->AddComponent<CanvasScaler>();
    scaler->uiScaleMode = CanvasScaleMode::ScaleWithScreenSize;
    scaler->referenceResolution = {1920, 1080};
    scaler->matchWidthOrHeight = 0.5f;
    panel->AddComponent<Canvas>()->sortingOrder = 1300;
    Transform* root = panel->GetTransform();
    UiFactory::CreateBackdrop(root, MenuColors::Night.WithAlpha(0.78f), "Dim");
    Image* window = MenuWidgets::RaisedPanel(root, "Window", {0, 0}, {920, 560}, MenuColors::Paper, 40);
    Transform* w = window->GetTransform();
    // The disc is created before the icon, so the icon is drawn on top of it; it takes no part in
    // raycasts.
    UiFactory::CreateImage("Badge", w, MenuColors::Red, {0, 150}, {150, 150}, MenuArt::Disc(150))
        ->raycastTarget = false;
    MenuWidgets::IconImage(w, "Icon", MenuIcon::NoSignal, {0, 154}, 104, MenuColors::White);
    MenuWidgets::Label(w, "Title", "NO CONNECTION", 56, {0, 20}, {840, 80}, MenuColors::Ink);
    MenuWidgets::Label(w, "Message", "Check your internet connection and try again.", 36, {0, -62},
                       {760, 100}, MenuColors::PanelLight, false);
    Button* ok = MenuWidgets::Button(w, "OkButton", "OK", {0, -196}, {300, 110}, MenuColors::Orange, 46);
    // The check is looked up at the tap, not at build time; without one the tap does nothing.
    ok->onClick.Add([] {
        if (CheckNetwork* check = CheckNetwork::instance.Get()) check->ActiveInternet(false);
    });
    engine.EndBuild();
}

}  // namespace zorvane
