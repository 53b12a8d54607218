// The slot machine: its draw in single precision, its reels and lever on real time while
// the world stands still, the result, and the hand-off of the outcome to the controller.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <tuple>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/data/App.h"
#include "game/data/UserData.h"
#include "game/run/Game.h"
#include "game/run/Row.h"
#include "game/run/SlotMachineController.h"
#include "tests/game/data/DataFixture.h"
#include "tests/support/TestEngine.h"

namespace zorvane {
namespace {

using zv::GameObject;
using zv::Vector3;

// The running sums of the weights as the draw adds them, in single precision.
std::vector<float> RunningSums() {
    std::vector<float> sums;
    float sum = 0;
    // The sum has to be built in the same order and in float, because the cases below test the
    // exact boundary values and their nearest neighbours; a sum in double could land on the other
    // side.
    for (float w : SlotMachineController::kWeights) sums.push_back(sum += w);
    return sums;
}

// The draw picks the first outcome whose running sum is strictly greater than the value, so a
// value equal to a sum already belongs to the next outcome.
TEST(SlotDraw, EachOutcomeStartsWhereTheRunningSumBeforeItEnds) {
    const std::vector<float> sums = RunningSums();
    struct Case {
        float v;
        int outcome;
    };
    // With weights 0.23, 0.08, 0.23, 0.23 and 0.23 the sums are about 0.23, 0.31, 0.54, 0.77 and
    // 1. Each boundary is tried exactly, and some also one float step below, where the earlier
    // outcome must still win.
    const std::vector<Case> cases = {
        {0.0f, 0},
        {std::nextafter(sums[0], 0.0f), 0},
        {sums[0], 1},  // exactly 0.23: the sum must be greater than the value
        {std::nextafter(sums[1], 0.0f), 1},
        {sums[1], 2},
        {sums[2], 3},
        {std::nextafter(sums[3], 0.0f), 3},
        {sums[3], 4},
        {1.0f, 4},  // the very top, against a float sum: the last outcome
    };
    for (const Case& c : cases) EXPECT_EQ(SlotMachineController::Draw(c.v), c.outcome) << "v = " << c.v;
}

TEST(SlotDraw, TheJackpotComesEightTimesInAHundred) {
    constexpr int kSteps = 100000;
    std::vector<int> counts(SlotMachineController::kOutcomes, 0);
    // An even sweep from 0 to 1 with both ends included replaces random draws, so the shares are
    // the same on each run. The second outcome, from 0.23 to 0.31, should get about 8000 of the
    // 100001 values; the tolerance allows about 50 either way.
    for (int i = 0; i <= kSteps; ++i) ++counts[SlotMachineController::Draw(static_cast<float>(i) / kSteps)];
    const std::vector<double> expected = {0.23, 0.08, 0.23, 0.23, 0.23};
    for (size_t k = 0; k < counts.size(); ++k)
        EXPECT_NEAR(counts[k] / static_cast<double>(kSteps + 1), expected[k], 0.0005) << "outcome " << k;
}

// Builds the machine by hand instead of loading a scene: three reels, a lever, the text, the watch
// button, the effects and a sound source, all wired into the controller's fields and then into the
// game. Tests open it with TurnOnSlotMachine, start it with StartSpinning and step frames until
// the state they wait for appears.
class SlotMachineTest : public zv::test::EngineTest {
  protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    SlotMachineTest() {
        // A fixed seed makes the unforced draws repeatable.
        zv::Random::InitState(7);
        GameObject* root = GameObject::Create("Game");
        game = root->AddComponent<Game>();

        GameObject* go = GameObject::Create("SlotMachine");
        // Switched off before the controller is added, because the first activation draws the
        // outcome and sets up the board; the fields below have to be filled by then.
        go->SetActive(false);
        machine = go->AddComponent<SlotMachineController>();
        GameObject* board = GameObject::Create("Board", go->GetTransform());
        machine->_board = board;
        for (int i = 0; i < 3; ++i) {
            GameObject* reel = GameObject::Create("Row" + std::to_string(i), board->GetTransform());
            reel->GetTransform()->SetLocalPosition({150.0f * i, -37, 0});
            machine->rows.emplace_back(reel->AddComponent<Row>());
        }
        GameObject* lever = GameObject::Create("Handle", board->GetTransform());
        machine->handle = lever->GetTransform();
        text = GameObject::Create("Text", board->GetTransform())->AddComponent<zv::Text>();
        machine->_advertiseText = text;
        watch = GameObject::Create("Watch", board->GetTransform())->AddComponent<zv::Button>();
        // Hidden at first, so that finding it shown after opening proves the machine did it.
        watch->GetGameObject()->SetActive(false);
        machine->_watchAdutton = watch;
        // These are left switched on, so a test that finds one off knows the machine hid it.
        for (auto* fx : {&machine->_LineFX, &machine->_CoinRainFX, &machine->_BangEndGameFX,
                         &machine->_coinIcon, &machine->_goldLight})
            *fx = GameObject::Create("Fx", board->GetTransform());
        spin = go->AddComponent<zv::AudioSource>();
        // With this off, a playing source can only mean that the spin started it.
        spin->playOnAwake = false;
        machine->_slotMachineAS = spin;
        machine->_slotMachineAC = Clip("Spin", 0.4f);
        // The length matters: after the reels stop, the machine waits as long as this clip lasts
        // before the world runs again.
        machine->_slotMachineJackPot = Clip("Result", 1.0f);
        game->_slotmachine = machine->GetGameObject();
        game->_slotmachineBoard = board;
    }
    // The forced outcome is static, so it would decide the draws of later tests if it were left
    // set.
    ~SlotMachineTest() override { SlotMachineController::ForcedOutcome.reset(); }

