/*
 * Turns taps on the menu's first screen into screens, panels, scene loads and saved settings.
 * Start launches a sequence that places the mode buttons, waits one frame, connects the click
 * handlers and slides the title and buttons in. Handlers open screens through MenuScreensManager,
 * or set GameData::mode and load the game scene. Switches, purchases and coins live in the shared
 * UserData, so code that writes the balance directly must also refresh the GuiShop counter.
 */
#include "game/ui/MainScreen.h"

#include <memory>

#include "engine/core/FieldAccess.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/ObjectTree.h"
#include "engine/core/Transform.h"
#include "engine/sdk/SdkServices.h"
#include "engine/storage/PrefStore.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/data/App.h"
#include "game/data/BackupManager.h"
#include "game/data/GameData.h"
#include "game/data/Sl.h"
#include "game/data/UserData.h"
#include "game/services/AnalyticsManager.h"
#include "game/services/CheckNetwork.h"
#include "game/services/PellaryBridge.h"
#include "game/ui/CheatModeScreen.h"
#include "game/ui/CustomizationScreen.h"
#include "game/ui/GuiShop.h"
#include "game/ui/LevelsScreen.h"
#include "game/ui/Loading.h"
#include "game/ui/MenuScreensManager.h"
#include "game/ui/MessageBox.h"
#include "game/ui/MusicManager.h"
#include "game/ui/ReplaysScreen.h"
#include "game/ui/StatisticsScreen.h"
#include "game/ui/TimerScreen.h"

