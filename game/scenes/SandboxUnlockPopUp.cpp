/*
 * Builds the menu's sandbox lock and the hidden pop-up that offers to unlock it. BuildSandboxLock
 * must run first, because its button is handed to BuildSandboxUnlockPopUp, which stores it in the
 * CheatModeScreen component. No press handler is attached here: both functions only lay out
 * widgets and pass references on, and the screen component holds the two buttons, the lock and the
 * two looks of the unlock button.
 */
#include "game/scenes/SandboxUnlockPopUp.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "game/ui/CheatModeScreen.h"
#include "game/ui/MenuArt.h"
#include "game/ui/MenuWidgets.h"

namespace zorvane {

using namespace zv;

namespace {

using W = MenuWidgets;
using C = MenuColors;

// Each channel is scaled to 0..255 and rounded by adding one half before the cast: 0.5 becomes
// 127.5, then 128, written as 80. Channels must lie in 0..1 to give two digits each, and alpha is
// dropped.
std::string Hex(Color c) {
    char hex[16];
    std::snprintf(hex, sizeof hex, "#%02x%02x%02x", static_cast<int>(c.r * 255 + 0.5f),
                  static_cast<int>(c.g * 255 + 0.5f), static_cast<int>(c.b * 255 + 0.5f));
    return hex;
}

// A pill of one colour with a darker lip under it, drawn at its size.
std::shared_ptr<Sprite> Pill(const std::string& key, float w, float h, Color face) {
    // The corner radius follows the height: a pill 120 high gets 38.4. The dark shape spans -60 to
    // 50 and the face over it -54 to 60, so a strip of 6 stays visible at the bottom whatever the
    // height.
    const float r = h * 0.32f;
    Json shapes = Json::array(
        {{{"type", "rect"},
          {"center", {0, -5}},
          {"size", {w, h - 10}},
          {"radius", r},
          {"fill", Hex(W::Darker(face))}},
         {{"type", "rect"}, {"center", {0, 3}}, {"size", {w, h - 6}}, {"radius", r}, {"fill", Hex(face)}}});
    return MenuArt::Shapes(key, shapes, w, h);
}

}  // namespace

Button* BuildSandboxLock(Transform* sandboxGroup) {
    Image* cover =
        W::Panel(sandboxGroup, "UnlockCheatModeButton", {0, 0}, {276, 120}, C::Ink.WithAlpha(0.94f), 38);
    auto* lock = cover->GetGameObject()->AddComponent<Button>();
    lock->targetGraphic = cover;
    W::IconImage(cover->GetTransform(), "Lock", MenuIcon::Lock, {-88, 0}, 58, C::Gold);
    Text* price = W::Label(cover->GetTransform(), "Price", "100 000", 34, {30, 0}, {170, 60}, C::Gold);
    // The label lies over the cover, so it must not take the press meant for the button beneath
    // it.
    price->raycastTarget = false;
    return lock;
}

GameObject* BuildSandboxUnlockPopUp(Transform* canvas, Button* lock) {
    RectTransform* root = UiFactory::CreateRect("CheatModePopUp", canvas);
    root->Stretch();
    Transform* r = root->GetTransform();
    UiFactory::CreateBackdrop(r, C::Night.WithAlpha(0.75f), "Dim");

    Image* panel = W::RaisedPanel(r, "Panel", {0, 0}, {980, 640}, C::Paper, 40);
    Transform* p = panel->GetTransform();
    W::Label(p, "Title", "SANDBOX", 76, {0, 220}, {900, 100}, C::Ink);
    Text* about = W::Label(p, "About",
                           "Set gravity and game speed, strike your character with thunder, black holes and "
                           "rains of rockets and bombs, drop dolls, vehicles and props anywhere, and drag "
                           "bodies around.",
                           32, {0, 70}, {860, 170}, C::PanelLight, false);
    about->horizontalOverflow = HorizontalWrapMode::Wrap;
    UiFactory::CreateImage("Coin", p, Color::White(), {-120, -60}, {76, 76},
                           MenuArt::Icon(MenuIcon::Coin, 76))
        ->raycastTarget = false;
    // The price is a plain text literal here and in the lock's label, so both have to change
    // together.
    W::Label(p, "Price", "100 000", 56, {50, -60}, {300, 80}, C::Ink);

    // One size serves the button and both pills, so each picture is drawn at the size it is shown.
    const Vector2 size{420, 120};
    Button* unlock = W::Button(p, "UnlockButton", "UNLOCK", {0, -200}, size, C::White, 48);
    Image* face = W::Face(unlock);
    // The pill is a complete picture with its own corners and lip, so it is shown whole, untinted
    // by the white colour, and the button's own lip is switched off.
    face->type = ImageType::Simple;
    face->color = Color::White();
    // The face's picture carries the colour, so the button can show one look or the other.
    if (Transform* lip = unlock->GetTransform()->Find("Lip")) lip->GetGameObject()->SetActive(false);
    Button* close = W::RoundButton(p, "CloseButton", MenuIcon::Close, {450, 280}, 96, C::Ink);

    auto* screen = root->GetGameObject()->AddComponent<CheatModeScreen>();
    screen->_unlockCheatModePopUpButton = unlock;
    screen->_closeCheatModePopUpButton = close;
    screen->_lockCheatModeImage = lock;
    screen->_enableSprite = Pill("sandbox-unlock-on", size.x, size.y, C::Orange);
    screen->_disableSprite = Pill("sandbox-unlock-off", size.x, size.y, C::Muted);
    // The pop-up starts with the muted look; the screen holds both sprites for changing it.
    face->sprite = screen->_disableSprite;
    root->GetGameObject()->SetActive(false);
    return root->GetGameObject();
}

}  // namespace zorvane
