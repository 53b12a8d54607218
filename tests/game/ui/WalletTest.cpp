// The coin wallet: a rise is shown and stored 1.2 s of real time later, anything else at
// once; the coin animation flies a pile of coins to the counter and drops a request while it
// runs. A rise still waiting is stored when the game quits or is paused.
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/storage/PrefStore.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/PrefScramble.h"
#include "game/data/UserData.h"
#include "game/scenes/PersistentUi.h"
#include "game/ui/DynamicText.h"
#include "game/ui/GuiShop.h"
#include "game/ui/RewardManager.h"
#include "tests/game/ui/MenuFixture.h"

namespace zorvane::test {
namespace {

class WalletTest : public MenuUiTest {
  protected:
    static constexpr float kSettle = GuiShop::kRiseDelay + 1.3f;
    void Restart() {
        engine.reset();
        engine = std::make_unique<zv::Engine>();
        ResetMenus();
    }
    void Open(int storedBalance) {
        App::UserData().Coins().SetAndSave(storedBalance);
        AddPersistentUi();
        Frames(2);
        wallet = GuiShop::instance();
        ASSERT_NE(wallet, nullptr);
    }
    int Shown() const { return std::stoi(wallet->CoinsText()->GetComponent<zv::Text>()->GetText()); }
    int Balance() const { return App::UserData().Coins().Value(); }
    int OnDisk() const { return App::UserData().Coins().GetFromFile(); }
    bool Sounding() const { return wallet->coinAudio->IsPlaying(); }
    GuiShop* wallet = nullptr;
};

TEST_F(WalletTest, TheStartShowsTheStoredBalanceAtOnceAndSilently) {
    Open(750);
    EXPECT_EQ(Shown(), 750);
    EXPECT_EQ(wallet->Coins(), 750);
    EXPECT_FALSE(Sounding());
}

TEST_F(WalletTest, RisesAndOtherChanges) {
    struct Step {
        float at;        // seconds after the start of the case
        int coinsDelta;  // added to the balance held then (negative: a purchase)
    };
    struct Case {
        const char* what;
        float timeScale;
        std::vector<Step> steps;
        int finalBalance;
    };
    const Case cases[] = {
        {"two rewards 0.5 s apart", 1.0f, {{0.0f, 100}, {0.5f, 50}}, 1150},
        {"a reward then a purchase within 1.2 s", 1.0f, {{0.0f, 500}, {0.4f, -300}}, 1200},
        {"a paused game", 0.0f, {{0.0f, 200}}, 1200},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Open(1000);
        zv::Time::SetTimeScale(c.timeScale);
        float now = 0;
        for (const Step& s : c.steps) {
            Seconds(s.at - now);
            now = s.at;
            wallet->SetCoins(Balance() + s.coinsDelta);
        }
        // The balance in memory holds every change at once.
        EXPECT_EQ(Balance(), c.finalBalance);
        // The last rise's delay and the counter's count-up.
        Seconds(kSettle);
        EXPECT_EQ(Shown(), c.finalBalance);
        EXPECT_EQ(OnDisk(), c.finalBalance);
        EXPECT_EQ(wallet->PendingRises(), 0);
        zv::Time::SetTimeScale(1.0f);
        Restart();
    }
}

TEST_F(WalletTest, ARiseWaitsThenSoundsAndIsStored) {
    Open(1000);
    wallet->SetCoins(1300);
    Seconds(0.6f);
    EXPECT_EQ(Balance(), 1300);
    EXPECT_EQ(Shown(), 1000);
    EXPECT_EQ(OnDisk(), 1000);
    EXPECT_FALSE(Sounding());
    Seconds(0.7f);
    EXPECT_TRUE(Sounding());
    EXPECT_EQ(OnDisk(), 1300);
    Seconds(1.1f);
    EXPECT_EQ(Shown(), 1300);
}

TEST_F(WalletTest, APurchaseShowsAtOnceAndTheEarlierRiseKeepsIt) {
    Open(1000);
    wallet->SetCoins(1500);
    Seconds(0.3f);
    wallet->SetCoins(1200);
    Frames(1);
    EXPECT_EQ(wallet->Coins(), 1200);
    EXPECT_EQ(OnDisk(), 1200);
    Seconds(1.0f);  // the reward's delay runs out: the sound, and the same balance
    EXPECT_TRUE(Sounding());
    EXPECT_EQ(wallet->Coins(), 1200);
    EXPECT_EQ(OnDisk(), 1200);
}

TEST_F(WalletTest, QuittingOrPausingDuringTheDelayStoresTheRise) {
    char tmpl[] = "/tmp/zv-wallet-XXXXXX";
    const std::string dir = mkdtemp(tmpl);
    const std::string file = dir + "/prefs.db";
    ASSERT_TRUE(zv::PrefStore::Shared().Open(file));
    for (const bool quit : {true, false}) {
        SCOPED_TRACE(quit ? "quit" : "pause");
        Open(1000);
        wallet->SetCoins(quit ? 4000 : 5000);
        Seconds(0.5f);
        if (quit)
            engine->SendApplicationQuit();
        else
            engine->SendApplicationPause(true);
        // Read the file itself, not the store's memory.
        zv::PrefStore disk;
        ASSERT_TRUE(disk.Open(file));
        const auto text = PrefScramble::TryDecrypt(disk.GetString(PrefScramble::Encrypt("Coins")));
        ASSERT_TRUE(text.has_value());
        EXPECT_EQ(*text, quit ? "4000" : "5000");
        disk.Close();
        Restart();
    }
    zv::PrefStore::Shared().Close();
    std::filesystem::remove_all(dir);
}

TEST_F(WalletTest, TheCoinFlyDropsARequestWhileItRunsAndEndsOnTheCounter) {
    Open(0);
    RewardManager* fly = RewardManager::Instance();
    ASSERT_NE(fly, nullptr);
    zv::RectTransform* from = zv::UiFactory::CreateRect("Reward", Canvas(), {-300, -100}, {80, 80});
    Frames(1);
    fly->CountCoins(from);
    EXPECT_TRUE(fly->IsCountingCoins());
    Seconds(0.5f);
    const zv::Vector3 pile = fly->Pile()->GetTransform()->Position();
    fly->CountCoins(Canvas()->GetComponent<zv::RectTransform>());  // dropped
    EXPECT_EQ(fly->Pile()->GetTransform()->Position().x, pile.x);
    Seconds(1.6f);  // accepted again from 2.0 s on
    EXPECT_FALSE(fly->IsCountingCoins());
    Seconds(0.8f);
    // Every coin has landed on the counter and shrunk away.
    const zv::Vector3 end = zv::GameObject::Find("Coin_Pile_End")->GetTransform()->Position();
    for (zv::GameObject* coin : fly->Pile()->ChildObjects()) {
        EXPECT_NEAR(coin->GetTransform()->Position().x, end.x, 1.0f);
        EXPECT_NEAR(coin->GetTransform()->Position().y, end.y, 1.0f);
        EXPECT_NEAR(coin->GetTransform()->LocalScale().x, 0.0f, 1e-3f);
    }
}

}  // namespace
}  // namespace zorvane::test
