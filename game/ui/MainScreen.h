#pragma once
// The first screen of the menu and the hub of the game: the play button (to the level list)
// with a badge of the levels the player could buy now, the mode buttons (sandbox, editor,
// online match), the screens (replays, statistics, achievements, lucky wheel,
// customization), the online-time bonus, free coins for a rewarded audio ad, the
// privacy-options button when consent applies, and the options panel with the sound and
// slow-motion switches and the backup dialogs. The two switches also feed a hidden tap code.
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "game/ui/BaseMenuScreen.h"

namespace zv {
class Button;
class GameObject;
class RectTransform;
class Text;
class Transform;
}  // namespace zv

namespace zorvane {

class MainScreen : public BaseMenuScreen {
    ZV_COMPONENT(MainScreen, BaseMenuScreen)
  public:
    static MainScreen* instance() { return s_instance.Get(); }
    // Whether the buttons answer taps yet (they are hooked up at the end of the first frame).
    bool IsHooked() const { return !_hooks.empty(); }

    // Set on the scene object.
    zv::Ref<zv::Text> _titleText;
    zv::Ref<zv::Transform> _buttons;
    zv::Ref<zv::Button> _playButton, _editorButton, _cheatModeButton, _unlockCheatModeButton, _replaysButton,
        _customizationButton, _statisticsButton, _PvPButton, _SpinButton, _ArchiveButton, _OnlineBonusButton,
        _CoinRewardButton;
    zv::Ref<zv::Button> _optionsButton;
    zv::Ref<zv::RectTransform> _optionsButtonsTransform;
    zv::Ref<zv::Button> _soundButton, _slowmoButton, _backupButton;
    zv::Ref<zv::GameObject> _soundOnImage, _soundOffImage, _slowmoOnImage, _slowmoOffImage;
    zv::Ref<zv::Button> _gdprBtn;
    // The number badge (an Indicator, set through its "Value").
    zv::Ref<zv::Component> _levelsIndicator;
    zv::Ref<zv::RectTransform> _cheatRect, _editorRect, _pvpRect;
    zv::Ref<zv::GameObject> _cheatModePopUp, _panelBg, _panelFindMatch, _panelOnlineBonus;

    bool _isEditorOpen = true;
    // The hidden tap code: "0" for a sound switch tap, "1" for a slow-motion switch tap.
    std::string _cheatValue = "0110100111001011";

    void Show(float time) override;
    void OnCornfirmAds();
    void ToLevel();
    void CheckLevel() {}

    const std::string& CheatBits() const { return _cheatBits; }
    bool OptionsTweenRunning() const { return _tween.IsActive(); }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // A new launch, for the once-a-launch notices (tests).
    static void ResetForTests() { s_toldProgressNotSaved = false; }

  private:
    zv::Sequence StartRoutine();
    void Hook(zv::Button* button, void (MainScreen::*action)());
    void PlayClick();
    void EditorClick();
    void UnlockCheatModeClick();
    void CheatModeClick();
    void ReplaysClick();
    void OptionsClick();
    void CustomizationClick();
    void SoundClick();
    void SlowmoClick();
    void StatisticsClick();
    void BackupClick();
    void PvPClick();
    void SpinClick();
    void ArchiveClick();
    void OnlineBonusClick();
    void CoinRewardClick();
    void UpdateSwitchImages();
    void AddCheatTap(char tap);
    void TellWhenProgressIsNotSaved();
    // Shows a screen of the stack by its type's name; logs when this build has no such screen.
    bool ShowScreen(const char* typeName);

    static inline zv::Ref<MainScreen> s_instance;
    static inline bool s_toldProgressNotSaved = false;
    std::string _cheatBits;
    zv::Tween _tween;
    std::vector<std::pair<zv::Ref<zv::Button>, int>> _hooks;
};

}  // namespace zorvane
