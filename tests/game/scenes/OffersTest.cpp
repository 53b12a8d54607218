// The offers of the game scene, built as the scene builds them: the trial offer (when it is
// offered, what it draws, what it lends and takes back), try-a-hero (when it opens, the hero
// it offers, the lend), the mystery boxes (the box in the level, the grades and their
// prizes, the upgrade), and the free-coins window.
#include <algorithm>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <set>
#include <tuple>

#include "engine/core/Random.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/resources/Resources.h"
#include "engine/sdk/AnalyticsService.h"
#include "engine/sdk/SdkServices.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "game/data/GameData.h"
#include "game/data/OfferCounters.h"
#include "game/data/StoredEntry.h"
#include "game/data/UserData.h"
#include "game/run/EndScreen.h"
#include "game/run/Game.h"
#include "game/scenes/RunRewardScreens.h"
#include "game/services/ServiceObjects.h"
#include "game/ui/DynamicText.h"
#include "game/ui/FreeCoinsWindow.h"
#include "game/ui/MysteryBox.h"
#include "game/ui/MysteryBoxScreen.h"
#include "game/ui/RewardScreen.h"
#include "game/ui/TryHeroButtonAnimation.h"
#include "game/ui/TryHeroPopUp.h"
#include "tests/game/scenes/SceneFixture.h"

namespace zorvane::test {
namespace {

using zv::GameObject;

// Builds single offers on canvases of their own instead of loading the whole game scene. What an
// offer remembers between runs lives in OfferCounters, GameData and the player's data, so a test
// plays a series of runs by setting those values and building the offer again. Ads brings in the
// simulated services, and Settle has to follow a click that starts an ad before its outcome is
// checked.
class OffersTest : public SceneTest {
  protected:
    // The player's data must be ready before a test body, or the constructor of a derived fixture,
    // changes what the player owns.
    OffersTest() {
        App::Init();
        Frames(1);
    }
    zv::Transform* NewCanvas() { return zv::UiFactory::CreateCanvas("GUI")->GetTransform(); }
    template <class F>
    auto Built(F&& build) {
        // The builder runs between BeginBuild and EndBuild, as one build. The screen is returned
        // before any frame has run, so callers let at least one pass before they read what its
        // start has done.
        engine->BeginBuild();
        auto* made = build(NewCanvas());
        engine->EndBuild();
        return made;
    }
    // A new game scene start with the trial offer on it.
    RewardScreen* TrialAtSceneStart() {
        // The screen's parent is the canvas made for it, so the whole canvas of the previous start
        // goes. The frame after it lets the removal take effect before the new offer is built.
        if (_trial) zv::Object::Destroy(_trial->GetGameObject()->GetTransform()->Parent()->GetGameObject());
        Frames(1);
        _trial = Built([](zv::Transform* c) { return BuildTrialOffer(c); });
        // The offer decides in this frame whether to draw, lend or take back, so the counters must
        // be set before this helper is called.
        Frames(1);
        return _trial;
    }
    bool PanelShown() const { return _trial && _trial->panelReward->ActiveSelf(); }
    // A scene start at the fifth run whose draw (from a seed tried in turn) offers `kind`.
    void OfferOf(RewardGame kind) {
        // The stored kind and the run count are reset for every seed, because the previous try has
        // stored its own draw, which would then be excluded. A kind this player cannot be offered,
        // such as a vehicle, uses up all 500 seeds and fails.
        for (int seed = 0; seed < 500; ++seed) {
            zv::Random::InitState(seed);
            OfferCounters::SetCurrentReward(RewardGame::None);
            GameData::totalDismountCurrent(5);
            TrialAtSceneStart();
            if (OfferCounters::CurrentReward() == kind) return;
        }
        // FAIL leaves this helper alone; the calling test goes on with whatever offer was drawn
        // last.
        FAIL() << "no seed draws kind " << static_cast<int>(kind);
    }
    // The simulated services, answering at once, with ads that do (or do not) pay.
    void Ads(bool paid = true) {
        // The settings are copied, changed and handed back as a whole, so everything else in them
        // stays as it was. The network and the mediation are switched together, so both agree on
        // whether an ad pays.
        zv::SdkSettings s = zv::SdkServices::Get().Settings();
        s.adNetwork.unitDefaults.paid = paid;
        s.mediation.fill = paid;
        zv::SdkServices::Get().SetSettings(s);
        // The service objects are added once per test; a later call, as in the failed-ad test,
        // changes the settings alone.
        if (!_services) AddServiceObjects();
        _services = true;
        Settle();
    }
    void Settle() {
        // Background work and frames take turns, since a result taken up in a frame can start
        // further work. That makes 100 frames in all, enough for timers of half a second to run
        // out as well.
        for (int i = 0; i < 20; ++i) {
            zv::SdkServices::Get().WaitIdle();
            Frames(5);
        }
    }
    std::string Events() {
        // Returns the whole log so far, earlier events included, so a test can ask whether an
        // event was written but not when.
        std::ifstream events(zv::SdkServices::Get().Analytics().LogPath());
        return std::string((std::istreambuf_iterator<char>(events)), {});
    }
    static bool Owned(const std::string& item) { return App::UserData().GetItemBuyStatus(item); }
    static void Own(const std::string& item, bool owned) { App::UserData().SetAndSaveItemBuyStatus(item, owned); }

