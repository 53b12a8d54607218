/*
 * Turns a finished run into coins, fills and animates the result panel, and handles its buttons.
 * Show is the entry: it works out the amount, adds it to the balance, lets ShowResults, ShowGoal
 * and ShowButtons fill their parts, and last starts ChangeGoal when the goal was completed. The
 * amount stays in num, which DoubleCoinsClick pays once more after a rewarded ad. Start hooks the
 * buttons and fills the level reward block, and OnDestroy takes the handlers off again.
 */
#include "game/run/EndScreen.h"

#include <algorithm>

#include "engine/core/FloatText.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Mathf.h"
#include "engine/core/ObjectTree.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/data/App.h"
#include "game/data/Goal.h"
#include "game/data/Sl.h"
#include "game/data/UserData.h"
#include "game/physics/Doll.h"
#include "game/physics/Vehicle.h"
#include "game/run/Game.h"
#include "game/run/Indicator.h"
#include "game/run/ScorePanel.h"
#include "game/services/PellaryBridge.h"
#include "game/services/RewardedAdOrder.h"
#include "game/ui/DynamicText.h"
#include "game/ui/GuiShop.h"
#include "game/ui/LevelsScreen.h"
#include "game/ui/Loading.h"
#include "game/ui/MenuScreensManager.h"
#include "game/ui/RewardManager.h"

