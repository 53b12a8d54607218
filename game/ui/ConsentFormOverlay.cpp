/*
 * Shows a consent form over the game and hands the player's choice to the caller's callback.
 * Present stores the callback, sets the texts for the kind of form and activates the canvas; each
 * of the three buttons calls Answer, which hides the form and reports the choice. The stored
 * callback also serves as the sign that a form is open. The same canvas is reused for every form,
 * and only the texts differ.
 */
#include "game/ui/ConsentFormOverlay.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/ObjectTree.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "game/ui/MenuWidgets.h"

namespace zorvane {

using namespace zv;

ZV_REGISTER(ConsentFormOverlay) {
    t.Field("_title", &ConsentFormOverlay::_title).Field("_message", &ConsentFormOverlay::_message);
}

// Builds the canvas on the first call and returns the same overlay while it lives. If it has been
// destroyed, the Ref is empty and a new one is built.
ConsentFormOverlay* ConsentFormOverlay::Get() {
    if (ConsentFormOverlay* o = s_instance.Get()) return o;
    Engine& engine = Engine::Current();
    engine.BeginBuild();
    Canvas* canvas = UiFactory::CreateCanvas("ConsentForm", 1400);
    Transform* root = canvas->GetTransform();
    UiFactory::CreateBackdrop(root, MenuColors::Night.WithAlpha(0.86f), "Dim");
    Image* window = MenuWidgets::RaisedPanel(root, "Window", {0, 0}, {1180, 700}, MenuColors::Paper, 40);
    Transform* w = window->GetTransform();
    // The badge is only decoration, so it is kept from catching clicks.
    UiFactory::CreateImage("Badge", w, MenuColors::Teal, {-470, 240}, {120, 120}, MenuArt::Disc(120))
        ->raycastTarget = false;
    MenuWidgets::IconImage(w, "Icon", MenuIcon::Shield, {-470, 240}, 80);
    Text* title = MenuWidgets::Label(w, "Title", "", 54, {60, 240}, {900, 90}, MenuColors::Ink, true,
                                     TextAnchor::MiddleLeft);
    Text* message = MenuWidgets::Label(w, "Message", "", 36, {0, 30}, {1040, 260}, MenuColors::PanelLight,
                                       false, TextAnchor::UpperLeft);
    message->lineSpacing = 1.15f;
    auto* overlay = canvas->GetGameObject()->AddComponent<ConsentFormOverlay>();
    overlay->_title = title;
    overlay->_message = message;
    Ref<ConsentFormOverlay> self(overlay);
    // Makes a click handler for one choice, so the three buttons differ only in the value they
    // pass. The Ref inside makes a click harmless once the overlay is gone.
    auto answer = [self](ConsentChoice choice) {
        return [self, choice] {
            if (self) self->Answer(choice);
        };
    };
    MenuWidgets::Button(w, "DeclineButton", "Do not consent", {-250, -230}, {440, 112}, MenuColors::Muted, 40)
        ->onClick.Add(answer(ConsentChoice::Decline));
    MenuWidgets::Button(w, "ConsentButton", "Consent", {250, -230}, {440, 112}, MenuColors::Teal, 40)
        ->onClick.Add(answer(ConsentChoice::Consent));
    Button* close =
        MenuWidgets::RoundButton(w, "CloseButton", MenuIcon::Close, {530, 290}, 84, MenuColors::PanelLight);
    close->onClick.Add(answer(ConsentChoice::Dismiss));
    Object::DontDestroyOnLoad(canvas->GetGameObject());
    // Hidden until Present activates it, so building the overlay early shows nothing.
    canvas->GetGameObject()->SetActive(false);
    engine.EndBuild();
    s_instance = overlay;
    return overlay;
}

void ConsentFormOverlay::Present(ConsentFormKind kind, std::function<void(ConsentChoice)> done) {
    // The form already open keeps its callback and its texts; only the newcomer is answered,
    // before this call returns.
    if (_done) {
        if (done) done(ConsentChoice::Dismiss);
        return;
    }
    _done = std::move(done);
    const bool privacy = kind == ConsentFormKind::PrivacyOptions;
    if (Text* title = _title.Get()) title->SetText(privacy ? "Privacy options" : "Your privacy matters");
    if (Text* message = _message.Get()) {
        message->SetText(privacy ? "Choose whether ads in this game may be picked for you using your data. "
                                   "Your choice applies from now on and you can change it here at any time."
                                 : "This game shows ads, and with your consent our ad partners may use data "
                                   "about your device to pick ads that fit you better. Without it you still "
                                   "see ads, just less personal ones. You can change your choice any time in "
                                   "the privacy options of the main menu.");
    }
    GetGameObject()->SetActive(true);
}

void ConsentFormOverlay::Answer(ConsentChoice choice) {
    // A moved-from std::function is not guaranteed to be empty, so it is cleared explicitly;
    // otherwise IsShowing could stay true and Present would turn away later forms.
    auto done = std::move(_done);
    _done = nullptr;
    // Hidden before the callback runs. If the callback presents another form, that form is
    // activated afterwards and stays visible.
    GetGameObject()->SetActive(false);
    if (done) done(choice);
}

void ConsentFormOverlay::OnDestroy() {
    // A caller still waiting when the overlay is destroyed gets Dismiss instead of no answer at
    // all.
    if (auto done = std::move(_done)) done(ConsentChoice::Dismiss);
}

}  // namespace zorvane
