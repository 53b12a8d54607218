// The menu's remote notification: once per process, on the first menu.
#include <climits>
#include <memory>

#include "engine/core/Log.h"
#include "engine/net/UrlOpener.h"
#include "game/data/App.h"
#include "game/data/Sl.h"
#include "game/data/UserData.h"
#include "game/ui/GuiShop.h"
#include "game/ui/MainMenu.h"
#include "game/ui/MessageBox.h"

namespace zorvane {

using namespace zv;

namespace {

using Notification = KMNotificate::KMNotification;

// Treats a missing item and an empty one alike, so callers test only for empty.
std::string ItemOr(const Notification& n, const std::string& key) {
    return n.Item(key).value_or(std::string());
}

// Checks once a frame for any message box, not for one particular dialog.
Sequence WhileDialogShows() {
    while (MessageBox::IsShowing()) co_await EndOfFrame();
}

}  // namespace

// Walks the list in order and returns the first entry that passes both the progress condition and
// the text check. The index goes back with the text so that the caller can find the record again.
std::optional<MainMenu::NotificationMessage> MainMenu::FirstNotificationToShow(
    const std::vector<Notification>& notifications) {
    const std::vector<std::string>& levels = App::LevelNames();
    const bool russian = Sl::CurrentLanguage().Id() == "ru";
    for (size_t i = 0; i < notifications.size(); ++i) {
        const Notification& n = notifications[i];
        const std::string progress = ItemOr(n, "gameProgress");
        if (!progress.empty()) {
            int p = 0;
            // The value is an index into the level names: "3" demands that levels[3] is bought.
            // Text that is not a number counts as 0 and so demands the first level, while a
            // negative or too large index skips the entry.
            if (!KMNotificate::TryParseInt(progress, p)) p = 0;
            if (p < 0 || static_cast<size_t>(p) >= levels.size()) continue;
            if (!App::UserData().GetItemBuyStatus(levels[static_cast<size_t>(p)])) continue;
        }
        std::string header = ItemOr(n, "header_en");
        std::string text = ItemOr(n, "text_en");
        if (russian) {
            // Header and text fall back separately, so an entry with only a Russian text keeps its
            // English header.
            if (std::string ru = ItemOr(n, "header_ru"); !ru.empty()) header = std::move(ru);
            if (std::string ru = ItemOr(n, "text_ru"); !ru.empty()) text = std::move(ru);
        }
        // A header alone is not enough to show an entry.
        if (text.empty()) continue;
        return NotificationMessage{i, header.empty() ? text : header + "\n\n" + text};
    }
    return std::nullopt;
}

// Loads the list, shows one dialog, waits for it to close and then pays whatever the OK action
// claimed. The dialog's callbacks only record the answer; the coins are written here, after the
// wait.
Sequence MainMenu::NotificationsRoutine() {
    KMNotificate::Init("Zorvane", std::chrono::hours(24), false);
    co_await KMNotificate::Load(3.0f);
    const std::optional<NotificationMessage> message = FirstNotificationToShow(KMNotificate::Notifications());
    if (!message) co_return;

    // What the dialog's actions decide; shared, since the dialog may outlive this sequence.
    struct Answer {
        Notification record;
        int reward = 0;
    };
    auto answer = std::make_shared<Answer>(Answer{KMNotificate::Notifications()[message->index]});
    const std::string url = ItemOr(answer->record, "url");
    MessageBoxConfig config;
    // Without an address there is nothing to decline, so the dialog offers OK alone.
    config.SetCancelButton(!url.empty())
        .SetOkAction([answer, url](const std::string&) {
            // Only web addresses are opened (the opener refuses anything else).
            if (!url.empty()) UrlOpener::Open(url);
            answer->record.SetCompleted();
            answer->reward = answer->record.ClaimReward();
        })
        .SetCancelAction([answer](const std::string&) { answer->record.SetShown(); });
    MessageBox::Show(message->text, std::move(config));
    co_await WhileDialogShows();

    // Still 0 when the player cancelled, since only the OK action claims the reward.
    const int reward = answer->reward;
    if (reward <= 0) co_return;
    std::string note = Sl::GetValue("Reward");
    // Replaces the three characters of the placeholder; a translation without it is shown
    // unchanged.
    if (const size_t at = note.find("{0}"); at != std::string::npos) note.replace(at, 3, std::to_string(reward));
    MessageBox::Show(note);
    // The reward goes straight into the stored balance, not through the wallet.
    PlayerPrefInt& coins = App::UserData().Coins();
    // Compares before adding, so the sum cannot overflow: with 2147483637 coins and a reward of
    // 50, the limit is 2147483597 and the balance stops at INT_MAX. The subtraction is sound
    // because reward is above zero here.
    coins.SetAndSave(coins.Value() > INT_MAX - reward ? INT_MAX : coins.Value() + reward);
    if (GuiShop* wallet = GuiShop::instance()) wallet->ShowBalance();
    Log::Message("Notification reward: " + std::to_string(reward) + " coins");
    co_await WhileDialogShows();
}

}  // namespace zorvane
