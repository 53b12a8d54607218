// The prompt that asks the player to rate the game: offered at every fifth end screen until
// the player chooses to rate.
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/data/App.h"
#include "game/data/LevelReward.h"
#include "game/data/StoredEntry.h"
#include "game/data/UserData.h"
#include "game/physics/Level.h"
#include "game/run/Game.h"
#include "game/services/AnalyticsManager.h"
#include "game/services/PellaryBridge.h"
#include "game/ui/GuiShop.h"

namespace zorvane {

using namespace zv;

namespace {
// Keeps two stored numbers, a count of end screens and a mark that the player has answered, and
// shows the rating panel from them. CheckShowRate raises the count and opens the panel through
// ShowRateScreen, which sets the count back to zero. RateNow and NeverRate set the mark, which
// ends the asking for good; RateLater leaves it unset.
constexpr const char* kPlayCountForRate = "PlayCountForRate";
constexpr const char* kRateTheGame = "RateTheGame";
// The label in ShowRateScreen spells this amount out as text, so the two must be changed together.
constexpr int kRateReward = 10000;

// The remote switch under which rating pays its coins.
bool RatingPays() {
    return AnalyticsManager::RateType() == 1;
}
}  // namespace

int Game::PlayCountForRate() {
    // An entry that was never written reads as 0, which here means no end screens counted yet.
    return StoredEntry::ReadInt(kPlayCountForRate).value_or(0);
}
void Game::SetPlayCountForRate(int count) {
    StoredEntry::WriteInt(kPlayCountForRate, count);
}
int Game::RateTheGame() {
    return StoredEntry::ReadInt(kRateTheGame).value_or(0);
}
void Game::SetRateTheGame(int value) {
    StoredEntry::WriteInt(kRateTheGame, value);
}

void Game::CheckShowRate() {
    if (RateTheGame() != 0) return;
    const int count = PlayCountForRate() + 1;
    SetPlayCountForRate(count);
    // The new count is stored before this test, so calls one to four only count and the fifth goes
    // on.
    if (count < 5) return;
    const zorvane::Level* level = _level.Get();
    const GameObject* reward = level ? level->RewardVehicle.Get() : nullptr;
    // When the level's reward vehicle stands at 100 the prompt gives way, and five more end
    // screens must pass before it is tried again.
    if (reward && LevelReward::Progress(reward->Name()) == 100) {
        SetPlayCountForRate(0);
        return;
    }
    ShowRateScreen();
}

void Game::ShowRateScreen() {
    // Coins are promised only where rating pays them.
    if (Text* label = labelRate.Get())
        label->SetText(Rate != 0 && RatingPays() ? "Having fun?\nRate us for 10000 coins"
                                                 : "Like our game? Please let us know");
    if (GameObject* panel = _rateScreen.Get()) panel->SetActive(true);
    SetPlayCountForRate(0);
}

void Game::RateNow() {
    SetRateTheGame(1);
    if (RatingPays()) {
        // A balance of 2500 becomes 12500.
        const int balance = App::UserData().Coins().Value() + kRateReward;
        GuiShop::SetBalance(balance);
    }
    if (PellaryBridge* bridge = PellaryBridge::instance.Get()) bridge->RateGame();
    if (GameObject* panel = _rateScreen.Get()) panel->SetActive(false);
}

// Nothing is stored: the count went to zero when the panel opened, so the question returns after
// five more end screens.
void Game::RateLater() {
    if (GameObject* panel = _rateScreen.Get()) panel->SetActive(false);
}

void Game::NeverRate() {
    // The same mark that RateNow sets, but without coins and without opening the rating.
    SetRateTheGame(1);
    if (GameObject* panel = _rateScreen.Get()) panel->SetActive(false);
}

}  // namespace zorvane