    RewardScreen* _trial = nullptr;
    bool _services = false;
};

// ------------------------------------------------------------------ trial offers

TEST_F(OffersTest, TheOfferComesAtExactlyTheFifthRun) {
    // The fifth run comes last on purpose: its draw is stored, and the checks after the loop look
    // at that offer.
    for (const int runs : {0, 4, 6, 5}) {
        SCOPED_TRACE(runs);
        GameData::totalDismountCurrent(runs);
        TrialAtSceneStart();
        EXPECT_EQ(PanelShown(), runs == 5);
    }
    EXPECT_NE(OfferCounters::CurrentReward(), RewardGame::None);
    EXPECT_GT(OfferCounters::CountPlayReward(), 0);  // stored when drawn, before it is accepted
    Shot("trial_offer");
}

TEST_F(OffersTest, TheDrawNeverRepeatsTheStoredKind) {
    // With a filter that accepts every kind, the exclusion of the stored kind is the one thing
    // that limits the draw.
    const auto everything = [](RewardGame) { return true; };
    for (int stored = 0; stored <= 6; ++stored) {
        std::set<RewardGame> seen;
        for (int seed = 0; seed < 80; ++seed) {
            zv::Random::InitState(seed);
            seen.insert(RewardScreen::DrawKind(static_cast<RewardGame>(stored), everything));
        }
        EXPECT_EQ(seen.count(static_cast<RewardGame>(stored)), 0u) << stored;
        // Stored 0 is None and excludes none of the six kinds; a stored kind from 1 to 6 leaves
        // five. That exactly this many appear also shows that 80 seeds reach all of them.
        EXPECT_EQ(seen.size(), stored == 0 ? 6u : 5u) << stored;
    }
    // A kind with nothing to offer draws again, excluding itself; this player's catalogue
    // lends no vehicle or character, so those kinds never come.
    std::set<RewardGame> offered;
    for (int seed = 0; seed < 80; ++seed) {
        zv::Random::InitState(seed);
        // With None stored, the draw starts with all the kinds open, so a kind that is missing
        // from the result was refused for having nothing to offer.
        OfferCounters::SetCurrentReward(RewardGame::None);
        GameData::totalDismountCurrent(5);
        TrialAtSceneStart();
        offered.insert(OfferCounters::CurrentReward());
    }
    EXPECT_EQ(offered, (std::set<RewardGame>{RewardGame::MultiCoin, RewardGame::PlusCoin,
                                              RewardGame::BreakBoneCoin, RewardGame::FreeProp}));
}

TEST_F(OffersTest, EachKindDrawsItsAmountAndRuns) {
    std::set<int> multipliers;
    // The bounds start reversed, so the first amount replaces both. Had no seed drawn this kind,
    // the last check would fail, because 0 minus 2 to the power of 30 is far below 2000.
    int lowest = 1 << 30, highest = 0;
    for (int seed = 0; seed < 200; ++seed) {
        zv::Random::InitState(seed);
        OfferCounters::SetCurrentReward(RewardGame::None);
        GameData::totalDismountCurrent(5);
        TrialAtSceneStart();
        switch (OfferCounters::CurrentReward()) {
            case RewardGame::MultiCoin:
                // The multiplier is random, so it is collected here, and the set after the loop
                // shows that 2, 3 and 4 all occur and nothing else does.
                multipliers.insert(OfferCounters::hsCoin());
                EXPECT_EQ(OfferCounters::CountPlayReward(), 2);
                EXPECT_EQ(_trial->labelText->GetText(), "x" + std::to_string(OfferCounters::hsCoin()));
                break;
            case RewardGame::PlusCoin:
                lowest = std::min(lowest, OfferCounters::plusCoin());
                highest = std::max(highest, OfferCounters::plusCoin());
                EXPECT_EQ(OfferCounters::CountPlayReward(), 2);
                break;
            case RewardGame::BreakBoneCoin:
                EXPECT_EQ(OfferCounters::hsBreakBone(), 10);
                EXPECT_EQ(OfferCounters::CountPlayReward(), 1);
                break;
            case RewardGame::FreeProp:
                EXPECT_EQ(OfferCounters::CountPlayReward(), 1);
                EXPECT_FALSE(_trial->iconReward->GetGameObject()->ActiveSelf());
                break;
            default:
                // The vehicle and character kinds end up here, since this player's catalogue has
                // none to lend.
                ADD_FAILURE() << "kind " << static_cast<int>(OfferCounters::CurrentReward());
        }
    }
    EXPECT_EQ(multipliers, (std::set<int>{2, 3, 4}));
    EXPECT_GE(lowest, 500);
    EXPECT_LE(highest, 4999);
    // The limits alone would also accept a constant amount; a spread above 2000 shows that the
    // draw varies over the range.
    EXPECT_GT(highest - lowest, 2000);
}

TEST_F(OffersTest, ATrialLendsTheDearestItemNotOwnedOfItsList) {
    const std::vector<std::string> names = {"A", "B", "C", "D", "E"};
    const std::vector<int> prices = {-5, 300, 900, 900, 5000};
    // All five start as not owned; the steps below then take the dearest candidate away one at a
    // time.
    for (const std::string& n : names) Own(n, false);
    // The 4 limits the search to the first four names, so E is left out in spite of its price of
    // 5000. C and D both cost 900, and the earlier one wins.
    EXPECT_EQ(RewardScreen::DearestNotOwned(names, prices, 4), "C");  // of equal prices the earlier
    Own("C", true);
    EXPECT_EQ(RewardScreen::DearestNotOwned(names, prices, 4), "D");
    Own("D", true);
    EXPECT_EQ(RewardScreen::DearestNotOwned(names, prices, 4), "B");
    Own("B", true);
    // What remains is A at -5, and an item without a price above 0 is not lent, so the result is
    // the empty name.
    EXPECT_EQ(RewardScreen::DearestNotOwned(names, prices, 4), "");  // A is free, E left out
    // The game's catalogue: every vehicle and character but "Fated Plane" and "HouseLander"
    // is owned and priced below 1, and those two are never lent.
    for (const std::string& v : App::VehicleNames()) Own(v, false);
    // Even with nothing owned, the catalogue's prices leave no vehicle or character to lend.
    for (const std::string& d : App::DollNames()) Own(d, false);
    EXPECT_EQ(RewardScreen::TrialVehicle(), "");
    EXPECT_EQ(RewardScreen::TrialDoll(), "");
    EXPECT_EQ(RewardScreen::Question(RewardGame::TrialVehicle, "Jeep", 0),
              "Watch AD to try <color=orange>Jeep</color> for the next 2 dismounts ?");
}

TEST_F(OffersTest, AnAllPropsTrialIsNotOfferedWhenEveryPropIsOwned) {
    // An all-props trial needs at least one prop that is not owned yet; here there is none, so the
    // draw must settle on another kind.
    for (const std::string& prop : App::PropNames()) Own(prop, true);
    for (int seed = 0; seed < 80; ++seed) {
        zv::Random::InitState(seed);
        OfferCounters::SetCurrentReward(RewardGame::None);
        GameData::totalDismountCurrent(5);
        TrialAtSceneStart();
        EXPECT_NE(OfferCounters::CurrentReward(), RewardGame::FreeProp);
    }
}

TEST_F(OffersTest, DecliningEndsTheOfferAndItsCount) {
    GameData::totalDismountCurrent(5);
    TrialAtSceneStart();
    ASSERT_TRUE(PanelShown());
    Click(_trial->noThanksButton->GetGameObject());
    EXPECT_FALSE(PanelShown());
    // Declining clears the kind, its remaining runs and the run counter together. A kind left in
    // place would be taken up by the next scene start, and a counter left at 5 would bring the
    // offer straight back.
    EXPECT_EQ(OfferCounters::CurrentReward(), RewardGame::None);
    EXPECT_EQ(OfferCounters::CountPlayReward(), 0);
    EXPECT_EQ(GameData::totalDismountCurrent(), 0);
}

TEST_F(OffersTest, ACoinTrialRunsItsRunsAndThenAddsNothing) {
    Ads();
    struct Case {
        RewardGame kind;
        const char* line;
        // Worked from the base of 30: the x3 trial gives 30 * 3 * 2 = 180, and the +700 trial
        // gives (30 + 700) * 2 = 1460. Once the trial is over, 30 * 2 = 60 remains.
        int coins;
        int after;
    };
    // The end screen's coins of a score of 1000 on a built-in level: 30, changed by the trial,
    // then doubled.
    const Case cases[] = {{RewardGame::MultiCoin, "Get x3 Coins on Dismount done 2 Dismounts left", 180, 60},
                          {RewardGame::PlusCoin, "Get +700 Coins on Dismount done 2 Dismounts left", 1460, 60}};
    // Reads the counters at the moment of the call, so the same lambda gives the coins during the
    // trial and after it.
    const auto endScreenCoins = [] {
        return EndScreen::RunCoins(1000, false, GameMode::Normal, OfferCounters::CurrentReward(),
                                   OfferCounters::hsCoin(), OfferCounters::plusCoin());
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.kind));
        // The offer as drawn, accepted with a completed ad.
        OfferOf(c.kind);
        // The drawn amounts are random, so they are replaced by fixed ones. This comes before the
        // click, because the label text is made from them when the offer is accepted.
        OfferCounters::SetHsCoin(3);
        OfferCounters::SetPlusCoin(700);
        Click(_trial->getReward->GetGameObject());
        Settle();
        EXPECT_FALSE(PanelShown());
        EXPECT_EQ(GameData::totalDismountCurrent(), 0);
        EXPECT_EQ(_trial->labelReward->GetText(), c.line);
        EXPECT_EQ(endScreenCoins(), c.coins);
        // The event's name ends in the number of the kind, so the two cases look for different
        // events in the same log.
        EXPECT_NE(Events().find("\"Reward_event_" + std::to_string(static_cast<int>(c.kind)) + "\""),
                  std::string::npos);
        // Its runs used up (the run counts them), the next scene start takes it back.
        OfferCounters::SetCountPlayReward(0);
        // The kind is still stored but has no runs left, and that is how a scene start recognises
        // a trial to end.
        TrialAtSceneStart();
        EXPECT_EQ(_trial->labelReward->GetText(), "");
        EXPECT_EQ(endScreenCoins(), c.after);
    }
}

