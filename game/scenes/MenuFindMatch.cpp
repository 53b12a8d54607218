/*
 * Puts together the panel for an online match out of plain UI parts and hands the ones that change
 * at run time to the FindMatchScreen component on the panel's root. The window holds the editable
 * name, the opponent's box, a row for the running search and a row for a missing connection. Those
 * two rows share one place and both start hidden, so whoever shows one has to hide the other. The
 * finished panel is switched off before it is returned.
 */
#include "game/scenes/MenuFindMatch.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "game/services/ServiceKeys.h"
#include "game/ui/FindMatchScreen.h"
#include "game/ui/MenuArt.h"
#include "game/ui/MenuWidgets.h"
#include "game/ui/SearchSpinner.h"

namespace zorvane {

using namespace zv;

namespace {
using W = MenuWidgets;
using C = MenuColors;
}  // namespace

FindMatchScreen* BuildFindMatchPanel(Transform* canvas) {
    RectTransform* rect = UiFactory::CreateRect("FindMatchPanel", canvas);
    rect->Stretch();
    Transform* root = rect->GetTransform();
    Image* window = W::RaisedPanel(root, "Window", {0, 0}, {1180, 760}, C::Paper, 44);
    Transform* w = window->GetTransform();
    W::IconImage(w, "Globe", MenuIcon::Globe, {0, 286}, 96, C::Blue);
    W::Label(w, "Title", "ONLINE MATCH", 64, {0, 196}, {1000, 90}, C::Ink);

    // The two sides: the player's name, editable, and the opponent still unknown.
    W::Label(w, "YouCaption", "YOU", 30, {-300, 96}, {420, 44}, C::Muted);
    Image* box = W::Panel(w, "NameField", {-300, 30}, {440, 96}, C::White, 24);
    Text* name = W::Label(box->GetTransform(), "Text", "", 42, {0, 0}, {400, 80}, C::Ink);
    // The name may be 16 characters long in a box 400 wide, so its size drops from 42 towards 24
    // as it grows.
    name->resizeTextForBestFit = true;
    name->resizeTextMinSize = 24;
    name->resizeTextMaxSize = 42;
    Text* placeholder =
        W::Label(box->GetTransform(), "Placeholder", "Your name", 38, {0, 0}, {400, 80}, C::Muted, false);
    auto* field = box->GetGameObject()->AddComponent<InputField>();
    field->textComponent = name;
    field->placeholder = placeholder;
    field->characterLimit = 16;
    field->caretColor = C::Ink;
    // The box is what the field is pressed on, so unlike the opponent's box below it keeps its
    // raycast target.
    field->targetGraphic = box;
    W::Label(w, "Versus", "VS", 72, {0, 30}, {160, 100}, C::Orange);
    W::Label(w, "OpponentCaption", "OPPONENT", 30, {300, 96}, {420, 44}, C::Muted);
    Image* unknown = W::Panel(w, "Opponent", {300, 30}, {440, 96}, C::PaperShade, 24);
    unknown->raycastTarget = false;
    W::Label(unknown->GetTransform(), "Text", "?", 48, {0, 0}, {400, 80}, C::PanelLight);

    // The search: a dot running round a ring, and what it does.
    RectTransform* searching = UiFactory::CreateRect("Searching", w, {0, -104}, {900, 110});
    Transform* s = searching->GetTransform();
    Image* ring =
        UiFactory::CreateImage("Ring", s, C::PaperShade, {-370, 0}, {84, 84}, MenuArt::Ring(84, 10));
    ring->raycastTarget = false;
    RectTransform* turn = UiFactory::CreateRect("Turn", s, {-370, 0}, {84, 84});
    turn->GetGameObject()->AddComponent<SearchSpinner>();
    // The ring is 84 across, so its edge is 42 from the centre and a dot at 37 sits on the band.
    // The dot is off centre inside Turn, so turning that object carries it round the ring.
    UiFactory::CreateImage("Dot", turn->GetTransform(), C::Orange, {0, 37}, {24, 24}, MenuArt::Disc(24))
        ->raycastTarget = false;
    W::Label(s, "Text", "SEARCHING FOR AN OPPONENT...", 36, {50, 0}, {680, 80}, C::Ink, true,
             TextAnchor::MiddleLeft)
        ->horizontalOverflow = HorizontalWrapMode::Overflow;
    searching->GetGameObject()->SetActive(false);

    // Shown when the check finds no connection.
    RectTransform* caution = UiFactory::CreateRect("Caution", w, {0, -104}, {1000, 110});
    W::IconImage(caution->GetTransform(), "Icon", MenuIcon::NoSignal, {-420, 0}, 70, C::Red);
    Text* note =
        W::Label(caution->GetTransform(), "Text", "No connection: the online match needs the internet.", 32,
                 {40, 0}, {860, 100}, C::Red, true, TextAnchor::MiddleLeft);
    note->horizontalOverflow = HorizontalWrapMode::Wrap;
    caution->GetGameObject()->SetActive(false);

    Button* challenge =
        W::Button(w, "ChallengeButton", "CHALLENGE", {0, -262}, {520, 130}, C::Orange, 54, MenuIcon::Play);
    Button* exit = W::RoundButton(w, "ExitButton", MenuIcon::Close, {560, 350}, 100, C::Ink);

    auto* panel = rect->GetGameObject()->AddComponent<FindMatchScreen>();
    panel->_challengeButton = challenge;
    panel->_exitButton = exit;
    // The same Text is the input field's text component, so the screen and the field work on one
    // label.
    panel->nameP1 = name;
    panel->_nameField = field;
    panel->_spineLoading = searching->GetGameObject();
    panel->_cautionLabel = caution->GetGameObject();
    // BuildMenuScene gives the scene's Help this same address, so both check the connection
    // against one place.
    panel->probeUrl = ServiceKeys::Current().probeUrl;
    rect->GetGameObject()->SetActive(false);
    return panel;
}

}  // namespace zorvane