    static std::shared_ptr<zv::AudioClip> Clip(const char* name, float seconds) {
        // Silence of the wanted length: 8000 samples a second, so 0.4 s gives 3200 zero samples.
        return zv::AudioClip::Create(name, 1, 8000,
                                     std::vector<int16_t>(static_cast<size_t>(8000 * seconds), 0));
    }

    // Frames until `done` holds (at most `limit` seconds); the seconds of real time it took.
    float RunUntil(const std::function<bool()>& done, float limit = 20, float frame = 0) {
        // Zero stands for the fixture's own frame length, which lets the ReelStop cases change the
        // step without touching the callers.
        if (frame <= 0) frame = FrameSeconds();
        float t = 0;
        // Reaching the limit is no failure here; the loop just ends, and the caller's own checks
        // have to notice that the state never came.
        while (!done() && t < limit) {
            Frames(1, frame);
            t += frame;
        }
        return t;
    }
    virtual float FrameSeconds() const { return kFrame; }

    test::FreshGame store;
    Game* game = nullptr;
    SlotMachineController* machine = nullptr;
    zv::Text* text = nullptr;
    zv::Button* watch = nullptr;
    zv::AudioSource* spin = nullptr;
};

TEST_F(SlotMachineTest, OpeningFreezesTheWorldAndKeepsTheScaleToGiveBack) {
    struct Case {
        float before;
        float kept;
    };
    // Only the four scales the game runs at are kept; in between (easing out of slow motion) 1.
    for (const Case c : {Case{1, 1}, Case{0.2f, 0.2f}, Case{0.75f, 0.75f}, Case{1.5f, 1.5f}, Case{0.5f, 1}}) {
        // Closed at the start of each round, so that every opening is a real activation.
        machine->GetGameObject()->SetActive(false);
        zv::Time::SetTimeScale(c.before);
        // The running scale has to be read before it is set to 0, as it is given back after the
        // result. A scale of 0.5 is not one of the kept ones, so 1 is stored instead.
        game->TurnOnSlotMachine();
        EXPECT_EQ(zv::Time::TimeScale(), 0.0f);
        EXPECT_EQ(game->DollTimeScale, c.kept) << "opened at " << c.before;
        EXPECT_TRUE(machine->GetGameObject()->ActiveSelf());
    }
}

TEST_F(SlotMachineTest, TheFirstActivationDrawsOnceAndOffersTheSpin) {
    zv::Time::SetTimeScale(1);
    game->TurnOnSlotMachine();
    const int drawn = machine->n;
    EXPECT_GE(drawn, 0);
    EXPECT_LT(drawn, SlotMachineController::kOutcomes);
    EXPECT_TRUE(watch->GetGameObject()->ActiveSelf());
    EXPECT_EQ(text->GetText(), SlotMachineController::kOfferText);
    EXPECT_FALSE(machine->_LineFX->ActiveSelf());
    EXPECT_FALSE(machine->_coinIcon->ActiveSelf());
    machine->GetGameObject()->SetActive(false);
    // Fifty more activations would almost surely change the outcome if each of them drew again.
    for (int i = 0; i < 50; ++i) {
        machine->GetGameObject()->SetActive(true);
        machine->GetGameObject()->SetActive(false);
    }
    EXPECT_EQ(machine->n, drawn) << "drawn once per loaded game scene";
}

TEST_F(SlotMachineTest, ThreeReelsStopTogetherOnTheOutcomeAboutFourSecondsLater) {
    // Has to be set before opening, because the outcome is drawn on activation and not when the
    // spin starts.
    SlotMachineController::ForcedOutcome = 2;
    zv::Time::SetTimeScale(1);
    game->TurnOnSlotMachine();
    ASSERT_EQ(machine->n, 2);
    machine->StartSpinning();
    EXPECT_FALSE(text->GetGameObject()->ActiveSelf()) << "the board's text hides while the reels run";
    // The text coming back marks the stop of the last reel. Two gaps of 0.2 s, 2.5 s of full
    // passes and about 1.3 s of slowing give roughly 4.2 s.
    const float shown = RunUntil([&] { return text->GetGameObject()->ActiveSelf(); });
    // Reels 0.2 s apart, five passes of 0.5 s and a slowing pass of about 1.3 s.
    EXPECT_NEAR(shown, 4.2f, 0.15f);
    // Compared without tolerance: the reel has to be set onto its end position, since adding up
    // frame steps would leave it slightly off.
    for (const auto& row : machine->rows)
        EXPECT_EQ(row->GetTransform()->LocalPosition().y, SlotMachineController::kReelStartY - 550)
            << "every reel ends exactly on its end position";
    EXPECT_EQ(text->GetText(), SlotMachineController::ResultText(2));
    EXPECT_TRUE(machine->_LineFX->ActiveSelf());
    EXPECT_TRUE(machine->_BangEndGameFX->ActiveSelf());
    EXPECT_FALSE(machine->_CoinRainFX->ActiveSelf()) << "the coin rain is the jackpot's only";
    EXPECT_FALSE(machine->_goldLight->ActiveSelf());
    EXPECT_EQ(zv::Time::TimeScale(), 0.0f) << "the world stays frozen while the result shows";

    // After the result clip (1 s here) the impact comes and the world runs again.
    const float wait = RunUntil([&] { return zv::Time::TimeScale() != 0.0f; });
    EXPECT_NEAR(wait, 1.0f, 0.05f);
    EXPECT_EQ(zv::Time::TimeScale(), 1.0f);
    EXPECT_FALSE(game->CanShowThunderPopUp);
    EXPECT_TRUE(game->IsInvoking("BlackHole"));
    // Ten frames are about 0.17 s, enough for the closing, which can only start once the scale has
    // left 0.
    Frames(10, kFrame);
    EXPECT_FALSE(machine->GetGameObject()->ActiveSelf()) << "the board shrinks away once time runs";
}

// Every reel ends exactly at its end position, whatever the frame rate.
class ReelStop : public SlotMachineTest, public ::testing::WithParamInterface<std::tuple<float, int>> {
  protected:
    // RunUntil asks for this length when it is given none, so the whole spin runs at the frame
    // rate under test.
    float FrameSeconds() const override { return std::get<0>(GetParam()); }
};

TEST_P(ReelStop, EveryReelEndsOnItsMark) {
    const int outcome = std::get<1>(GetParam());
    SlotMachineController::ForcedOutcome = outcome;
    game->TurnOnSlotMachine();
    machine->StartSpinning();
    RunUntil([&] { return text->GetGameObject()->ActiveSelf(); });
    for (const auto& row : machine->rows)
        EXPECT_EQ(row->GetTransform()->LocalPosition().y,
                  SlotMachineController::kReelStartY -
                      SlotMachineController::kLastPassOffsets[static_cast<size_t>(outcome)]);
}

// Every outcome is tried at each frame length. At 0.1 s a single step covers much of a reel's way,
// so a reel that merely stopped once past its mark would show here.
INSTANTIATE_TEST_SUITE_P(FrameRates, ReelStop,
                         ::testing::Combine(::testing::Values(1.0f / 24, 1.0f / 144, 0.1f),
                                            ::testing::Range(0, SlotMachineController::kOutcomes)));

TEST_F(SlotMachineTest, TheLeverGoesDownAndBackToExactlyWhereItWas) {
    // A rest pose that isn't the identity shows that the lever returns to its own rotation and not
    // to zero.
    machine->handle->SetLocalEulerAngles({0, 0, 10});
    const zv::Quaternion rest = machine->handle->LocalRotation();
    game->TurnOnSlotMachine();
    machine->StartSpinning();
    float deepest = 0;
    int deepestFrame = 0;
    // Forty frames are about 0.67 s, which covers the way down and the way back. The deepest angle
    // should come near frame 18, as 18 / 60 is 0.3 s.
    for (int frame = 1; frame <= 40; ++frame) {
        Frames(1, kFrame);
        const float angle = zv::Quaternion::Angle(machine->handle->LocalRotation(), rest);
        if (angle > deepest) {
            deepest = angle;
            deepestFrame = frame;
        }
    }
    EXPECT_NEAR(deepest, 90.0f, 0.01f) << "turned 90 degrees about x";
    EXPECT_NEAR(deepestFrame * kFrame, 0.3f, 2 * kFrame) << "down after 0.3 s of real time";
    EXPECT_EQ(machine->handle->LocalRotation().x, rest.x);
    EXPECT_EQ(machine->handle->LocalRotation().w, rest.w);
}

TEST_F(SlotMachineTest, AMissingResultClipIsWaitedForAsNoTimeAtAll) {
    App::UserData().Sound().Set(false);
    spin->SetClip(nullptr);  // sound off: the source keeps whatever it holds, here nothing
    SlotMachineController::ForcedOutcome = 3;
    game->TurnOnSlotMachine();
    machine->StartSpinning();
    RunUntil([&] { return text->GetGameObject()->ActiveSelf(); });
    const float wait = RunUntil([&] { return zv::Time::TimeScale() != 0.0f; });
    // No clip counts as a length of 0, so the world has to be running again within two frames
    // instead of staying frozen.
    EXPECT_LE(wait, 2 * kFrame);
    // Outcome 3 still reaches the game, which ends up with 20 rockets.
    EXPECT_EQ(game->totalRockets, 20);
}

TEST_F(SlotMachineTest, TheSoundFollowsTheReelsAndEndsOnTheResultClip) {
    App::UserData().Sound().Set(true);
    game->TurnOnSlotMachine();
    machine->StartSpinning();
    EXPECT_TRUE(spin->IsPlaying());
    EXPECT_EQ(spin->Clip(), machine->_slotMachineAC);
    EXPECT_TRUE(spin->loop);
    // One second in, all reels are running and none has begun to stop, so pitch and volume are at
    // their spinning values.
    Frames(60, kFrame);
    EXPECT_FLOAT_EQ(spin->pitch, 1.5f) << "at full speed";
    EXPECT_FLOAT_EQ(spin->volume, 1.0f);
    RunUntil([&] { return text->GetGameObject()->ActiveSelf(); });
    EXPECT_EQ(spin->Clip(), machine->_slotMachineJackPot);
    EXPECT_FALSE(spin->loop);
    EXPECT_EQ(spin->pitch, 1.0f);
}

TEST_F(SlotMachineTest, TheJackpotPaysThirtyThousandOnceEvenWhenAskedToSpinTwice) {
    App::UserData().Coins().SetAndSave(100);
    SlotMachineController::ForcedOutcome = SlotMachineController::kJackpot;
    game->TurnOnSlotMachine();
    machine->StartSpinning();
    // Asked again while the reels turn, and once more below after the result. Neither may start
    // another spin or pay again; a second payment would show as 60100 instead of 30100.
    machine->StartSpinning();
    RunUntil([&] { return machine->HasSpun(); });
    Frames(5, kFrame);
    machine->StartSpinning();
    // The condition never holds, so this simply runs 8 s, long enough for a wrongly started second
    // spin to finish and pay.
    RunUntil([] { return false; }, 8);
    EXPECT_EQ(App::UserData().Coins().Value(), 30100);
    EXPECT_TRUE(machine->_CoinRainFX->ActiveSelf());
    EXPECT_TRUE(machine->_coinIcon->ActiveSelf());
}

}  // namespace
}  // namespace zorvane