namespace zorvane {

using namespace zv;

// FillRewardBlock passes the string "TurnOnPopUpPanel" to Invoke, so that name and this
// registration have to change together.
ZV_REGISTER(EndScreen) {
    t.Method("TurnOnPopUpPanel", &EndScreen::TurnOnPopUpPanel)
        .Method("WatchAdBTNOnClick", &EndScreen::WatchAdBTNOnClick)
        .Method("PlayClaimSound", &EndScreen::PlayClaimSound);
}

namespace {

// A custom level's score of 20000 gives 100 coins, with no doubling after it.
constexpr float kCustomLevelShare = 0.005f;
// A built-in level's score of 20000 gives 600, which RunCoins then doubles to 1200.
constexpr float kLevelShare = 0.03f;

// Takes a Ref to any component and switches its whole game object; an empty Ref is skipped, so
// scene fields may stay unset.
template <class C>
void SetActive(const Ref<C>& c, bool active) {
    if (C* p = c.Get()) p->GetGameObject()->SetActive(active);
}
void SetActive(const Ref<GameObject>& go, bool active) {
    if (GameObject* g = go.Get()) g->SetActive(active);
}

void SetText(const Ref<Text>& label, const std::string& text) {
    if (Text* t = label.Get()) t->SetText(text);
}

// A from-tween of the local position: the object waits hidden for `delay`, then comes from
// `offset` away back to where it stands.
void SlideInFrom(Component* c, const Vector3& offset, float delay, float duration) {
    if (!c) return;
    Transform* t = c->GetTransform();
    GameObject* go = c->GetGameObject();
    // Hidden at once, because the tween begins only after the delay; OnStart shows the object at
    // the moment it begins to move.
    go->SetActive(false);
    // The callback holds a Ref and tests it, so an object destroyed during the delay is left
    // alone.
    Ref<GameObject> object(go);
    // The resting place is read here, at the call. From() turns the tween round: it starts at the
    // offset and ends where the object stood.
    Tweens::LocalMove(t, t->LocalPosition() + offset, duration)
        .From()
        .SetDelay(delay)
        .SetEase(Ease::BackOut)
        .SetUpdate(UpdateType::Unscaled)
        .OnStart([object] {
            if (object) object->SetActive(true);
        });
}

// The delay is the same for each button, but the random duration keeps them from landing in step.
void SlideButton(const Ref<Button>& button, const Vector3& offset) {
    SlideInFrom(button.Get(), offset, 0.65f, Random::Range(0.35f, 0.5f));
}

// Half a button's width and a gap: the least distance from the middle that keeps two buttons
// side by side apart (at least `least`).
float BesideMiddle(const Component* c, float least) {
    // With `least` at 120, a button 300 wide gives 160, while one 200 wide gives 110 and so falls
    // back to 120. Without a component or a RectTransform the answer is `least`.
    const RectTransform* rect = c ? c->GetComponent<RectTransform>() : nullptr;
    return rect ? std::max(least, rect->SizeDelta().x * 0.5f + 10.0f) : least;
}

void SetLocalX(Component* c, float x) {
    if (!c) return;
    Transform* t = c->GetTransform();
    const Vector3 p = t->LocalPosition();
    // Only y is carried over; z is put to 0.
    t->SetLocalPosition({x, p.y, 0});
}

}  // namespace

int EndScreen::RunCoins(int score, bool customLevel, GameMode mode, RewardGame offer, int hsCoin,
                        int plusCoin) {
    // A custom level leaves early, so neither the trial offers nor the doubling touch its coins.
    // The cap is reached at a score of 3000000.
    if (customLevel) {
        const float product = static_cast<float>(score) * kCustomLevelShare;
        return std::clamp(Mathf::RoundToInt(product), 0, kMaxCoins);
    }
    const float product = static_cast<float>(score) * kLevelShare;
    // Kept in a long long, so that multiplying by hsCoin and doubling cannot overflow before the
    // clamp brings the amount back into int range.
    long long coins = Mathf::RoundToInt(product);
    // The offer acts before the doubling, so added coins count twice. A score of 10000 gives 300:
    // hsCoin 3 makes it 900 and pays 1800, while plusCoin 50 makes it 350 and pays 700.
    if (mode == GameMode::Normal) {
        if (offer == RewardGame::MultiCoin)
            coins *= hsCoin;
        else if (offer == RewardGame::PlusCoin)
            coins += plusCoin;
    }
    // Doubled, then capped; a run never takes coins away.
    return static_cast<int>(std::clamp<long long>(2 * coins, 0, kMaxCoins));
}

// Each call adds the coins to the balance and, for a custom level, lifts the statistics another 75
// units, so it must be called just once for a run.
void EndScreen::Show(Doll* doll, Vehicle* vehicle, const std::map<ScoreType, int>& scores,
                     const Goal* currentGoal, bool currentGoalCompleted, const Goal* newGoal,
                     bool customLevel) {
    GetGameObject()->SetActive(true);
    _shown = true;
    _customLevel = customLevel;

    const Game* game = Game::Instanse();
    const zorvane::ScorePanel* panel = game ? game->ScorePanel() : nullptr;
    const int score = panel ? panel->Score() : 0;
    num = RunCoins(score, customLevel, GameData::mode, OfferCounters::CurrentReward(),
                   OfferCounters::hsCoin(), OfferCounters::plusCoin());
    // With num at 0 the balance is not touched; ShowButtons also hides the double-coins button in
    // this mode.
    if (GameData::mode == GameMode::CheatMode) {
        num = 0;
    } else if (num != 0) {
        if (RewardManager* fly = RewardManager::Instance())
            fly->CountCoins(CoinIcon ? CoinIcon->GetRectTransform() : nullptr);
        // SetBalance is given the new total, not the gain: 120 coins on a balance of 500 pass 620.
        GuiShop::SetBalance(num + App::UserData().Coins().Value());
    }
    if (Text* coins = _statsTexts.Coins()) coins->SetText(FormatInt(num));

    // A custom level shows neither the reward block nor the goal panel, so the statistics move up
    // by 75 and the header goes to the middle at x 0.
    if (customLevel) {
        if (CanvasGroup* group = _statsGroup.Get()) {
            Transform* t = group->GetTransform();
            t->SetLocalPosition(t->LocalPosition() + Vector3{0, 75, 0});
        }
        SetActive(RewardImage, false);
        if (RectTransform* header = _header.Get()) {
            Transform* t = header->GetTransform();
            const Vector3 p = t->LocalPosition();
            t->SetLocalPosition({0, p.y, p.z});
        }
    } else if (GameObject* block = RewardImage.Get()) {
        block->SetActive(true);
        Transform* t = block->GetTransform();
        // The block drops in from 400 units above the place it has in the scene.
        Tweens::LocalMove(t, t->LocalPosition() + Vector3{0, 400, 0}, 0.5f)
            .From()
            .SetEase(Ease::BackOut)
            .SetUpdate(UpdateType::Unscaled);
    }

    ShowResults(doll, vehicle, scores);
    ShowGoal(currentGoal, customLevel);

    if (CanvasGroup* group = _statsGroup.Get()) {
        // Made invisible right away, since the fade waits 0.25 seconds and the group would
        // otherwise be seen at its old alpha until then.
        group->alpha = 0;
        Tweens::ToFloat(
            group, "alpha", [group] { return group->alpha; }, [group](float a) { group->alpha = a; }, 1.0f,
            0.5f)
            .SetDelay(0.25f)
            .SetEase(Ease::ExpoOut)
            .SetUpdate(UpdateType::Unscaled);
        Transform* t = group->GetTransform();
        // The group's own scale is saved before it is stretched to five times the width, so the
        // tween knows what to return to.
        const Vector3 own = t->LocalScale();
        t->SetLocalScale({5, 1, 1});
        Tweens::Scale(t, own, 0.5f).SetDelay(0.25f).SetEase(Ease::BackOut).SetUpdate(UpdateType::Unscaled);
    }

    ShowButtons(customLevel);
    // The sandbox stops here: no badge is refreshed and no goal is paid.
    if (GameData::mode == GameMode::CheatMode) return;
    RefreshLevelsBadge();
    // Has to come after ShowGoal, because ChangeGoal pays the value held by the reward label that
    // ShowGoal fills.
    if (currentGoalCompleted) StartSequence(ChangeGoal(newGoal));
}

void EndScreen::ShowResults(const Doll* doll, const Vehicle* vehicle,
                            const std::map<ScoreType, int>& scores) {
    auto score = [&scores](ScoreType type) {
        // A kind of damage that never scored has no entry in the map and reads as 0.
        const auto it = scores.find(type);
        return FormatInt(it == scores.end() ? 0 : it->second);
    };
    // Without a doll the counts in brackets are 0, while the points still come from the map.
    const int air = doll ? Mathf::RoundToInt(doll->TotalAirTime()) : 0;
    const int flips = doll ? doll->TotalFlipCount() : 0;
    const int bones = doll ? doll->TotalBoneBreaksCount() : 0;
    if (Text* t = _statsTexts.Damage()) t->SetText(score(ScoreType::Regular));
    // The rounded time is used both as the number and to look up its word, so the two agree: 850
    // points and 3.6 seconds give "850 (4 " and the word for 4.
    if (Text* t = _statsTexts.AirTime())
        t->SetText(score(ScoreType::Air) + " (" + FormatInt(air) + " " + Sl::GetValue("NSeconds", air) + ")");
    if (Text* t = _statsTexts.Flips())
        t->SetText(score(ScoreType::Flip) + " (" + FormatInt(flips) + "  " + Sl::GetValue("NFlips", flips) +
                   ")");
    if (Text* t = _statsTexts.BoneBreaking())
        t->SetText(score(ScoreType::BoneBreak) + " (" + FormatInt(bones) + " " +
                   Sl::GetValue("NTimes", bones) + ")");

    // The caption and the value appear or vanish together, and only for a doll with a
    // TearBloodPrefab; otherwise the line is hidden instead of showing 0.
    const bool limbs = doll && !doll->TearBloodPrefab.empty();
    if (Text* caption = _statsTexts.DismembermentText()) caption->GetGameObject()->SetActive(limbs);
    if (Text* t = _statsTexts.Dismemberment()) {
        t->GetGameObject()->SetActive(limbs);
        if (limbs) {
            const int torn = static_cast<int>(doll->TearedParts().size());
            t->SetText(score(ScoreType::Dismembered) + " (" + FormatInt(torn) + " " +
                       Sl::GetValue("NParts", torn) + ")");
        }
    }
    // The same pairing for the vehicle line, which is hidden when the run had no vehicle.
    if (Text* caption = _statsTexts.VehicleBreakingText())
        caption->GetGameObject()->SetActive(vehicle != nullptr);
    if (Text* t = _statsTexts.VehicleBreaking()) {
        t->GetGameObject()->SetActive(vehicle != nullptr);
        if (vehicle) {
            const int parts = vehicle->GetBrokenPartsCount();
            t->SetText(score(ScoreType::VehicleBreak) + " (" + FormatInt(parts) + " " +
                       Sl::GetValue("NParts", parts) + ")");
        }
    }
}

void EndScreen::ShowGoal(const Goal* currentGoal, bool customLevel) {
    Transform* panel = _goalPanel.Get();
    if (customLevel) {
        if (panel) panel->GetGameObject()->SetActive(false);
        return;
    }
    if (panel) {
        panel->GetGameObject()->SetActive(true);
        Tweens::LocalMove(panel, panel->LocalPosition() + Vector3{0, 400, 0}, 0.5f)
            .From()
            .SetEase(Ease::BackOut)
            .SetUpdate(UpdateType::Unscaled);
    }
    // A null goal means there is none to show: the panel takes its completed look and the reward
    // label is hidden. Otherwise the label is switched on and given the reward that ChangeGoal may
    // pay later.
    if (currentGoal) {
        SetText(_goalText, currentGoal->Description() + "\n" + currentGoal->GetAmountDescription());
        if (DynamicText* reward = _goalRewardText.Get()) {
            reward->GetGameObject()->SetActive(true);
            reward->Clear(currentGoal->Reward());
        }
    } else {
        if (Image* mission = _missionPanel.Get()) mission->sprite = _blueBarDone;
        if (Image* icon = _iconGoldMission.Get()) icon->sprite = _iconMission;
        SetText(_goalText, Sl::GetValue("GoalsCompleted"));
        SetActive(_goalRewardText, false);
    }
}

void EndScreen::ShowButtons(bool customLevel) {
    SlideButton(_restartButton, {0, -200, 0});
    // These three start hidden, and only the ones slid in below come back, so a button that does
    // not belong to this kind of run stays away.
    SetActive(_toLevelSelect, false);
    SetActive(_menuButton, false);
    SetActive(_editorButton, false);
    if (GameData::mode == GameMode::CheatMode) {
        SetActive(_X2GoldButton, false);
        // Restart and menu side by side in the middle, never one over the other.
        SetLocalX(_restartButton.Get(), -BesideMiddle(_restartButton.Get(), 120));
        SetLocalX(_menuButton.Get(), BesideMiddle(_menuButton.Get(), 120));
        SlideButton(_menuButton, {-200, 0, 0});
        return;
    }
    // A custom level leads to the menu and, while editorAvailable is set, to the editor; a
    // built-in level leads to the level list instead.
    if (customLevel) {
        if (editorAvailable) SlideButton(_editorButton, {-200, 0, 0});
        SlideButton(_menuButton, {-200, 0, 0});
    } else {
        SlideButton(_toLevelSelect, {0, -200, 0});
    }
}

void EndScreen::RefreshLevelsBadge() {
    if (Indicator* badge = _levelsIndicator.Get()) badge->SetValue(App::GetAvailableLevelsCount());
}

// Runs in steps: after 1.25 seconds the goal is marked done and paid, 1.5 seconds later the panel
// closes, and 0.35 seconds after that it opens with the next goal. newGoal is read after the last
// wait, so the goal it points to must live for that whole time.
Sequence EndScreen::ChangeGoal(const Goal* newGoal) {
    co_await WaitSeconds(1.25);
    if (Image* mission = _missionPanel.Get()) mission->sprite = _blueBarDone;
    if (Image* icon = _iconGoldMission.Get()) icon->sprite = _iconMission;
    Text* text = _goalText.Get();
    // Remembered before the tween turns the text green, so that the next goal can be shown in the
    // usual colour.
    const Color remembered = text ? text->color : Color::White();
    Transform* panel = _goalPanel.Get();
    if (panel) Tweens::Scale(panel, 1.25f, 0.5f).SetEase(Ease::BackOut);
    if (text) {
        Tweens::ColorOf(text, Color(0.5f, 0.8f, 0.5f, 1), 0.5f).SetEase(Ease::BackOut);
    }
    DynamicText* reward = _goalRewardText.Get();
    int balance = App::UserData().Coins().Value();
    Log::Message("Complete Goal earn before: " + std::to_string(balance));
    // The payment is whatever the label holds, so it must be read before SetValue(0) below. A
    // balance of 500 and a reward of 200 make 700; without a label nothing is added.
    balance += reward ? reward->Value() : 0;
    Log::Message("Complete Goal earn after: " + std::to_string(balance));
    GuiShop::SetBalance(balance);
    if (reward) reward->SetValue(0);
    // Counted again now that the balance has changed.
    RefreshLevelsBadge();

    co_await WaitSeconds(1.5);
    // Closes the panel by squeezing its width. It stops at 0.001 when another goal will open it
    // again and goes to 0 when none follows.
    if (panel)
        Tweens::Scale(panel, Vector3{newGoal ? 0.001f : 0.0f, 1.25f, 1.25f}, 0.35f).SetEase(Ease::ExpoIn);
    if (!newGoal) co_return;

    // As long as the closing tween, so the text and icons are swapped while the panel is too
    // narrow to read.
    co_await WaitSeconds(0.35);
    if (panel) Tweens::Scale(panel, 1.0f, 0.35f).SetEase(Ease::ExpoOut);
    if (text) {
        // The colour tween is stopped first, so that it cannot write over the restored colour.
        Tweens::Kill(text);
        text->color = remembered;
        text->SetText(newGoal->Description());
    }
    if (reward) reward->Clear(newGoal->Reward());
    if (Image* mission = _missionPanel.Get()) mission->sprite = _unDoneReward;
    if (Image* icon = _iconGoldMission.Get()) icon->sprite = _iconMissionLost;
}

// ------------------------------------------------------------------ the buttons

void EndScreen::Start() {
    // The handlers hold a Ref to the screen, and a click after the screen is gone does nothing.
    Ref<EndScreen> self(this);
    auto hook = [self](const Ref<Button>& button, void (EndScreen::*action)()) {
        if (Button* b = button.Get())
            b->onClick.Add([self, action] {
                if (EndScreen* s = self.Get()) (s->*action)();
            });
    };
    hook(_restartButton, &EndScreen::RestartClick);
    hook(_toLevelSelect, &EndScreen::LevelSelectClick);
    hook(_menuButton, &EndScreen::MenuClick);
    hook(_editorButton, &EndScreen::EditorClick);
    // The one payer of the double coins: Show only sets the amount it pays.
    hook(_X2GoldButton, &EndScreen::DoubleCoinsClick);
    hook(WatchADButon, &EndScreen::WatchAdBTNOnClick);
    // Closing needs two actions, so this button gets its own handler instead of going through
    // hook.
    if (Button* close = ClosePopUpButton.Get()) {
        close->onClick.Add([self] {
            EndScreen* s = self.Get();
            if (!s) return;
            SetActive(s->PopUpWatchAd, false);
            s->TurnOffPopUpPanel();
        });
    }
    // Also hooks WatchAdOnPopUpButton, which is not among the buttons hooked above.
    FillRewardBlock();
}

void EndScreen::OnDestroy() {
    for (Button* b :
         {_restartButton.Get(), _toLevelSelect.Get(), _menuButton.Get(), _editorButton.Get(),
          _X2GoldButton.Get(), WatchADButon.Get(), WatchAdOnPopUpButton.Get(), ClosePopUpButton.Get()}) {
        // Clear removes every handler on the button, not just those added by this class.
        if (b) b->onClick.Clear();
    }
}

// Unlike the ways to the menu, a restart does not call Game::Clear before loading.
void EndScreen::RestartClick() {
    Loading::Load("Game");
}

void EndScreen::MenuClick() {
    Game::Clear();
    Loading::Load("Menu");
}

void EndScreen::LevelSelectClick() {
    Game::Clear();
    // Run by an object that survives the change, once the menu has been built.
    Component* runner = PellaryBridge::instance.Get();
    // The shop stands in when there is no bridge. With neither, the menu still loads, but
    // AfterSceneLoaded does not run and the level list is not opened.
    if (!runner) runner = GuiShop::instance();
    if (runner)
        Loading::Load("Menu", runner, &EndScreen::AfterSceneLoaded);
    else
        Loading::Load("Menu");
}

// Static, because it runs after the scene change and so must not depend on an EndScreen object.
void EndScreen::AfterSceneLoaded() {
    GameData::stateScreen = StateScreen::Level;
    GameData::mode = GameMode::Normal;
    if (MenuScreensManager* stack = MenuScreensManager::Instanse()) stack->Show<LevelsScreen>();
}

void EndScreen::EditorClick() {
    Loading::Load("LevelEditor");
}

void EndScreen::DoubleCoinsClick() {
    Ref<EndScreen> self(this);
    RewardedAdOrder::Show(
        [self] {
            EndScreen* s = self.Get();
            // One payment for the screen, however many ads complete.
            if (!s || s->_doublePaid) return;
            // Set before the payment, so a second completed ad finds the flag and leaves.
            s->_doublePaid = true;
            // Only the flying coins depend on the kind of level; the payment below is made for
            // both.
            if (!s->_customLevel) {
                if (RewardManager* fly = RewardManager::Instance())
                    fly->CountCoins(s->CoinIcon ? s->CoinIcon->GetRectTransform() : nullptr);
            }
            // Adds the same num that Show paid, so a run worth 120 brings 240 in total. The
            // balance is read now, since it may have changed while the ad ran.
            GuiShop::SetBalance(s->num + App::UserData().Coins().Value());
            SetActive(s->_X2GoldButton, false);
        },
        [] {}, "Watch_Video_X2_Coin");
}

}  // namespace zorvane