TEST_F(OffersTest, ABoneBreakTrialAlwaysMultipliesByTen) {
    // The second round shows that the multiplier is set to 10 again by a new trial and does not
    // stay at the 1 the first one left behind.
    for (int round = 0; round < 2; ++round) {
        OfferOf(RewardGame::BreakBoneCoin);
        EXPECT_EQ(OfferCounters::hsBreakBone(), 10);
        // Ended: the multiplier falls to 1 until the next bone-break trial.
        OfferCounters::SetCountPlayReward(0);
        // Keeps this start from drawing a new offer, which could set the multiplier again.
        GameData::totalDismountCurrent(0);
        TrialAtSceneStart();
        EXPECT_EQ(OfferCounters::hsBreakBone(), 1);
    }
}

TEST_F(OffersTest, ATrialTakesBackOnlyWhatItLent) {
    Ads();
    const auto& props = App::PropNames();
    // The test uses the props at index 1, 2 and 3, so four names are the least it can work with.
    ASSERT_GE(props.size(), 4u);
    // The player owns one prop before the all-props trial.
    const std::string ownedBefore = props[1], lent = props[2], boughtLater = props[3];
    // The props have to be free before the offer is drawn, since with all of them owned this kind
    // would not come up.
    for (const std::string& p : props) Own(p, false);
    Own(ownedBefore, true);
    OfferOf(RewardGame::FreeProp);
    Click(_trial->getReward->GetGameObject());
    Settle();
    for (const std::string& p : props) EXPECT_TRUE(Owned(p)) << p;
    EXPECT_EQ(_trial->labelReward->GetText(), "Free All Props 1 Dismounts left");
    // A scene start while it runs: still lent, nothing lent twice.
    TrialAtSceneStart();
    for (const std::string& p : props) EXPECT_TRUE(Owned(p)) << p;

    // The run used its one run: the next start takes back what it lent, not what was owned.
    OfferCounters::SetCountPlayReward(0);
    TrialAtSceneStart();
    // Shows that the trial keeps a record of what it lent: taking back the whole list would lock
    // this prop too.
    EXPECT_TRUE(Owned(ownedBefore));
    EXPECT_FALSE(Owned(lent));
    EXPECT_FALSE(Owned(boughtLater));
    // The player buys a prop afterwards: later scene starts (the ended trial still stored)
    // never lock it again.
    Own(boughtLater, true);
    // Two starts in a row, because the ended trial is still stored and must not take anything back
    // at either of them.
    TrialAtSceneStart();
    TrialAtSceneStart();
    EXPECT_TRUE(Owned(boughtLater));
    EXPECT_TRUE(Owned(ownedBefore));
}

