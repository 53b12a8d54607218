/*
 * Checks the consent flow at start-up, what it tells the bridge and attribution, and the loader
 * that brings in the next scene. A second launch is played by replacing the engine and installing
 * the services again over the same data folder, so only stored state carries over. The bridge
 * takes its consent flag from the status stored before the update answers, which is why the first
 * launch and the next differ.
 */
#include "engine/core/Time.h"
#include "engine/sdk/HeadlessConsentFormPresenter.h"
#include "game/services/GDPRScript.h"
#include "game/services/GameLoaderStart.h"
#include "tests/game/services/ServicesFixture.h"

namespace zorvane::test {
namespace {

using namespace zv;

class Consent : public ServicesTest {
  protected:
    // Fetches the presenter through `sdk` on each call, so after a reinstall it gives the new one,
    // whose counts start at zero. The services must have been installed with the headless
    // presenter, or the cast yields null.
    HeadlessConsentFormPresenter& Form() {
        return *std::dynamic_pointer_cast<HeadlessConsentFormPresenter>(sdk->ConsentPresenter());
    }
};

TEST_F(Consent, FirstLaunchAsksAndTheNextKnowsAtOnce) {
    Boot();
    // The status is read before the update answers: unknown on a first launch.
    EXPECT_FALSE(PellaryBridge::instance->isHaveGDPR);
    EXPECT_TRUE(log.Contains("Not GDPR require"));
    EXPECT_EQ(Form().ConsentFormsShown(), 1);
    EXPECT_EQ(sdk->Consent().Status(), ConsentStatus::Obtained);
    EXPECT_EQ(Time::TargetFrameRate(), 60);

    // The next launch: a new engine and services over the same data folder.
    engine.reset();
    // The old engine is gone before the new one is made, and `sdk` must be pointed at the new
    // services before it is used again.
    engine = std::make_unique<Engine>();
    sdk = &SdkServices::Install(*engine, FastSettings());
    Boot();
    EXPECT_TRUE(PellaryBridge::instance->isHaveGDPR);
    EXPECT_EQ(Form().ConsentFormsShown(), 0);  // consent was given already
    // Attribution started after the flow: it sees the consent area.
    ASSERT_TRUE(sdk->Attribution().LastConfig());
    EXPECT_TRUE(sdk->Attribution().LastConfig()->isGdprArea);
    EXPECT_FALSE(sdk->Attribution().LastConfig()->adPersonalizationEnabled);
    EXPECT_TRUE(sdk->Attribution().LastConfig()->adUserDataEnabled);
}

// The first boot stores a status. In the second the update fails, so the flag can only come from
// that stored status, and no form is shown.
TEST_F(Consent, RequiredStaysEvenWhenTheUpdateLaterFails) {
    Boot();
    engine.reset();
    engine = std::make_unique<Engine>();
    SdkSettings failing = FastSettings();
    failing.consent.updateFails = true;
    sdk = &SdkServices::Install(*engine, failing);
    Boot();
    EXPECT_TRUE(PellaryBridge::instance->isHaveGDPR);
    EXPECT_TRUE(log.Contains("The consent information could not be updated."));
    EXPECT_EQ(Form().ConsentFormsShown(), 0);
}

TEST_F(Consent, TestModeAloneCarriesDebugSettings) {
    Boot();
    ASSERT_TRUE(sdk->Consent().LastParameters());
    EXPECT_FALSE(sdk->Consent().LastParameters()->debugSettings);
    EXPECT_FALSE(sdk->Consent().LastParameters()->tagForUnderAgeOfConsent);

    auto* gdpr = PellaryBridge::instance->gdpr.Get();
    gdpr->test = true;
    // The flow is run a second time in test mode. The first run had no debug settings, so those
    // found now come from the switch alone.
    gdpr->CallGDPR();
    ASSERT_TRUE(sdk->Consent().LastParameters()->debugSettings);
    EXPECT_EQ(sdk->Consent().LastParameters()->debugSettings->geography, DebugGeography::EEA);
    EXPECT_EQ(sdk->Consent().LastParameters()->debugSettings->testDeviceHashedIds.size(), 3u);
}

TEST_F(Consent, OutsideTheConsentAreaNothingIsAsked) {
    Configure([](SdkSettings& s) { s.consent.consentArea = false; });
    Boot();
    EXPECT_EQ(Form().ConsentFormsShown(), 0);
    EXPECT_EQ(sdk->Consent().PrivacyOptionsRequirement(), PrivacyOptionsRequirementStatus::NotRequired);
    // Asking for the form where it is not required must only log a line; the count stays at zero.
    PellaryBridge::instance->gdpr->ShowPrivacyOptionsForm();
    Settle();
    EXPECT_EQ(Form().PrivacyFormsShown(), 0);
    EXPECT_TRUE(log.Contains("The privacy options form is not available."));
}

TEST_F(Consent, PrivacyOptionsFormOpensWhenRequired) {
    Boot();
    PellaryBridge::instance->gdpr->ShowPrivacyOptionsForm();
    Settle();
    EXPECT_EQ(Form().PrivacyFormsShown(), 1);
}

// The counterpart of the second launch above: the same stored status, but attribution starts
// before the bridge has taken it over.
TEST_F(Consent, AttributionStartedBeforeTheFlowSeesNoConsentArea) {
    Boot();  // a stored Required status now exists
    engine.reset();
    engine = std::make_unique<Engine>();
    sdk = &SdkServices::Install(*engine, FastSettings());
    // The consent component starts before the bridge here.
    engine->BeginBuild();
    auto* go = GameObject::Create("Services");
    // Added before the bridge so that it starts first; this order is what the test is about. Both
    // are added, and the link between them set, before EndBuild().
    auto* gdpr = go->AddComponent<GDPRScript>();
    auto* bridge = go->AddComponent<PellaryBridge>();
    bridge->gdpr = gdpr;
    engine->EndBuild();
    Settle();
    ASSERT_TRUE(sdk->Attribution().LastConfig());
    // Attribution was configured too early to see the area, although the bridge's own flag is true
    // by the end.
    EXPECT_FALSE(sdk->Attribution().LastConfig()->isGdprArea);
    EXPECT_TRUE(bridge->isHaveGDPR);
    EXPECT_TRUE(log.Contains("Attribution succeed"));
}

TEST_F(Consent, AttributionFailureIsLogged) {
    Configure([](SdkSettings& s) { s.attribution.callbackCode = 3; });
    Boot();
    EXPECT_TRUE(log.Contains("Attribution fail"));
}

class Loader : public ServicesTest {};

TEST_F(Loader, WaitsAndLoadsNothingThatIsNotPartOfTheGame) {
    auto* first = GameObject::Create("Loader")->AddComponent<GameLoaderStart>();
    // Held by a Ref, which turns false once the duplicate has been destroyed; a plain pointer
    // could not be tested for that.
    Ref<GameLoaderStart> second = GameObject::Create("Loader2")->AddComponent<GameLoaderStart>();
    Frames(2);
    EXPECT_EQ(GameLoaderStart::instance.Get(), first);
    EXPECT_FALSE(second);
    // Brackets the wait: after 422 frames, about 7 s, nothing has been tried, and after 542, about
    // 9 s, the load has been refused.
    Frames(60 * 7);
    EXPECT_FALSE(log.Contains("GamePlay"));
    Frames(60 * 2);
    EXPECT_TRUE(log.Contains("The scene \"GamePlay\" is not part of the game"));
    EXPECT_EQ(engine->ActiveSceneName(), "");
}

TEST_F(Loader, LoadsAGameSceneInTheBackground) {
    Engine::RegisterScene("Menu", [] { GameObject::Create("MenuRoot"); });
    auto* loader = GameObject::Create("Loader")->AddComponent<GameLoaderStart>();
    Frames(1);
    // Called directly, so the long wait plays no part; the three frames after it let the
    // background load finish.
    loader->LoadSceneMenu();
    Frames(3);
    EXPECT_EQ(engine->ActiveSceneName(), "Menu");
    EXPECT_TRUE(GameLoaderStart::instance);  // it survives the change
}

}  // namespace
}  // namespace zorvane::test
