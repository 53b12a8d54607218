#pragma once
// The results panel at the end of a run: it turns the run's score into coins and pays them,
// shows a line per kind of damage, shows the current goal (paying its reward and swapping in
// the next goal when the run completed it), offers the run's coins a second time for a
// rewarded ad, shows the progress toward the level's reward item with its claim, and leads
// back to a restart, the menu, the level list or the level editor.
#include <map>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"
#include "game/data/GameData.h"
#include "game/data/OfferCounters.h"
#include "game/physics/ScoreType.h"

namespace zv {
class AudioClip;
class AudioSource;
class Button;
class CanvasGroup;
class GameObject;
class Image;
class Material;
class RectTransform;
class Sprite;
class Text;
class Transform;
}  // namespace zv

namespace zorvane {

class Doll;
class DynamicText;
class Goal;
class Indicator;
class Vehicle;

class EndScreen : public zv::Component {
    ZV_COMPONENT(EndScreen, zv::Component)
  public:
    // The most coins one run pays.
    static constexpr int kMaxCoins = 15000;
    // Whether the level editor is part of the game (it is): the button returns to it after a
    // custom level.
    static inline bool editorAvailable = true;

    // The labels of the result lines.
    struct StatsTexts {
        zv::Ref<zv::Text> _coins, _damage, _airTime, _flips, _boneBreaking, _dismembermentText,
            _dismemberment, _vehicleBreakingText, _vehicleBreaking;
        zv::Text* Coins() const { return _coins.Get(); }
        zv::Text* Damage() const { return _damage.Get(); }
        zv::Text* AirTime() const { return _airTime.Get(); }
        zv::Text* Flips() const { return _flips.Get(); }
        zv::Text* BoneBreaking() const { return _boneBreaking.Get(); }
        zv::Text* DismembermentText() const { return _dismembermentText.Get(); }
        zv::Text* Dismemberment() const { return _dismemberment.Get(); }
        zv::Text* VehicleBreakingText() const { return _vehicleBreakingText.Get(); }
        zv::Text* VehicleBreaking() const { return _vehicleBreaking.Get(); }
    };

    // ---- Set on the scene object.
    // The goal panel.
    std::shared_ptr<zv::Sprite> _iconMissionLost, _iconMission, _blueBarDone, _unDoneReward;
    zv::Ref<zv::Image> _missionPanel, _iconGoldMission;
    zv::Ref<zv::Transform> _goalPanel;
    zv::Ref<zv::Text> _goalText;
    zv::Ref<DynamicText> _goalRewardText;
    // The results.
    zv::Ref<zv::CanvasGroup> _statsGroup;
    StatsTexts _statsTexts;
    zv::Ref<zv::RectTransform> _header;
    zv::Ref<zv::Image> CoinIcon;
    zv::Ref<zv::Button> _X2GoldButton;
    // The buttons.
    zv::Ref<zv::Button> _restartButton, _toLevelSelect, _menuButton, _editorButton;
    zv::Ref<Indicator> _levelsIndicator;
    // The level reward block.
    zv::Ref<zv::GameObject> RewardImage;
    zv::Ref<zv::Text> RewardVehicleName;
    zv::Ref<zv::Image> RewardVehicleImage, LevelRewardImage;
    std::shared_ptr<zv::Material> _spriteOutline, _normalMaterial;
    zv::Ref<zv::Text> AmoutRewardTxt;
    zv::Ref<zv::Image> AmoutRewardImage, BackGroundReward;
    std::shared_ptr<zv::Sprite> _iconReward, _iconRewardLost, _doneReward;
    zv::Ref<zv::GameObject> _watchAdText, _UIParticle;
    zv::Ref<zv::Button> WatchADButon;
    zv::Ref<zv::GameObject> PopUpWatchAd;
    zv::Ref<zv::Transform> PopUpWatchAdPanel;
    zv::Ref<zv::Button> WatchAdOnPopUpButton, ClosePopUpButton;
    zv::Ref<zv::AudioSource> m_audio;
    std::shared_ptr<zv::AudioClip> claimClip;

    // The coins of a run: 3 % of a built-in level's score (the trial offers of the normal
    // mode multiply or add to it), doubled, or 0.5 % of a custom level's score; products in
    // single precision rounded half to even; at most 15000; none in the sandbox.
    static int RunCoins(int score, bool customLevel, GameMode mode, RewardGame offer, int hsCoin,
                        int plusCoin);

    // Opens the screen for a finished run (once per game scene).
    void Show(Doll* doll, Vehicle* vehicle, const std::map<ScoreType, int>& scores, const Goal* currentGoal,
              bool currentGoalCompleted, const Goal* newGoal, bool customLevel);
    // The coins that Show paid.
    int Num() const { return num; }
    bool IsShown() const { return _shown; }

    // The buttons' actions.
    void RestartClick();
    void MenuClick();
    void LevelSelectClick();
    void EditorClick();
    void DoubleCoinsClick();
    // The claim of the level's reward through the block's own button.
    void WatchAdBTNOnClick();

    void Start() override;
    void OnDestroy() override;

  private:
    void ShowResults(const Doll* doll, const Vehicle* vehicle, const std::map<ScoreType, int>& scores);
    void ShowGoal(const Goal* currentGoal, bool customLevel);
    void ShowButtons(bool customLevel);
    zv::Sequence ChangeGoal(const Goal* newGoal);
    static void AfterSceneLoaded();
    void RefreshLevelsBadge();
    // The level reward block (EndScreenReward.cpp).
    void FillRewardBlock();
    zv::Sequence AnimateFillAmount(int reward);
    void TurnOnPopUpPanel();
    void TurnOffPopUpPanel();
    void ClaimByAd(bool fromPopUp);
    void Claim(bool fromPopUp);
    void PlayClaimSound();
    void SetRewardButtonsInteractable(bool interactable);
    void SetAmountY(float y);

    int num = 0;
    bool _shown = false;
    bool _customLevel = false;
    bool _doublePaid = false;
    std::string _rewardName;
};

}  // namespace zorvane