TEST_F(OffersTest, AVehicleTrialLendsForTwoRunsAndTakesItBack) {
    Ads();
    // The third name from the end, so the list must hold at least three vehicles.
    const std::string vehicle = App::VehicleNames()[App::VehicleNames().size() - 3];
    Own(vehicle, false);
    // The draw cannot give this kind with the present catalogue, so the state of an accepted trial
    // is written by hand: the kind, the vehicle's name and two runs.
    OfferCounters::SetCurrentReward(RewardGame::TrialVehicle);
    OfferCounters::SetVehicleNameReward(vehicle);
    OfferCounters::SetCountPlayReward(2);
    // With the counter at 0 this start makes no new offer and deals with the stored trial alone.
    GameData::totalDismountCurrent(0);
    TrialAtSceneStart();
    // Here the loan is made by the scene start itself, without a click or an ad, from the stored
    // state.
    EXPECT_TRUE(Owned(vehicle));
    EXPECT_EQ(_trial->labelReward->GetText(), "Free Trial: " + vehicle + " 2 Dismounts left");
    OfferCounters::SetCountPlayReward(0);
    TrialAtSceneStart();
    EXPECT_FALSE(Owned(vehicle));
    // Bought with coins later: the stored, ended trial leaves it alone.
    Own(vehicle, true);
    TrialAtSceneStart();
    EXPECT_TRUE(Owned(vehicle));
}

TEST_F(OffersTest, AFailedAdCancelsTheOfferButLeavesThePanel) {
    Ads(false);
    GameData::totalDismountCurrent(5);
    TrialAtSceneStart();
    Click(_trial->getReward->GetGameObject());
    Settle();
    // The panel stays open although the offer behind it is already cleared, so the button can
    // still be clicked and must then find nothing to apply.
    EXPECT_TRUE(PanelShown());
    EXPECT_EQ(OfferCounters::CurrentReward(), RewardGame::None);
    EXPECT_EQ(OfferCounters::CountPlayReward(), 0);
    EXPECT_EQ(GameData::totalDismountCurrent(), 0);
    // A later completed ad applies nothing and closes it.
    Ads(true);
    // The ad completes this time, but the kind was reset to None by the failure, so no trial line
    // appears.
    Click(_trial->getReward->GetGameObject());
    Settle();
    EXPECT_FALSE(PanelShown());
    EXPECT_EQ(_trial->labelReward->GetText(), "");
}

TEST_F(OffersTest, InTheEditorTheTrialLineIsOnlyEmptied) {
    // The mode is a static value that outlives the offer, so the last line puts it back to Normal.
    GameData::mode = GameMode::Editor;
    GameData::totalDismountCurrent(5);
    TrialAtSceneStart();
    // Fails when the panel is shown and runs are counted at the same time; one of the two alone is
    // accepted.
    EXPECT_FALSE(PanelShown() && OfferCounters::CountPlayReward() > 0);
    EXPECT_EQ(OfferCounters::CurrentReward(), RewardGame::None);
    EXPECT_EQ(_trial->labelReward->GetText(), "");
    GameData::mode = GameMode::Normal;
}

// ------------------------------------------------------------------ try-a-hero

class TryHeroTest : public OffersTest {
  protected:
    // A scene start with the try-hero button and pop-up, the run's calls recorded.
    TryHeroPopUp* PopUpAtSceneStart() {
        // The build is bracketed here and not through Built, because the two hooks must be in
        // place before EndBuild. With every hero owned, the pop-up calls the hiding hook without
        // any click.
        engine->BeginBuild();
        TryHero made = BuildTryHero(NewCanvas());
        // `made` is captured by value, since the local variable is gone when the hook is called;
        // the copy still points at the same pop-up and button. `hides` counts the calls over all
        // the pop-ups of a test.
        made.popUp->hideTryHeroButtonAndPopUp = [this, made] {
            ++hides;
            made.popUp->TurnOffTryHeroPopUp();
            made.button->GetGameObject()->SetActive(false);
        };
        // Records the name in place of a real change of character, so no doll is needed in the
        // scene.
        made.popUp->changeDoll = [this](const std::string& hero) { changedTo = hero; };
        engine->EndBuild();
        button = made.button;
        Frames(2);
        return made.popUp;
    }
    bool Open(TryHeroPopUp* p) const { return p->GetGameObject()->ActiveSelf(); }
    zv::Button* button = nullptr;
    int hides = 0;
    std::string changedTo;
};

