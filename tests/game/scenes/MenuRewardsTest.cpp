// The menu's coin gifts: the lucky wheel (its weighted draw, the stop under the pointer, the
// coin and ad spins, the gift, a spin paid for and never lost) and the online-time bonus
// (its countdown, the button that waits for it, the claim and the ad claim).
#include <fstream>
#include <iterator>
#include <map>

#include "engine/audio/AudioSource.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/sdk/AnalyticsService.h"
#include "engine/sdk/SdkServices.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/data/StoredEntry.h"
#include "game/data/UserData.h"
#include "game/services/ServiceObjects.h"
#include "game/ui/BonusOnlineScreen.h"
#include "game/ui/GuiShop.h"
#include "game/ui/MainScreen.h"
#include "game/ui/MenuScreensManager.h"
#include "game/ui/SpinScreen.h"
#include "game/ui/TimerScreen.h"
#include "game/ui/WheelSpin.h"
#include "tests/game/scenes/SceneFixture.h"

namespace zorvane::test {
namespace {

using zv::Vector3;

// PrizeFor treats each seed as the inclusive lower bound of an interval and returns the index of
// the last seed not above the draw. So 16 still belongs to seed 3 (index 1), while 17 starts index
// 2.
TEST(WheelDraw, EachPrizeOwnsItsIntervalOfDraws) {
    const std::vector<int> seeds = {0, 3, 17, 25, 39, 43, 53, 60};
    // Each weight is the gap to the next seed, as in 17 - 3 = 14. The last interval is closed by
    // the end of the draw range, 70 - 60 = 10, so changing a seed shifts two weights.
    const int weights[] = {3, 14, 8, 14, 4, 10, 7, 10};
    std::map<int, int> counts;
    for (int a = 0; a < 70; ++a) ++counts[WheelSpin::PrizeFor(seeds, a)];
    for (int i = 0; i < 8; ++i) EXPECT_EQ(counts[i], weights[i]) << i;
    EXPECT_EQ(WheelSpin::PrizeFor(seeds, 16), 1);
    EXPECT_EQ(WheelSpin::PrizeFor(seeds, 17), 2);
    EXPECT_EQ(WheelSpin::PrizeFor({5, 9}, 2), 0);  // below every bound: the first
}

// The expected turns lie from 180 up to below 540: a counter-clockwise angle under 180 gains a
// whole turn, so the 45 degrees of marker (1, 1) become 405, while exactly 180 stays as it is. A
// marker at the centre has no direction and counts as already under the pointer, giving 360.
TEST(WheelDraw, TheTurnToThePointerIsCounterClockwiseAndOverHalfATurn) {
    const Vector3 up{0, 1, 0};
    struct Case {
        Vector3 marker;
        float turn;
    };
    // A positive turn about z is counter-clockwise: a marker on the right needs a quarter
    // turn (plus one whole), one on the left three quarters.
    const Case cases[] = {{{1, 0, 0}, 450}, {{-1, 0, 0}, 270}, {{0, 1, 0}, 360}, {{0, -1, 0}, 180},
                          {{0, 0, 0}, 360}, {{1, 1, 0}, 405}};
    for (const Case& c : cases) {
        EXPECT_NEAR(WheelSpin::AngleToPointer(c.marker, up), c.turn, 1e-3f)
            << c.marker.x << "," << c.marker.y;
    }
}

// Fixture for the wheel and the bonus. OpenMenu must run first, because it sets the screen pointer
// whose buttons the tests and OpenWheel press.
class MenuRewards : public SceneTest {
  protected:
    // The clock rate is static and would outlive the test that changed it, so it goes back to 1
    // after each test, including one that stopped at a failed assertion.
    ~MenuRewards() override { TimerScreen::SetClockRate(1.0f); }
    void OpenMenu() {
        App::Init();
        engine->LoadSceneNow("Menu");
        Frames(70);
        screen = MainScreen::instance();
        ASSERT_NE(screen, nullptr);
    }
    SpinScreen* OpenWheel() {
        Click(screen->_SpinButton->GetGameObject());
        Frames(40);
        auto* spin = MenuScreensManager::Instanse()->Find<SpinScreen>();
        // EXPECT rather than ASSERT, because a fatal assertion can only be used in a function
        // returning void and this one returns the screen.
        EXPECT_EQ(MenuScreensManager::Instanse()->Current(), spin);
        return spin;
    }
    // Changes the stored balance directly, without a purchase or gift, so the balance on display
    // has to be refreshed by hand.
    void SetBalance(int coins) {
        App::UserData().Coins().SetAndSave(coins);
        GuiShop::instance()->ShowBalance();
    }
    // The angle between the drawn prize's marker and the pointer, in degrees.
    static float OffPointer(SpinScreen* spin) {
        // Measured from the wheel's centre, so only the marker's direction counts and not where
        // the wheel sits on the screen.
        const Vector3 v = spin->prizePosition[static_cast<size_t>(spin->LastPrize())]->Position() -
                          spin->Wheel->Position();
        return Vector3::Angle(v, spin->toPointerDirection);
    }
    void UntilStopped(SpinScreen* spin) {
        ASSERT_TRUE(RunUntil([spin] { return !spin->IsSpinning(); }, 1200));
        Frames(2);
    }
    // The simulated ads answer at once; a few frames let an ad run to its end.
    void SettleAds() {
        // Waiting and frames alternate so that a request made during the frames of one pass is
        // waited for in the next.
        for (int i = 0; i < 20; ++i) {
            zv::SdkServices::Get().WaitIdle();
            Frames(5);
        }
    }
    MainScreen* screen = nullptr;
};

TEST_F(MenuRewards, TheWheelStopsWithTheDrawnPrizeUnderThePointerAndPaysTheGift) {
    OpenMenu();
    SpinScreen* spin = OpenWheel();
    ASSERT_NE(spin, nullptr);
    Shot("wheel");
    std::map<int, int> seen;
    for (int round = 0; round < 12; ++round) {
        SCOPED_TRACE(round);
        // Seeded before the press because the press makes the draw. A different seed for each
        // round varies the prizes yet keeps every run repeatable.
        zv::Random::InitState(1000 + round);
        SetBalance(5000);
        Click(spin->_coinSpin->GetGameObject());
        EXPECT_TRUE(spin->IsSpinning());
        // The price is taken at the press, not at the stop: 5000 - 700 = 4300 while the wheel is
        // still turning.
        EXPECT_EQ(App::UserData().Coins().Value(), 5000 - SpinScreen::kSpinPrice);
        if (round == 0) {
            Frames(30);
            Shot("wheel_spinning");
            // A second press while it turns neither spins nor takes coins.
            Click(spin->_coinSpin->GetGameObject());
            EXPECT_EQ(App::UserData().Coins().Value(), 5000 - SpinScreen::kSpinPrice);
        }
        UntilStopped(spin);
        EXPECT_GE(spin->Spin().DeceleratingAngle(), 175.0f);
        EXPECT_LE(OffPointer(spin), 7.0f);
        const int prize = spin->LastPrize();
        ++seen[prize];
        const int coins = spin->prizeAmount[static_cast<size_t>(prize)];
        // A prize of no coins opens no gift panel, so such a round has nothing to claim and ends
        // here.
        EXPECT_EQ(spin->panelGift->ActiveSelf(), coins > 0);
        if (coins <= 0) continue;
        EXPECT_EQ(spin->coinGift->GetText(), std::to_string(coins));
        if (round == 0 || seen[prize] == 1) Shot("wheel_gift");
        const int before = App::UserData().Coins().Value();
        Click(spin->buttonGetGift->GetGameObject());
        EXPECT_FALSE(spin->panelGift->ActiveSelf());
        EXPECT_EQ(App::UserData().Coins().Value(), before + coins);
        // Nothing may stay owed after a claim, since leaving the screen pays whatever is still
        // unpaid and would pay this gift again.
        EXPECT_EQ(spin->UnpaidCoins(), 0);
    }
    // Guards against a draw stuck on one prize, which would pass all the checks within a round.
    EXPECT_GE(seen.size(), 3u);
}

// Checks both sides of the price: 699 is refused with nothing taken, and 700 is enough and leaves
// exactly 0.
TEST_F(MenuRewards, ACoinSpinNeedsSevenHundredCoins) {
    OpenMenu();
    SpinScreen* spin = OpenWheel();
    SetBalance(699);
    Click(spin->_coinSpin->GetGameObject());
    EXPECT_FALSE(spin->IsSpinning());
    EXPECT_EQ(App::UserData().Coins().Value(), 699);
    SetBalance(700);
    Click(spin->_coinSpin->GetGameObject());
    EXPECT_TRUE(spin->IsSpinning());
    EXPECT_EQ(App::UserData().Coins().Value(), 0);
}

TEST_F(MenuRewards, APaidSpinIsNeverLostWhenTheScreenGoes) {
    OpenMenu();
    SpinScreen* spin = OpenWheel();
    // Mid-spin: going back pays what the spin drew.
    for (int seed = 0;; ++seed) {
        ASSERT_LT(seed, 200);
        zv::Random::InitState(seed);
        // Reset on every try, so that whichever seed succeeds, exactly one price is gone: 1000 -
        // 700 = 300, the base of the sums below.
        SetBalance(1000);
        Click(spin->_coinSpin->GetGameObject());
        if (spin->UnpaidCoins() > 0) break;
        UntilStopped(spin);  // a prize of no coins: spin again
    }
    // Read before leaving, because going back settles the debt.
    const int owed = spin->UnpaidCoins();
    Frames(20);
    ASSERT_TRUE(spin->IsSpinning());
    MenuScreensManager::Instanse()->ShowPrevious();
    Frames(60);
    EXPECT_FALSE(spin->GetGameObject()->ActiveSelf());
    EXPECT_EQ(App::UserData().Coins().Value(), 300 + owed);

    // The gift left unclaimed: paid as the screen goes, once.
    spin = OpenWheel();
    EXPECT_FALSE(spin->IsSpinning());
    EXPECT_FALSE(spin->panelGift->ActiveSelf());
    // Unlike the search above, this one lets the wheel stop each time, so the gift panel is open
    // and unclaimed when the screen is left.
    for (int seed = 0;; ++seed) {
        ASSERT_LT(seed, 200);
        zv::Random::InitState(seed);
        SetBalance(1000);
        Click(spin->_coinSpin->GetGameObject());
        UntilStopped(spin);
        if (spin->panelGift->ActiveSelf()) break;
    }
    const int gift = spin->UnpaidCoins();
    ASSERT_GT(gift, 0);
    MenuScreensManager::Instanse()->ShowPrevious();
    Frames(60);
    EXPECT_EQ(App::UserData().Coins().Value(), 300 + gift);
    // Opening the wheel again must neither bring the paid gift back nor add it a second time.
    spin = OpenWheel();
    EXPECT_FALSE(spin->panelGift->ActiveSelf());
    EXPECT_EQ(App::UserData().Coins().Value(), 300 + gift);
}

TEST_F(MenuRewards, AnAdSpinTurnsTheWheelForFreeAndIsLoggedEitherWay) {
    AddServiceObjects();
    OpenMenu();
    zv::SdkServices::Get().WaitIdle();
    Frames(2);
    SpinScreen* spin = OpenWheel();
    // Well below the price of 700, so a turning wheel can only come from the ad, and an unchanged
    // 100 shows that it was free.
    SetBalance(100);
    Click(spin->_videoSpin->GetGameObject());
    // The ad's answer comes through the services, so they are drained before each look at the
    // wheel.
    ASSERT_TRUE(RunUntil([spin] {
        zv::SdkServices::Get().WaitIdle();
        return spin->IsSpinning();
    }, 300));
    EXPECT_EQ(App::UserData().Coins().Value(), 100);
    // While it turns the ad button asks for nothing.
    Click(spin->_videoSpin->GetGameObject());
    UntilStopped(spin);
    std::ifstream events(zv::SdkServices::Get().Analytics().LogPath());
    const std::string all((std::istreambuf_iterator<char>(events)), {});
    size_t n = 0;
    // Counts the event's quoted name in the whole log. Exactly one is expected although the button
    // was pressed twice, so the press during the turn must log nothing.
    for (size_t at = all.find("\"watch_video_spin_reward\""); at != std::string::npos;
         at = all.find("\"watch_video_spin_reward\"", at + 1))
        ++n;
    EXPECT_EQ(n, 1u) << all;
}

TEST_F(MenuRewards, WithTheSoundOffTheWheelTurnsSilently) {
    OpenMenu();
    SpinScreen* spin = OpenWheel();
    App::UserData().Sound().Set(false);
    SetBalance(1000);
    Click(spin->_coinSpin->GetGameObject());
    Frames(10);
    EXPECT_FALSE(spin->spinAudioSource->IsPlaying());
    UntilStopped(spin);
    App::UserData().Sound().Set(true);
    SetBalance(1000);
    // The silent spin may have ended on a paying prize, whose open panel has to be claimed before
    // the next spin. The claim only adds to the 1000, so the price stays covered.
    if (spin->panelGift->ActiveSelf()) Click(spin->buttonGetGift->GetGameObject());
    Frames(120);  // the claim sound ends
    Click(spin->_coinSpin->GetGameObject());
    Frames(10);
    EXPECT_TRUE(spin->spinAudioSource->IsPlaying());
    EXPECT_GT(spin->spinAudioSource->pitch, 1.0f);
}

// ------------------------------------------------------------------ the online-time bonus

TEST(BonusCountdown, ReadsMinutesAndSeconds) {
    EXPECT_EQ(TimerScreen::Countdown(65), "01:05");
    EXPECT_EQ(TimerScreen::Countdown(299), "04:59");
    EXPECT_EQ(TimerScreen::Countdown(5), "00:05");
}

TEST_F(MenuRewards, TheBonusOpensOnlyOnceItsTimeHasPassedAndPaysWhatItShows) {
    // Written before the menu opens, because the timer takes its last claim time from the store.
    StoredEntry::WriteFloat(TimerScreen::kStoreKey, 0.0f);  // as the boot leaves it
    OpenMenu();
    TimerScreen* timer = screen->_timerScreen.Get();
    ASSERT_NE(timer, nullptr);
    EXPECT_EQ(timer->lastTimeGetReward, 0.0f);
    Frames(10);
    // Only the minutes are compared, as the seconds depend on how many frames have run. Anything
    // from 240 to 299 seconds left reads as "04:".
    EXPECT_EQ(timer->_timeText->GetText().substr(0, 3), "04:");
    EXPECT_TRUE(timer->IsCounting());
    Shot("bonus_counting");
    Click(screen->_OnlineBonusButton->GetGameObject());
    Frames(10);
    EXPECT_FALSE(screen->_panelOnlineBonus->ActiveSelf());

    // Half a second short: the message is shown, the button does not open yet.
    timer->lastTimeGetReward = TimerScreen::Now() - 299.5f;
    Frames(10);
    EXPECT_EQ(timer->_rewardText->GetText(), TimerScreen::kReadyText);
    EXPECT_EQ(timer->_timeText->GetText(), "");
    Shot("bonus_ready");
    Click(screen->_OnlineBonusButton->GetGameObject());
    EXPECT_FALSE(screen->_panelOnlineBonus->ActiveSelf());

    timer->lastTimeGetReward = TimerScreen::Now() - 300.0f;
    Frames(10);
    Click(screen->_OnlineBonusButton->GetGameObject());
    Frames(30);
    ASSERT_TRUE(screen->_panelOnlineBonus->ActiveSelf());
    EXPECT_TRUE(screen->_panelBg->ActiveSelf());
    auto* bonus = screen->_panelOnlineBonus->GetComponent<BonusOnlineScreen>();
    EXPECT_GE(bonus->coinGet, 500);
    EXPECT_LE(bonus->coinGet, 1999);
    EXPECT_EQ(bonus->_coinGet->GetText(), std::to_string(bonus->coinGet));
    Shot("bonus_panel");
    const int coins = App::UserData().Coins().Value();
    Click(bonus->_getCoinButton->GetGameObject());
    EXPECT_EQ(App::UserData().Coins().Value(), coins + bonus->coinGet);
    EXPECT_FALSE(screen->_panelOnlineBonus->ActiveSelf());
    EXPECT_FALSE(screen->_panelBg->ActiveSelf());
    // The claim stores its own time as the start of the next countdown. The tolerance covers the
    // little time that passes between the press and this check.
    EXPECT_NEAR(*StoredEntry::ReadFloat(TimerScreen::kStoreKey), TimerScreen::Now(), 0.1f);

    // The countdown starts again: a second claim within 300 s is not possible.
    Frames(10);
    EXPECT_TRUE(timer->IsCounting());
    Click(screen->_OnlineBonusButton->GetGameObject());
    EXPECT_FALSE(screen->_panelOnlineBonus->ActiveSelf());
}

TEST_F(MenuRewards, TheAdClaimPaysFourTimesTheAmount) {
    AddServiceObjects();
    OpenMenu();
    zv::SdkServices::Get().WaitIdle();
    TimerScreen* timer = screen->_timerScreen.Get();
    timer->lastTimeGetReward = TimerScreen::Now() - 301.0f;
    Frames(10);
    Click(screen->_OnlineBonusButton->GetGameObject());
    Frames(30);
    auto* bonus = screen->_panelOnlineBonus->GetComponent<BonusOnlineScreen>();
    // Kept from before the press, since the ad pays four times this amount in total, not on top of
    // it: 500 shown adds 2000.
    const int shown = bonus->coinGet;
    const int coins = App::UserData().Coins().Value();
    Click(bonus->_x4CoinButton->GetGameObject());
    SettleAds();
    EXPECT_EQ(App::UserData().Coins().Value(), coins + 4 * shown);
    EXPECT_FALSE(screen->_panelOnlineBonus->ActiveSelf());
    EXPECT_FALSE(timer->canGetReward());
}

TEST_F(MenuRewards, TheTestClockMovesTheBonusOnly) {
    TimerScreen::SetClockRate(60.0f);
    OpenMenu();
    TimerScreen* timer = screen->_timerScreen.Get();
    // Five seconds of real time are five minutes of the bonus's clock.
    Frames(5 * 60 + 10);
    EXPECT_TRUE(timer->canGetReward());
    Click(screen->_OnlineBonusButton->GetGameObject());
    Frames(10);
    EXPECT_TRUE(screen->_panelOnlineBonus->ActiveSelf());
}

}  // namespace
}  // namespace zorvane::test
