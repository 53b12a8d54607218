// The simulated services' screens in the window: the rewarded-ad placeholder counts down on
// real time and reports watched, or not when closed early; the consent overlay reports the
// player's answer on the main thread. Requests may come from any thread.
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <optional>
#include <thread>

#include "engine/core/Time.h"
#include "engine/sdk/SdkServices.h"
#include "engine/storage/DataFolder.h"
#include "engine/ui/Button.h"
#include "game/ui/AdPlaceholder.h"
#include "game/ui/ConsentFormOverlay.h"
#include "game/ui/WindowedSdkPresenters.h"
#include "tests/game/ui/MenuFixture.h"

namespace zorvane::test {
namespace {

// Runs the simulated services with their windowed presenters on the test's engine. The data folder
// is set before the services are installed, and the presenters go in last. Test outcomes start at
// -1, meaning no answer yet, and become 1 for watched or 0 for closed early.
class PresentersTest : public MenuUiTest {
  protected:
    PresentersTest() {
        char tmpl[] = "/tmp/zv-presenters-XXXXXX";
        _folder = mkdtemp(tmpl);
        zv::DataFolder::Set(_folder);
        zv::SdkServices::Install(*engine, zv::SdkSettings{});
        InstallWindowedSdkPresenters(*engine);
    }
    // Asks for an ad from another thread, as the services do.
    void AskForAd(float seconds, std::atomic<int>& outcome) {
        zv::AdPresentation ad;
        ad.seconds = seconds;
        auto presenter = zv::SdkServices::Get().Presenter();
        // The thread is joined here, so Present has to return without waiting for the ad, which
        // needs frames run by this same test thread. The callback keeps a reference to the
        // outcome, so the caller's variable must live until the ad has reported.
        std::thread([presenter, ad, &outcome] {
            presenter->Present(ad, [&outcome](zv::AdOutcome o) { outcome = o.watchedToEnd ? 1 : 0; });
        }).join();
    }
    ~PresentersTest() override {
        // The engine goes first, so it is gone before the folder its services were given is
        // deleted.
        engine.reset();
        std::error_code ec;
        std::filesystem::remove_all(_folder, ec);
    }

  private:
    std::string _folder;
};

TEST_F(PresentersTest, AnAdWatchedToTheEndCountsEvenWhileTheGameIsPaused) {
    std::atomic<int> outcome{-1};
    zv::Time::SetTimeScale(0.0f);
    AskForAd(2.0f, outcome);
    // The request came from another thread; the placeholder is checked only after the main loop
    // has had frames to pick it up.
    Frames(2);
    AdPlaceholder* placeholder = AdPlaceholder::Get();
    EXPECT_TRUE(placeholder->IsShowing());
    EXPECT_TRUE(placeholder->GetGameObject()->ActiveSelf());
    Seconds(1.5f);
    // 1.5 s of the 2 s have passed, so there is no answer yet. The next 0.6 s bring the total to
    // 2.1 s.
    EXPECT_EQ(outcome, -1);
    Seconds(0.6f);
    EXPECT_EQ(outcome, 1);
    EXPECT_FALSE(placeholder->GetGameObject()->ActiveSelf());
    zv::Time::SetTimeScale(1.0f);
}

TEST_F(PresentersTest, ClosingEarlyIsNotWatchedAndTheNextAdWaitsItsTurn) {
    std::atomic<int> first{-1}, second{-1};
    AskForAd(5.0f, first);
    // Both requests are made before any frame runs, so the second has to wait behind the first.
    AskForAd(1.0f, second);
    Frames(2);
    AdPlaceholder* placeholder = AdPlaceholder::Get();
    Click(placeholder->GetTransform()->Find("CloseButton")->GetGameObject());
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, -1);
    // Closing the first ad puts the second on the same placeholder, which therefore stays showing
    // while the second outcome is still open.
    EXPECT_TRUE(placeholder->IsShowing());
    Seconds(1.1f);
    EXPECT_EQ(second, 1);
}

TEST_F(PresentersTest, TheConsentOverlayReportsTheAnswerPressed) {
    struct Case {
        const char* button;
        zv::ConsentChoice choice;
    };
    for (const Case c : {Case{"Window/ConsentButton", zv::ConsentChoice::Consent},
                         Case{"Window/DeclineButton", zv::ConsentChoice::Decline},
                         Case{"Window/CloseButton", zv::ConsentChoice::Dismiss}}) {
        SCOPED_TRACE(c.button);
        // Declared inside the loop, so an answer from the case before cannot satisfy this one.
        std::optional<zv::ConsentChoice> answer;
        zv::SdkServices::Get().ConsentPresenter()->Present(zv::ConsentFormKind::PrivacyOptions,
                                                           [&](zv::ConsentChoice ch) { answer = ch; });
        Frames(2);
        ConsentFormOverlay* overlay = ConsentFormOverlay::Get();
        ASSERT_TRUE(overlay->IsShowing());
        Click(overlay->GetTransform()->Find(c.button)->GetGameObject());
        ASSERT_TRUE(answer.has_value());
        EXPECT_EQ(*answer, c.choice);
        // The overlay must hide after each answer, including a dismissal, before the next case
        // asks again.
        EXPECT_FALSE(overlay->GetGameObject()->ActiveSelf());
    }
}

}  // namespace
}  // namespace zorvane::test