TEST_F(TryHeroTest, ItOpensFromTheFourthRunUnlessATrialIsDue) {
    // Spoodie is the one hero left to offer, so the name checked below does not depend on the
    // random draw.
    Own("Spoodie", false);
    struct Case {
        std::optional<int> counter;
        int runsSinceTrial;
        bool open;
        int counterAfter;
    };
    // A missing counter reads as 0, and 3 is still too low. From 4 on the pop-up opens and leaves
    // the counter as it is. The last case has a trial due at the fifth run: the pop-up stays
    // closed, and its counter goes back to 0.
    const Case cases[] = {{std::nullopt, 0, false, 0}, {3, 0, false, 3}, {4, 0, true, 4},
                          {7, 0, true, 7},             {4, 5, false, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.counter.value_or(-1));
        // The missing key stands for a player who has no counter yet, which is a different start
        // from a stored 0.
        if (c.counter)
            TryHeroPopUp::CurrentTryHeroReward(*c.counter);
        else
            zv::PlayerPrefs::DeleteKey(TryHeroPopUp::kCounterKey);
        GameData::totalDismountCurrent(c.runsSinceTrial);
        TryHeroPopUp* p = PopUpAtSceneStart();
        EXPECT_EQ(Open(p), c.open);
        EXPECT_EQ(TryHeroPopUp::CurrentTryHeroReward(), c.counterAfter);
        EXPECT_EQ(p->OfferedHero(), "Spoodie");
        EXPECT_EQ(p->_heroVoiceLine->GetText(), "I am Spoodie");
    }
}

TEST_F(TryHeroTest, ClosingAtFourStartsTheCountAgainAndThePulseResumes) {
    Own("Grey Noir", false);
    // The two values part ways on closing: 4 is reset to 0, while 5 is kept.
    for (const int counter : {4, 5}) {
        TryHeroPopUp::CurrentTryHeroReward(counter);
        TryHeroPopUp* p = PopUpAtSceneStart();
        ASSERT_TRUE(Open(p));
        // Lets the pop-up finish opening before its close button is clicked.
        Frames(20);
        if (counter == 4) Shot("try_hero");
        Click(p->_closeButton->GetGameObject());
        Frames(20);
        EXPECT_FALSE(Open(p));
        EXPECT_EQ(TryHeroPopUp::CurrentTryHeroReward(), counter == 4 ? 0 : 5);
        EXPECT_TRUE(p->_tryHeroButton->IsScaling());
    }
}

TEST_F(TryHeroTest, TheHeroOfferedIsOneThePlayerDoesNotOwn) {
    // Two heroes are free, so the set after the loop shows that both get offered and that no owned
    // one does.
    Own("Steel Men", false);
    Own("Supre Men", false);
    std::set<std::string> offered;
    for (int seed = 0; seed < 30; ++seed) {
        zv::Random::InitState(seed);
        offered.insert(PopUpAtSceneStart()->OfferedHero());
    }
    EXPECT_EQ(offered, (std::set<std::string>{"Steel Men", "Supre Men"}));
}

TEST_F(TryHeroTest, WithEveryHeroOwnedTheButtonAndPopUpStayHidden) {
    // A count of 9 would open the pop-up, so what keeps it closed here is that no hero is left to
    // offer.
    TryHeroPopUp::CurrentTryHeroReward(9);
    TryHeroPopUp* p = PopUpAtSceneStart();
    EXPECT_TRUE(p->BuyAllHeroes);
    EXPECT_EQ(hides, 1);
    EXPECT_FALSE(Open(p));
    EXPECT_FALSE(button->GetGameObject()->ActiveSelf());
}

TEST_F(TryHeroTest, ACompletedAdLendsTheHeroForTheRun) {
    Ads();
    Own("Mecha Knight", false);
    TryHeroPopUp::CurrentTryHeroReward(4);
    TryHeroPopUp* p = PopUpAtSceneStart();
    ASSERT_TRUE(Open(p));
    // The pop-up needs to have opened fully before the watch button is clicked.
    Frames(20);
    Click(p->_watchButton->GetGameObject());
    Settle();
    EXPECT_TRUE(Owned("Mecha Knight"));
    // The name of the lent hero is kept, since LockTriedHero takes no argument and has to find out
    // from it which hero to lock again.
    EXPECT_EQ(TryHeroPopUp::CurrentTryingHero(), "Mecha Knight");
    EXPECT_EQ(changedTo, "Mecha Knight");
    EXPECT_EQ(hides, 1);
    EXPECT_FALSE(Open(p));
    // A completed ad starts the count towards the next pop-up from zero.
    EXPECT_EQ(TryHeroPopUp::CurrentTryHeroReward(), 0);
    EXPECT_NE(Events().find("\"Watch_Video_Try_Hero\""), std::string::npos);
    // Taken back.
    p->LockTriedHero();
    EXPECT_FALSE(Owned("Mecha Knight"));
    EXPECT_EQ(TryHeroPopUp::CurrentTryingHero(), "");
}

