// The online-time bonus: its countdown over the main screen's bonus button, and the panel it
// opens over the shared background.
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "game/scenes/MenuRewardScreens.h"
#include "game/ui/BonusOnlineScreen.h"
#include "game/ui/MenuArt.h"
#include "game/ui/MenuWidgets.h"
#include "game/ui/TimerScreen.h"

namespace zorvane {

using namespace zv;

namespace {
using W = MenuWidgets;
using C = MenuColors;

}  // namespace

// Two separate trees are built: the countdown hangs under bonusButton and the panel under canvas.
// The caller gets the timer and the panel's object back, and must switch the panel on to show it.
OnlineBonus BuildOnlineBonus(Transform* canvas, Transform* bonusButton) {
    OnlineBonus out;

    // The countdown, in a pill across the top edge of the bonus button.
    Image* pill = W::Panel(bonusButton, "Countdown", {0, 96}, {196, 64}, C::Ink, 26);
    // The pill overlaps the button it belongs to, so its image must not catch touches meant for
    // that button.
    pill->raycastTarget = false;
    Text* time = W::Label(pill->GetTransform(), "Time", "05:00", 32, {0, 1}, {196, 64}, C::Gold);
    // Both labels lie in the same pill; this one starts empty, so at first only the time is seen.
    // Its width is 12 less than the pill's, and wrapping keeps a longer text inside it.
    Text* ready = W::Label(pill->GetTransform(), "Ready", "", 20, {0, 0}, {184, 64});
    ready->horizontalOverflow = HorizontalWrapMode::Wrap;
    auto* timer = pill->GetGameObject()->AddComponent<TimerScreen>();
    timer->_timeText = time;
    timer->_rewardText = ready;
    auto* audio = pill->GetGameObject()->AddComponent<AudioSource>();
    audio->playOnAwake = false;
    out.timer = timer;

    // The panel.
    RectTransform* root = UiFactory::CreateRect("OnlineBonusPanel", canvas, {0, 0}, {860, 640});
    Transform* r = root->GetTransform();
    Image* panel = W::RaisedPanel(r, "Panel", {0, 0}, {860, 640}, C::Paper, 44);
    Transform* p = panel->GetTransform();
    W::Label(p, "Title", "ONLINE BONUS", 66, {0, 230}, {760, 90}, C::Ink);
    W::Label(p, "Hint", "Thanks for playing! Take your coins.", 32, {0, 160}, {760, 50}, C::PanelLight, false);
    Image* gold = W::IconImage(p, "Gold", MenuIcon::Coin, {-150, 40}, 150);
    // Left alignment keeps the first digit beside the coin when the number grows.
    Text* coins = W::Label(p, "Coins", "0", 96, {80, 40}, {340, 130}, C::GoldDark, true, TextAnchor::MiddleLeft);
    Button* get = W::Clickable(W::Button(p, "GetCoinButton", "CLAIM", {-190, -185}, {330, 120}, C::Green, 52));
    Button* x4 = W::Clickable(W::Button(p, "X4CoinButton", "x4", {190, -185}, {330, 120}, C::Orange, 56, MenuIcon::Film));
    Button* exit = W::RoundButton(p, "ExitButton", MenuIcon::Close, {400, 290}, 96, C::Ink);
    // The close button and every other child go with the root, so this one switch hides the whole
    // panel.
    root->GetGameObject()->SetActive(false);

    auto* bonus = root->GetGameObject()->AddComponent<BonusOnlineScreen>();
    bonus->_coinGet = coins;
    bonus->_getCoinButton = get;
    bonus->_x4CoinButton = x4;
    bonus->_exitButton = exit;
    bonus->_goldIcon = gold;
    bonus->_timerScreen = timer;
    // The audio source sits on the pill, not on the panel, so closing the panel does not switch it
    // off.
    bonus->m_audio = audio;
    bonus->claimClip = AudioClip::Load("Sounds/Claim");
    out.panel = root->GetGameObject();
    return out;
}

}  // namespace zorvane