namespace zorvane {

using namespace zv;

namespace {
// Added to the balance after a rewarded ad, whereas kCheatCoins replaces the balance.
constexpr int kAudioAdCoins = 5000;
constexpr int kCheatCoins = 1000000;

// An unset reference is skipped, so a scene may leave out optional images and panels.
void SetActive(const Ref<GameObject>& go, bool active) {
    if (GameObject* g = go.Get()) g->SetActive(active);
}
}  // namespace

// The names are plain strings: renaming a member in C++ leaves them as they are, and whatever
// refers to a member by name depends on this spelling.
ZV_REGISTER(MainScreen) {
    t.Field("_isEditorOpen", &MainScreen::_isEditorOpen)
        .Field("_cheatValue", &MainScreen::_cheatValue)
        .Method("OnCornfirmAds", &MainScreen::OnCornfirmAds)
        .Method("ToLevel", &MainScreen::ToLevel)
        .Method("CheckLevel", &MainScreen::CheckLevel);
}

void MainScreen::Awake() {
    s_instance = this;
}

// The options tween works on a raw pointer to the panel, so it is killed here instead of being
// left to run after the screen is gone.
void MainScreen::OnDestroy() {
    _hooks.Clear();
    _tween.Kill();
    if (s_instance.Get() == this) s_instance = nullptr;
}

void MainScreen::Start() {
    StartSequence(StartRoutine());
}

Sequence MainScreen::StartRoutine() {
    // Three buttons share the row at x -297, -2 and 294; without the sandbox button the other two
    // move to -169 and 127, keeping the same spacing of about 296.
    if (AnalyticsManager::CheatMode() == 1) {
        if (RectTransform* r = _cheatRect.Get()) {
            r->GetGameObject()->SetActive(true);
            r->SetAnchoredPosition({-297, -30});
        }
        if (RectTransform* r = _editorRect.Get()) r->SetAnchoredPosition({-2, -30});
        if (RectTransform* r = _pvpRect.Get()) r->SetAnchoredPosition({294, -30});
    } else {
        if (RectTransform* r = _cheatRect.Get()) r->GetGameObject()->SetActive(false);
        if (RectTransform* r = _editorRect.Get()) r->SetAnchoredPosition({-169, -30});
        if (RectTransform* r = _pvpRect.Get()) r->SetAnchoredPosition({127, -30});
    }
    if (Button* gdpr = _gdprBtn.Get()) {
        const PellaryBridge* bridge = PellaryBridge::instance.Get();
        // Without a bridge the consent state is unknown, and the button stays hidden.
        gdpr->GetGameObject()->SetActive(bridge && bridge->isHaveGDPR);
    }
    // Taps made before this point have no handler; IsHooked tells when they do.
    co_await EndOfFrame();

    _hooks.Add(_playButton.Get(), this, &MainScreen::PlayClick);
    _hooks.Add(_editorButton.Get(), this, &MainScreen::EditorClick);
    _hooks.Add(_unlockCheatModeButton.Get(), this, &MainScreen::UnlockCheatModeClick);
    _hooks.Add(_cheatModeButton.Get(), this, &MainScreen::CheatModeClick);
    _hooks.Add(_replaysButton.Get(), this, &MainScreen::ReplaysClick);
    _hooks.Add(_optionsButton.Get(), this, &MainScreen::OptionsClick);
    _hooks.Add(_customizationButton.Get(), this, &MainScreen::CustomizationClick);
    _hooks.Add(_soundButton.Get(), this, &MainScreen::SoundClick);
    _hooks.Add(_slowmoButton.Get(), this, &MainScreen::SlowmoClick);
    _hooks.Add(_statisticsButton.Get(), this, &MainScreen::StatisticsClick);
    _hooks.Add(_backupButton.Get(), this, &MainScreen::BackupClick);
    _hooks.Add(_PvPButton.Get(), this, &MainScreen::PvPClick);
    _hooks.Add(_SpinButton.Get(), this, &MainScreen::SpinClick);
    _hooks.Add(_ArchiveButton.Get(), this, &MainScreen::ArchiveClick);
    _hooks.Add(_OnlineBonusButton.Get(), this, &MainScreen::OnlineBonusClick);
    _hooks.Add(_CoinRewardButton.Get(), this, &MainScreen::CoinRewardClick);
    _hooks.Add(_gdprBtn.Get(), this, &MainScreen::OnCornfirmAds);
    // The lock lies over the sandbox button and goes once the item is bought. The state is read
    // only here, at start.
    if (Button* unlock = _unlockCheatModeButton.Get())
        unlock->GetGameObject()->SetActive(!App::UserData().GetItemBuyStatus(CheatModeScreen::kItem));

    if (Text* title = _titleText.Get()) {
        Transform* t = title->GetTransform();
        // The scene position is read before the title is moved up by 500, because it is the
        // tween's destination. The slide begins after 0.6 s and ends at 0.85 s.
        const Vector3 home = t->Position();
        t->SetPosition(home + Vector3{0, 500, 0});
        Tweens::Move(t, home, 0.25f).SetDelay(0.6f).SetEase(Ease::BackOut).SetUpdate(UpdateType::Unscaled);
    }
    if (Transform* t = _buttons.Get()) {
        const Vector3 home = t->Position();
        t->SetPosition(home + Vector3{2000, 0, 0});
        // Unscaled, because the demo behind the menu runs at ten times speed: on scaled time the
        // 0.6 s delay would pass in 0.06 s.
        Tweens::Move(t, home, 0.25f).SetDelay(0.6f).SetEase(Ease::BackOut).SetUpdate(UpdateType::Unscaled);
    }
    UpdateSwitchImages();
    TellWhenProgressIsNotSaved();
}

void MainScreen::TellWhenProgressIsNotSaved() {
    // Once a launch, when the store could not be used (a full disk, read-only files): the
    // game runs, and the player knows that this session's progress is not kept.
    if (s_toldProgressNotSaved || zv::PrefStore::Shared().Problem().empty()) return;
    // Set only once there is a problem to tell, so a launch that starts well can still give the
    // notice on a later menu.
    s_toldProgressNotSaved = true;
    MessageBox::Show(Sl::GetValue("ProgressNotSavedDialog"));
}

void MainScreen::Show(float time) {
    BaseMenuScreen::Show(time);
    // Counted anew on each Show, as purchases or earned coins may have changed the number. The
    // badge is held as a plain Component, so its value is set by field name.
    if (Component* badge = _levelsIndicator.Get())
        FieldAccess::Set(*badge, "Value", App::GetAvailableLevelsCount());
}

// Returns false both when there is no screen stack and when the stack does not know the type.
// Callers that also change panels check the result first.
bool MainScreen::ShowScreen(const char* typeName) {
    MenuScreensManager* stack = MenuScreensManager::Instanse();
    if (stack && stack->Show(typeName)) return true;
    Log::Warning(std::string("The menu has no screen ") + typeName);
    return false;
}

// Opens the same list as PlayClick but leaves GameData::stateScreen as it was.
void MainScreen::ToLevel() {
    GameData::mode = GameMode::Normal;
    if (MenuScreensManager* stack = MenuScreensManager::Instanse()) stack->Show<LevelsScreen>();
}

void MainScreen::PlayClick() {
    // Both values are set before the list opens, so it can already read them while it is being
    // shown.
    GameData::stateScreen = StateScreen::Level;
    GameData::mode = GameMode::Normal;
    if (MenuScreensManager* stack = MenuScreensManager::Instanse()) stack->Show<LevelsScreen>();
}

void MainScreen::EditorClick() {
    GameData::mode = GameMode::Editor;
    Log::Message("Editor Mode");
    if (_isEditorOpen) ShowScreen("CustomLevelsScreen");
}

void MainScreen::UnlockCheatModeClick() {
    SetActive(_cheatModePopUp, true);
}

void MainScreen::CheatModeClick() {
    // The lock covers the button while the sandbox is not the player's; should a press reach
    // the button all the same, it offers the sandbox instead of opening it.
    if (!App::UserData().GetItemBuyStatus(CheatModeScreen::kItem)) {
        UnlockCheatModeClick();
        return;
    }
    // Checked before the mode changes, so a failed connection leaves GameData::mode untouched.
    if (!CheckNetwork::EnsureConnected()) return;
    GameData::mode = GameMode::CheatMode;
    Loading::Load("Game");
}

void MainScreen::ReplaysClick() {
    if (MenuScreensManager* stack = MenuScreensManager::Instanse()) stack->Show<ReplaysScreen>();
}

void MainScreen::CustomizationClick() {
    if (MenuScreensManager* stack = MenuScreensManager::Instanse()) stack->Show<CustomizationScreen>();
}

void MainScreen::StatisticsClick() {
    if (MenuScreensManager* stack = MenuScreensManager::Instanse()) stack->Show<StatisticsScreen>();
}

void MainScreen::PvPClick() {
    // Tested before the backdrop goes on, since a backdrop without its search panel would cover
    // the menu for nothing.
    if (!_panelFindMatch) {
        Log::Warning("The menu has no search panel for the online match");
        return;
    }
    SetActive(_panelBg, true);
    SetActive(_panelFindMatch, true);
}

void MainScreen::SpinClick() {
    // Leaves early when the screen is not there; going on would hide the main screen with nothing
    // in its place.
    if (!ShowScreen("SpinScreen")) return;
    SetActive(_panelBg, true);
    // The main screen vanishes instead of fading.
    GetGameObject()->SetActive(false);
}

void MainScreen::ArchiveClick() {
    if (!ShowScreen("ArchivementScreeen")) return;
    SetActive(_panelBg, true);
}

void MainScreen::OnlineBonusClick() {
    const TimerScreen* timer = _timerScreen.Get();
    // A tap before the reward is due does nothing, and so does a tap in a scene without the timer.
    if (!timer || !timer->canGetReward()) return;
    SetActive(_panelBg, true);
    SetActive(_panelOnlineBonus, true);
}

void MainScreen::OptionsClick() {
    // Taps during the slide are ignored. The panel's current position is taken as its home just
    // below, and in mid-slide that would store a wrong resting place.
    if (_tween.IsActive()) return;
    RectTransform* panel = _optionsButtonsTransform.Get();
    Button* options = _optionsButton.Get();
    if (!panel || !options) return;
    const Vector2 home = panel->AnchoredPosition();
    auto get = [panel] { return panel->AnchoredPosition(); };
    auto set = [panel](const Vector2& v) { panel->SetAnchoredPosition(v); };
    // The panel's active flag is the only record of open or closed; the button's angle follows it,
    // 0 when closed and -180 when open.
    if (panel->GetGameObject()->ActiveSelf()) {
        Tweens::LocalRotate(options->GetTransform(), Vector3{0, 0, 0}, 0.35f)
            .SetEase(Ease::BackOut)
            .SetUpdate(UpdateType::Unscaled);
        _tween = Tweens::ToVector2(panel, "anchoredPosition", get, set, home + Vector2{1000, 0}, 0.35f)
                     .From()
                     .SetEase(Ease::BackOut)
                     .SetUpdate(UpdateType::Unscaled);
        panel->GetGameObject()->SetActive(false);
    } else {
        Tweens::LocalRotate(options->GetTransform(), Vector3{0, 0, -180}, 0.35f)
            .SetEase(Ease::BackOut)
            .SetUpdate(UpdateType::Unscaled);
        panel->GetGameObject()->SetActive(true);
        // Slides in from x -500 at the panel's own height, so only the horizontal position moves.
        _tween = Tweens::ToVector2(panel, "anchoredPosition", get, set, Vector2{-500, home.y}, 0.35f)
                     .From()
                     .SetEase(Ease::BackOut)
                     .SetUpdate(UpdateType::Unscaled);
    }
}

// Each switch has two images, and exactly one of the pair is shown. Call it after a setting has
// changed, since it reads the stored value.
void MainScreen::UpdateSwitchImages() {
    UserData& user = App::UserData();
    SetActive(_soundOnImage, user.Sound().Value());
    SetActive(_soundOffImage, !user.Sound().Value());
    SetActive(_slowmoOnImage, user.SlowMo().Value());
    SetActive(_slowmoOffImage, !user.SlowMo().Value());
}

void MainScreen::SoundClick() {
    UserData& user = App::UserData();
    // Saved first, because both the images and the music choice below read the setting back.
    user.Sound().SetAndSave(!user.Sound().Value());
    UpdateSwitchImages();
    if (user.Sound().Value())
        MusicManager::PlayMenuMusic();
    else
        MusicManager::StopMusic(true);
    // The tap counts for the hidden code in addition to its normal effect, so entering the code
    // also flips the switches.
    AddCheatTap('0');
}

void MainScreen::SlowmoClick() {
    UserData& user = App::UserData();
    user.SlowMo().SetAndSave(!user.SlowMo().Value());
    UpdateSwitchImages();
    AddCheatTap('1');
}

// Collects taps from the creation of this screen object and compares the whole string, not its
// last part. One wrong tap therefore rules out a match until the menu is built again, and taps
// after a match do not trigger it twice.
void MainScreen::AddCheatTap(char tap) {
    _cheatBits += tap;
    if (_cheatBits != _cheatValue) return;
    // Sets the balance instead of adding to it: 300 coins become 1000000, not 1000300.
    App::UserData().Coins().SetAndSave(kCheatCoins);
    // The balance was written directly; the counter shows it without a count.
    if (GuiShop* wallet = GuiShop::instance()) wallet->ShowBalance();
    MessageBox::Show("You are smart enough to get\n1 000 000 coins!");
}

// Runs a chain of dialogs: choose save or load, confirm, then see the result. Each next box is
// opened from the previous one's hide-end action, so two boxes do not compete for the screen.
void MainScreen::BackupClick() {
    MessageBoxConfig choose;
    // The two buttons stand for Save and Load here, so the cancel button does not back out; that
    // is possible in the confirmation that follows.
    choose.SetCancelButton(true)
        .SetOkButtonText(Sl::GetValue("Save"))
        .SetCancelButtonText(Sl::GetValue("Load"))
        .SetOnHideEndAction([](bool save, const std::string&) {
            if (save) {
                MessageBox::Show(Sl::GetValue("SaveBackupDialog"),
                                 MessageBoxConfig().SetCancelButton(true).SetOnHideEndAction(
                                     [](bool ok, const std::string&) {
                                         // Declining the confirmation ends the chain with nothing
                                         // written.
                                         if (!ok) return;
                                         MessageBox::Show(Sl::GetValue(BackupManager::SaveBackup()
                                                                           ? "BackupSavedDialog"
                                                                           : "BackupNotSavedDialog"));
                                     }));
                return;
            }
            MessageBox::Show(
                Sl::GetValue("LoadBackupDialog"),
                MessageBoxConfig().SetCancelButton(true).SetOnHideEndAction([](bool ok, const std::string&) {
                    if (!ok) return;
                    // After a failed load, an empty text selects the message about a missing
                    // backup and a filled one the message that it could not be loaded.
                    std::string error;
                    if (BackupManager::LoadBackup(&error)) {
                        // The restored balance, written around the wallet, shows at once.
                        if (GuiShop* wallet = GuiShop::instance()) wallet->ShowBalance();
                        return;
                    }
                    // A missing file, or one refused or not written back (the reason logged).
                    MessageBox::Show(Sl::GetValue(error.empty() ? "MissedBackupExistDialog" : "BackupNotLoadedDialog"));
                }));
        });
    MessageBox::Show(Sl::GetValue("BackupDialog"), std::move(choose));
}

void MainScreen::CoinRewardClick() {
    PellaryBridge* bridge = PellaryBridge::instance.Get();
    if (!bridge) {
        Log::Warning("No publisher bridge: the audio ad for coins cannot be asked for");
        return;
    }
    auto success = std::make_shared<Action>();
    success->Add([] {
        // The balance is read when the reward arrives, not when the ad is asked for, so coins
        // gained or spent in between are kept: 1200 at that moment becomes 6200.
        const int balance = App::UserData().Coins().Value() + kAudioAdCoins;
        GuiShop::SetBalance(balance);
    });
    // The second action is empty, so an ad that brings no reward changes nothing here.
    bridge->ShowRewardAudio(success, std::make_shared<Action>());
    // Logged right after the request, so the event counts requests and not paid rewards.
    bridge->LogEvent("Reward_Audio_Coin");
}

void MainScreen::OnCornfirmAds() {
    // The callback captures nothing from the screen, so it can still run after the menu has been
    // destroyed.
    SdkServices::Get().Consent().ShowPrivacyOptionsForm([](std::optional<FormError> error) {
        if (error) Log::Error("Error showing privacy options form with error: " + error->message);
    });
}

}  // namespace zorvane