TEST_F(TryHeroTest, AFailedAdLeavesThePopUpOpen) {
    Ads(false);
    Own("Spoodie", false);
    TryHeroPopUp::CurrentTryHeroReward(4);
    TryHeroPopUp* p = PopUpAtSceneStart();
    Frames(20);
    Click(p->_watchButton->GetGameObject());
    Settle();
    EXPECT_TRUE(Open(p));
    EXPECT_FALSE(Owned("Spoodie"));
    // The failed ad resets the counter as well, although the pop-up stays open and no hero is
    // lent.
    EXPECT_EQ(TryHeroPopUp::CurrentTryHeroReward(), 0);
    EXPECT_EQ(changedTo, "");
}

// ------------------------------------------------------------------ mystery boxes

class MysteryBoxTest : public OffersTest {
  protected:
    // Short lists keep the draws easy to foresee, and everything in them starts as owned. A test
    // then frees just the item it wants to be won. The base constructor has already prepared the
    // player's data that Own writes to.
    MysteryBoxTest() {
        GameData::listNameDoll = {"Simple", "Red Man", "Monkey Guy"};
        GameData::listNameVehicle = {"Bike", "Jeep", "Truck"};
        GameData::listNameProp = {"Ball", "3 TNT", "Arrow Turret"};
        for (const auto* list : {&GameData::listNameDoll, &GameData::listNameVehicle, &GameData::listNameProp})
            for (const std::string& item : *list) Own(item, true);
    }
    // A screen gives one series of picks, so tests open a new one for each round. What the player
    // owns must be set before the call, because the screen notes at its start which kinds are
    // complete. The hook is set before the screen is activated, and the 40 frames let it finish
    // appearing.
    MysteryBoxScreen* OpenScreen() {
        if (screen) zv::Object::Destroy(screen->GetGameObject());
        screen = Built([](zv::Transform* c) { return BuildMysteryBoxScreen(c); });
        screen->showEndScreen = [this] { ++endScreens; };
        screen->GetGameObject()->SetActive(true);
        Frames(40);
        return screen;
    }
    // Seeds of the shared generator whose next pick draws `a` in the given range.
    static int SeedFor(int lo, int hi, int from = 0) {
        for (int seed = from;; ++seed) {
            zv::Rng rng(seed);
            const int a = rng.Range(1, 100);
            if (a >= lo && a <= hi) return seed;
        }
    }
    void Pick(int index, int seed) {
        // Seeded directly before the pick, so the first number drawn is the one SeedFor looked at.
        // A frame or another draw in between could use that number up.
        zv::Random::InitState(seed);
        screen->BoxOnClick(index);
        Frames(2);
    }
    bool Shown(const zv::Ref<GameObject>& go) const { return go->ActiveSelf(); }
    MysteryBoxScreen* screen = nullptr;
    int endScreens = 0;
};

TEST_F(MysteryBoxTest, ARareBoxAlwaysGivesFiveHundredToNineteenNinetyNineCoins) {
    // Forty seeds cover both ends of the draw; with every item owned, the balance must grow by
    // exactly the coins the screen reports.
    for (int seed = 0; seed < 40; ++seed) {
        OpenScreen();
        EXPECT_EQ(screen->GradeOf(1), MysteryBoxScreen::Grade::Rare);
        const int before = App::UserData().Coins().Value();
        Pick(1, seed);
        EXPECT_GE(screen->LastCoins(), 500);
        EXPECT_LE(screen->LastCoins(), 1999);
        EXPECT_EQ(App::UserData().Coins().Value(), before + screen->LastCoins());
        EXPECT_TRUE(Shown(screen->OpenedBox[1]));
        EXPECT_EQ(screen->NoButtonText->GetText(), "Return");
        // After a pick the other boxes are closed to the player, so one screen cannot be picked
        // from twice without the upgrade.
        EXPECT_FALSE(screen->Box[0]->GetComponent<zv::Button>()->interactable);
    }
    Shot("mystery_box_opened");
}

TEST_F(MysteryBoxTest, AnEpicBoxGivesAnItemOnlyFromNinetySixAndNeverOneOwned) {
    Ads();
    Own("Red Man", false);  // one character left to win
    // A draw from 1 to 95 must give coins and one from 96 to 99 an item; the third value tells
    // which of the two to expect.
    for (const auto& [lo, hi, item] : {std::tuple{1, 95, false}, std::tuple{96, 99, true}}) {
        for (int round = 0; round < 3; ++round) {
            // Each round starts the epic count from zero, so the upgrade gives epic boxes and does
            // not build up to a legendary one.
            StoredEntry::WriteInt(MysteryBoxScreen::kEpicKey, 0);
            OpenScreen();
            // The first pick, of a rare box, comes before the upgrade button is used; the ad then
            // turns the boxes epic for a second pick.
            Pick(0, 5 + round);
            Click(screen->UpRateButton->GetGameObject());
            Settle();
            EXPECT_EQ(screen->GradeOf(2), MysteryBoxScreen::Grade::Epic);
            // The search starts at seed 0, 50 and 100, so the rounds are not bound to one and the
            // same seed.
            Pick(2, SeedFor(lo, hi, round * 50));
            if (item) {
                EXPECT_EQ(screen->LastItem(), "Red Man");
                EXPECT_TRUE(Owned("Red Man"));
                // Taken away again, or the next round would have nothing left to win and would
                // give coins.
                Own("Red Man", false);
            } else {
                EXPECT_GE(screen->LastCoins(), 500);
                EXPECT_LE(screen->LastCoins(), 2999);
            }
        }
    }
    // With everything owned an epic item pick gives coins.
    Own("Red Man", true);
    // Opened again after the last item was handed back, so the screen starts with every kind
    // complete, and even a draw of 96 or more gives coins.
    OpenScreen();
    Pick(0, 1);
    Click(screen->UpRateButton->GetGameObject());
    Settle();
    Pick(1, SeedFor(96, 99));
    EXPECT_EQ(screen->LastItem(), "");
    EXPECT_GE(screen->LastCoins(), 500);
    EXPECT_LE(screen->LastCoins(), 2999);
}

