/*
 * Runs the machine as a chain of coroutines started by StartSpinning. The outcome `n` is fixed at
 * first activation, before the lever moves, and the later steps only act it out. Lever and Reels
 * run side by side; Reels starts one Motion per row, waits for them all, shows the result, waits
 * out its sound, then closes the machine and passes `n` to the game. Two flags let a spin start
 * only once. Lever and Motion recheck their references after each wait, because a scene object may
 * be gone by then.
 */
#include "game/run/SlotMachineController.h"

#include <algorithm>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/FloatText.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Mathf.h"
#include "engine/core/ObjectTree.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/App.h"
#include "game/data/UserData.h"
#include "game/run/Game.h"
#include "game/run/Row.h"
#include "game/ui/RewardManager.h"

namespace zorvane {

using namespace zv;

namespace {

void Show(const Ref<GameObject>& object, bool shown) {
    if (GameObject* o = object.Get()) o->SetActive(shown);
}

bool SoundOn() {
    return App::UserData().Sound().Value();
}

}  // namespace

ZV_REGISTER(SlotMachineController) {
    t.Field("rows", &SlotMachineController::rows)
        .Field("handle", &SlotMachineController::handle)
        .Field("_board", &SlotMachineController::_board)
        .Field("_goldLight", &SlotMachineController::_goldLight)
        .Field("_watchAdutton", &SlotMachineController::_watchAdutton)
        .Field("_advertiseText", &SlotMachineController::_advertiseText)
        .Field("_slotMachineAS", &SlotMachineController::_slotMachineAS)
        .Field("_handleAS", &SlotMachineController::_handleAS)
        .Field("_slotMachineAC", &SlotMachineController::_slotMachineAC)
        .Field("_slotMachineJackPot", &SlotMachineController::_slotMachineJackPot)
        .Field("_LineFX", &SlotMachineController::_LineFX)
        .Field("_CoinRainFX", &SlotMachineController::_CoinRainFX)
        .Field("_BangEndGameFX", &SlotMachineController::_BangEndGameFX)
        .Field("_coinSpawnPoint", &SlotMachineController::_coinSpawnPoint)
        .Field("_coinIcon", &SlotMachineController::_coinIcon)
        .Field("n", &SlotMachineController::n)
        .Method("StartSpinning", &SlotMachineController::StartSpinning)
        .Method("turnOffSlotMachine", &SlotMachineController::turnOffSlotMachine)
        .Method("turnOnSlotMachine", &SlotMachineController::turnOnSlotMachine)
        .Method("OnCloseButtonClick", &SlotMachineController::OnCloseButtonClick);
}

// Walks the running sums 0.23, 0.31, 0.54, 0.77 and 1: v = 0.25 is not below the first but is
// below 0.31, so it gives outcome 1.
int SlotMachineController::Draw(float v) {
    float sum = 0.0f;
    for (int i = 0; i < kOutcomes; ++i) {
        sum += kWeights[static_cast<size_t>(i)];
        if (sum > v) return i;
    }
    // Reached when v is 1 or the rounded sum ends just below v.
    return kOutcomes - 1;
}

const char* SlotMachineController::ResultText(int outcome) {
    switch (outcome) {
        case 0:
            return "Strike your character by <color=cyan>Thunder Impact!</color>";
        case 1:
            return "<color=yellow>JACKPOT!!! YOU GAIN 30000</color>";
        case 2:
            return "Blow your character with <color=purple>Black Hole Impact!</color>";
        case 3:
            return "<color=orange>Missile</color> rain aimed at your character";
        default:
            return "<color=red>Bullets</color> will rain down on your character";
    }
}

void SlotMachineController::OnEnable() {
    FirstActivation();
}

void SlotMachineController::FirstActivation() {
    // OnEnable and StartSpinning both come here; a machine switched off and on again must keep the
    // outcome it drew.
    if (_activated) return;
    _activated = true;
    if (Button* watch = _watchAdutton.Get()) watch->GetGameObject()->SetActive(true);
    // Clamped because n later indexes kLastPassOffsets: a forced 9 becomes 4.
    n = ForcedOutcome ? std::clamp(*ForcedOutcome, 0, kOutcomes - 1) : Draw(Random::Value());
    if (Text* text = _advertiseText.Get()) text->SetText(kOfferText);
    Show(_LineFX, false);
    Show(_CoinRainFX, false);
    Show(_BangEndGameFX, false);
    Show(_coinIcon, false);
}

// ------------------------------------------------------------------ opening and closing

void SlotMachineController::turnOffSlotMachine() {
    GameObject* board = _board.Get();
    if (!board) {
        GetGameObject()->SetActive(false);
        return;
    }
    Transform* t = board->GetTransform();
    // A tween still running on the board would go on writing its scale against the new one.
    Tweens::Kill(t);
    t->SetLocalScale(Vector3::One());
    const Ref<GameObject> machine(GetGameObject());
    Tweens::Scale(t, 0.0f, 0.1f).SetEase(Ease::Linear).OnComplete([machine] {
        if (GameObject* m = machine.Get()) m->SetActive(false);
    });
}

void SlotMachineController::turnOnSlotMachine() {
    // Activated first, which runs OnEnable and so draws the outcome on the first opening.
    GetGameObject()->SetActive(true);
    Transform* t = GetTransform();
    Tweens::Kill(t);
    t->SetLocalPosition(Vector3::Zero());
    t->SetLocalScale(Vector3::One());
    Tweens::Scale(t, 1.0f, 0.15f).From(0.0f);
}

void SlotMachineController::OnCloseButtonClick() {
    GetGameObject()->SetActive(false);
    if (Game* game = Game::Instanse()) game->TurnOnPlayButton();
}

// ------------------------------------------------------------------ the spin

void SlotMachineController::StartSpinning() {
    // One spin per machine: the ad pays for one, and the outcome is paid once.
    if (_spinning || _spun) return;
    FirstActivation();
    _spinning = true;
    if (Text* text = _advertiseText.Get()) {
        // Emptied and hidden until ShowResult shows it again; meanwhile Motion writes the result
        // into it.
        text->SetText("");
        text->GetGameObject()->SetActive(false);
    }
    StartSequence(Lever());
    StartSequence(Reels());
}

Sequence SlotMachineController::Lever() {
    if (SoundOn()) {
        if (AudioSource* spin = _slotMachineAS.Get(); spin && !spin->IsPlaying()) {
            spin->SetClip(_slotMachineAC);
            spin->loop = true;
            spin->pitch = 1;
            spin->volume = 1;
            spin->Play();
        }
        if (AudioSource* lever = _handleAS.Get(); lever && !lever->IsPlaying()) {
            lever->loop = false;
            lever->pitch = 2;
            lever->volume = 1;
            lever->Play();
        }
    }
    Transform* lever = handle.Get();
    if (!lever) co_return;
    const Ref<Transform> ref(lever);
    // Read before anything moves, so the way back ends on exactly this pose.
    const Quaternion rest = lever->LocalRotation();
    Vector3 pulledEuler = rest.EulerAngles();
    pulledEuler.x -= 90.0f;
    const Quaternion pulled = Quaternion::Euler(pulledEuler);
    // Down and back up again, each over kLeverSeconds of real time.
    for (const auto& [from, to] : {std::pair{rest, pulled}, std::pair{pulled, rest}}) {
        float elapsed = 0;
        while (elapsed < kLeverSeconds) {
            if (!ref) co_return;
            lever->SetLocalRotation(Quaternion::Lerp(from, to, Mathf::Clamp01(elapsed / kLeverSeconds)));
            elapsed += Time::UnscaledDeltaTime();
            co_await NextFrame();
        }
        if (!ref) co_return;
        // The loop ends short of the full turn: a last frame at 0.29 s reaches only 97% of it.
        lever->SetLocalRotation(to);
    }
}

Sequence SlotMachineController::Reels() {
    std::vector<SequenceHandle> motions;
    for (const Ref<Row>& row : rows) {
        Row* r = row.Get();
        if (!r) continue;
        const Vector3 at = r->GetTransform()->LocalPosition();
        // Set before Motion starts, since Motion takes the reel's position at its start as the top
        // of its run.
        r->GetTransform()->SetLocalPosition({at.x, kReelStartY, 0});
        motions.push_back(StartSequence(Motion(row)));
        co_await WaitRealSeconds(kReelStagger);
    }
    // The motions already run, so this waits for the slowest. Each takes about 3.8 s: five passes
    // of 0.5 s, then about 1.3 s for the slowing one.
    for (const SequenceHandle& motion : motions) co_await motion;

    ShowResult();
    const AudioSource* spin = _slotMachineAS.Get();
    // Read after ShowResult, which with sound on has put the jackpot clip into the source, so the
    // wait covers that sound.
    const std::shared_ptr<AudioClip> clip = spin ? spin->Clip() : nullptr;
    // Without a clip there is nothing to wait for.
    co_await WaitRealSeconds(clip ? clip->Length() : 0.0f);

    _spinning = false;
    _spun = true;
    turnOffSlotMachine();
    if (Game* game = Game::Instanse()) {
        game->TurnOnPlayButton();
        game->addImpact(n);
    }
}

// Takes the Ref by value, so the coroutine has its own copy, and tests it after each wait before
// touching the raw `reel` pointer.
Sequence SlotMachineController::Motion(Ref<Row> row) {
    Transform* reel = row ? row->GetTransform() : nullptr;
    if (!reel) co_return;
    const Vector3 start = reel->LocalPosition();
    const Vector3 p0{start.x, start.y, 0};
    // From 460 down to -470; the strip repeats every 930 units, so jumping back to p0 for the next
    // pass shows the same picture.
    const Vector3 p1{p0.x, p0.y - kStripCycle, 0};
    Log::Message("Start Local Position: " + FormatFloatG7(p0.y));
    for (int pass = 0; pass < kFullPasses; ++pass) {
        float elapsed = 0;
        while (elapsed < kPassSeconds) {
            if (!row) co_return;
            reel->SetLocalPosition(Vector3::Lerp(p0, p1, Mathf::Clamp01(elapsed / kPassSeconds)));
            SetSpinSound(1.0f);
            elapsed += Time::UnscaledDeltaTime();
            co_await NextFrame();
        }
        if (!row) co_return;
        reel->SetLocalPosition(p1);
    }
    // The stop: from the top again, slowing to a tenth of the speed, onto the outcome.
    reel->SetLocalPosition(p0);
    // Outcome 1 ends at 460 - 750 = -290. The reels share the same n, so they stop on the same
    // symbol.
    const Vector3 end{p0.x, p0.y - kLastPassOffsets[static_cast<size_t>(n)], 0};
    if (Text* text = _advertiseText.Get()) text->SetText(ResultText(n));
    if (n == kJackpot) Show(_coinIcon, true);
    float elapsed = 0;
    while (elapsed < kPassSeconds) {
        if (!row) co_return;
        // Falls from 1 to 0.1 as progress grows; halfway, at 0.25, it is 0.55.
        const float speed = 1.0f - 0.9f * std::min(elapsed / kPassSeconds, 1.0f);
        SetSpinSound(speed);
        reel->SetLocalPosition(Vector3::Lerp(p0, end, Mathf::Clamp01(elapsed / kPassSeconds)));
        // Here `elapsed` is progress, not time: it grows by the slowed step, so covering 0.5 takes
        // about 1.28 s.
        elapsed += speed * Time::UnscaledDeltaTime();
        co_await NextFrame();
    }
    if (!row) co_return;
    reel->SetLocalPosition(end);
}

void SlotMachineController::SetSpinSound(float speedFactor) {
    if (!SoundOn()) return;
    AudioSource* spin = _slotMachineAS.Get();
    if (!spin) return;
    // At factor 0.1, slow is 0.9: pitch 1.5 - 0.9 = 0.6 and volume 1 - 0.63 = 0.37. The reels
    // share one source, so while they differ in speed the last to write in a frame sets the sound.
    const float slow = Mathf::Clamp01(1.0f - speedFactor);
    spin->pitch = 1.5f - slow;
    spin->volume = 1.0f - 0.7f * slow;
}

void SlotMachineController::ShowResult() {
    if (AudioSource* spin = _slotMachineAS.Get()) {
        // Stopped whatever the sound setting, as the spin clip loops and would go on if sound was
        // turned off during the spin.
        spin->Stop();
        if (SoundOn() && !spin->IsPlaying()) {
            spin->SetClip(_slotMachineJackPot);
            spin->loop = false;
            spin->pitch = 1;
            spin->volume = 1;
            spin->Play();
        }
    }
    Show(_LineFX, true);
    if (n == kJackpot) {
        Show(_CoinRainFX, true);
        if (RewardManager* coins = RewardManager::Instance(); coins && _coinSpawnPoint)
            coins->CountCoins(_coinSpawnPoint->GetRectTransform());
    }
    Show(_BangEndGameFX, true);
    Show(_goldLight, false);
    // Reveals the text that the reels wrote in their last pass.
    if (Text* text = _advertiseText.Get()) text->GetGameObject()->SetActive(true);
}

}  // namespace zorvane