TEST_F(MysteryBoxTest, ItemKindsAreDrawnAmongTheKindsNotAllOwned) {
    std::map<int, int> kinds;
    for (int seed = 0; seed < 400; ++seed) {
        zv::Random::InitState(seed);
        // A flag of true marks a kind as complete and leaves it out; here that is the third one,
        // for props.
        ++kinds[MysteryBoxScreen::DrawKind(false, false, true)];
    }
    EXPECT_EQ(kinds.count(MysteryBoxScreen::Prop), 0u);
    // 400 even draws between two kinds give 200 each with a standard deviation of 10, so 40 either
    // way is a wide margin.
    EXPECT_NEAR(kinds[MysteryBoxScreen::Character], 200, 40);
    EXPECT_NEAR(kinds[MysteryBoxScreen::Vehicle], 200, 40);
    // With all three kinds complete, coins are the one result left.
    EXPECT_EQ(MysteryBoxScreen::DrawKind(true, true, true), MysteryBoxScreen::Coins);
}

TEST_F(MysteryBoxTest, ThePropListsLastEntryCanBeWonTheOthersListsNot) {
    OpenScreen();
    Own("Arrow Turret", false);  // the last prop
    Own("Monkey Guy", false);    // the last character
    Own("Truck", false);         // the last vehicle
    // The search for a prop reaches the end of its list, while the searches for characters and
    // vehicles stop one entry earlier, so their last names count as nothing to win even when they
    // are not owned.
    EXPECT_TRUE(screen->EarnProp(0));
    EXPECT_EQ(screen->LastItem(), "Arrow Turret");
    EXPECT_FALSE(screen->EarnDoll(0));
    EXPECT_FALSE(screen->EarnVehicle(0));
    EXPECT_FALSE(Owned("Monkey Guy"));
}

TEST_F(MysteryBoxTest, AnItemPickWithNothingLeftToWinGivesCoins) {
    Ads();
    // The flags are set when the screen starts: not every character is owned then...
    Own("Simple", false);
    // Five epic picks are already counted, so the next upgrade gives legendary boxes.
    StoredEntry::WriteInt(MysteryBoxScreen::kEpicKey, 5);
    OpenScreen();
    // The flag is out of date from the next purchase on, and that is the point of the test: the
    // draw still believes a character can be won. Vehicles and props are complete, so characters
    // are the one kind left to draw.
    EXPECT_FALSE(App::UserData().BoughtAllDoll);
    // ...and the last one is bought before the legendary pick, which then draws a character.
    Own("Simple", true);
    Pick(0, 3);
    EXPECT_TRUE(Shown(screen->WatchAdToGetLegendaryBoxTxt));
    Click(screen->UpRateButton->GetGameObject());
    Settle();
    EXPECT_EQ(screen->GradeOf(0), MysteryBoxScreen::Grade::Legendary);
    EXPECT_TRUE(Shown(screen->TextLegendarayHolder));
    Shot("mystery_box_legendary");
    // Starts after the ads have finished, so the line found in it comes from the pick below.
    zv::test::LogCapture log;
    screen->BoxOnClick(1);
    // The search finds no character and the pick turns into coins from the legendary range, so the
    // player does not leave empty-handed.
    EXPECT_EQ(screen->LastItem(), "");
    EXPECT_GE(screen->LastCoins(), 10000);
    EXPECT_LE(screen->LastCoins(), 49999);
    EXPECT_TRUE(log.Contains("No item of this kind is left to win"));
}

TEST_F(MysteryBoxTest, EpicPicksCountToFiveAndALegendaryPickStartsAgain) {
    Ads();
    StoredEntry::WriteInt(MysteryBoxScreen::kEpicKey, 0);
    // Picks 1 to 5 are epic and store 1 to 5. Pick 6 finds a 5 in the store, is legendary and sets
    // the count back to 0.
    for (int pick = 1; pick <= 6; ++pick) {
        SCOPED_TRACE(pick);
        OpenScreen();
        if (pick == 1) {
            EXPECT_EQ(screen->TextDemo->GetText(), "5 Epic Box");
        }
        Pick(0, pick);
        // Read after the rare pick and before the upgraded one, because the upgraded pick changes
        // the count. It is true in the sixth round alone.
        const bool legendaryNext = StoredEntry::ReadInt(MysteryBoxScreen::kEpicKey).value_or(0) == 5;
        EXPECT_EQ(Shown(screen->WatchAdToGetLegendaryBoxTxt), legendaryNext);
        EXPECT_EQ(Shown(screen->TextHolder), !legendaryNext);
        Click(screen->UpRateButton->GetGameObject());
        Settle();
        Pick(1, pick);
        // There is one upgrade per screen: after the second pick the button is gone.
        EXPECT_FALSE(screen->UpRateButton->GetGameObject()->ActiveSelf());
        const int stored = StoredEntry::ReadInt(MysteryBoxScreen::kEpicKey).value_or(-1);
        // The -1 for a missing entry cannot be taken for a stored 0 after the legendary pick.
        EXPECT_EQ(stored, legendaryNext ? 0 : std::min(pick, 5));
    }
    OpenScreen();
    // The count is back at zero, so the full five epic boxes are announced again, as in the first
    // round.
    EXPECT_EQ(screen->TextDemo->GetText(), "5 Epic Box");
    // Back: the end screen, and the boxes go.
    Click(screen->BackButton->GetGameObject());
    // This click comes before any box was opened and must have no effect; the same click after a
    // pick leads on.
    EXPECT_EQ(endScreens, 0);  // not shown before a pick
    Pick(0, 1);
    Click(screen->BackButton->GetGameObject());
    EXPECT_EQ(endScreens, 1);
    EXPECT_FALSE(screen->GetGameObject()->ActiveSelf());
}

TEST_F(MysteryBoxTest, TheBoxInTheLevelMarksTheRunOnceAndHides) {
    // A bare run controller stands for the run the box tells.
    Game* game = GameObject::Create("Game")->AddComponent<Game>();
    GameObject* box = zv::Resources::Instantiate("LevelItems/MysteryBox");
    ASSERT_NE(box, nullptr);
    auto* mystery = box->GetComponent<MysteryBox>();
    ASSERT_NE(mystery, nullptr);
    ASSERT_TRUE(mystery->BoxHolder);
    GameObject* body = GameObject::Create("spine1");
    // The falling body stands for a part of the player: it carries the "Player" tag, and its
    // collider and rigidbody let the physics report that it touches the box.
    body->SetTag("Player");
    // Starts three units up, so it falls onto the box and does not begin inside it.
    body->GetTransform()->SetPosition({0, 3, 0});
    body->AddComponent<zv::SphereCollider>()->SetRadius(0.3f);
    body->AddComponent<zv::Rigidbody>();
    // Stops at the first frame in which the run is marked. 120 frames are the limit, so a box that
    // never reacts fails the check below and does not hang the test.
    for (int i = 0; i < 120 && !game->HaveMysteryBox(); ++i) Frames(1);
    EXPECT_TRUE(game->HaveMysteryBox());
    EXPECT_TRUE(mystery->IsCollected());
    EXPECT_FALSE(mystery->BoxHolder->ActiveSelf());
}

// ------------------------------------------------------------------ free coins

TEST_F(OffersTest, TheFreeCoinsWindowPaysItsAmountOnceForAnAd) {
    // Both pairs fit 250 plus 10 per goal index: 250 + 12 * 10 = 370. The loop leaves the index at
    // 12, so the rest of the test expects 370.
    for (const auto& [goal, coins] : {std::pair{0, 250}, std::pair{12, 370}}) {
        App::UserData().GoalIndex().Set(goal);
        EXPECT_EQ(FreeCoinsWindow::Amount(), coins);
    }
    Ads();
    FreeCoinsWindow* window = Built([](zv::Transform* c) { return BuildFreeCoinsWindow(c); });
    Frames(1);
    int successes = 0;
    // The two callbacks add different amounts, so the final count tells them apart: 1 means the
    // first ran once, while 101 would mean that the second was accepted too.
    window->Show([&successes] { ++successes; });
    EXPECT_TRUE(window->IsVisible());
    window->Hide();  // while it grows: ignored
    EXPECT_TRUE(window->IsVisible());
    window->Show([&successes] { successes += 100; });  // while visible: ignored
    Frames(30);
    // The shown number has reached its end value after the 30 frames.
    EXPECT_EQ(window->_coinsText->CurrentValue(), 370);
    Shot("free_coins");
    const int before = App::UserData().Coins().Value();
    Click(window->_watchButton->GetGameObject());
    Settle();  // the ad, half a second, the coins
    // The button is switched off once the ad is done, so a second click cannot earn the amount
    // again.
    EXPECT_FALSE(window->_watchButton->interactable);
    EXPECT_EQ(App::UserData().Coins().Value(), before + 370);
    EXPECT_NE(Events().find("\"watch_video_getcoin_reward\""), std::string::npos);
    // Long enough for the window to close by itself; the balance is then compared once more to
    // rule out a second payment.
    Frames(180);
    EXPECT_FALSE(window->IsVisible());
    EXPECT_FALSE(window->GetGameObject()->ActiveSelf());
    EXPECT_EQ(successes, 1);
    EXPECT_EQ(App::UserData().Coins().Value(), before + 370);
}

TEST_F(OffersTest, CoinsOwedByTheFreeCoinsWindowArePaidWhenTheSceneGoes) {
    Ads();
    App::UserData().GoalIndex().Set(0);
    FreeCoinsWindow* window = Built([](zv::Transform* c) { return BuildFreeCoinsWindow(c); });
    Frames(1);
    // A null callback is allowed, and here the payment alone matters.
    window->Show(nullptr);
    Frames(30);
    const int before = App::UserData().Coins().Value();
    window->WatchClick();
    // The ad completes; the scene is left before the half second is up.
    for (int i = 0; i < 10 && window->_watchButton->interactable; ++i) {
        zv::SdkServices::Get().WaitIdle();
        Frames(1);
    }
    // If the ad had not completed, no coins would be owed and the last check would prove nothing,
    // so the test stops here.
    ASSERT_FALSE(window->_watchButton->interactable);
    // Loading another scene removes the window, and the payment has to be made up during that.
    // From here on `window` must not be used.
    engine->LoadSceneNow("Menu");
    Frames(2);
    EXPECT_EQ(App::UserData().Coins().Value(), before + 250);
}

}  // namespace
}  // namespace zorvane::test
