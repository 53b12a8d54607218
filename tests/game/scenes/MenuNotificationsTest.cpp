// The first menu of the process shows a remote notification from the endpoint: its dialog,
// its link (web addresses only), its reward paid into the stored balance once; the second
// menu shows none. Which record the menu takes: level progress, the language, empty texts.
#include <chrono>
#include <thread>

#include "engine/net/UrlOpener.h"
#include "engine/storage/PrefStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/data/UserData.h"
#include "game/services/KMNotificate.h"
#include "game/ui/GuiShop.h"
#include "game/ui/DynamicText.h"
#include "tests/game/scenes/SceneFixture.h"
#include "tests/support/LocalHttpServer.h"

namespace zorvane::test {
namespace {

using zv::test::LocalHttpServer;
using Notification = KMNotificate::KMNotification;

class MenuNotifications : public SceneTest {
  protected:
    MenuNotifications() {
        zv::UrlOpener::SetHandler([this](const std::string& url) { opened.push_back(url); });
    }
    ~MenuNotifications() override { zv::UrlOpener::SetHandler(nullptr); }

    // The menu, with frames that give the local server real time to answer.
    void OpenMenu() {
        App::Init();
        engine->LoadSceneNow("Menu");
        for (int i = 0; i < 400 && !MessageBox::IsShowing(); ++i) {
            Frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    std::string DialogText() { return MessageBox::Instance()->_text->GetText(); }
    void PressOk() {
        Click(MessageBox::Instance()->_okButton->GetGameObject());
        Frames(60);
    }

    std::vector<std::string> opened;
};

TEST_F(MenuNotifications, TheFirstMenuShowsTheNotificationAndPaysItsRewardOnce) {
    LocalHttpServer server(LocalHttpServer::Mode::Reply, 200, R"([
      {"name":"old-news","appName":"-Zorvane","text_en":"Not for this game"},
      {"name":"news","header_en":"News","text_en":"A new level!","url":"https://example.org/news","reward":"700"}
    ])");
    KMNotificate::SetEndpointOverride(server.Url());
    OpenMenu();
    ASSERT_TRUE(MessageBox::IsShowing());
    EXPECT_EQ(DialogText(), "News\n\nA new level!");
    EXPECT_TRUE(MessageBox::Instance()->_cancelButton->GetGameObject()->ActiveSelf());
    Frames(40);
    Shot("notification");
    const int coins = App::UserData().Coins().Value();

    PressOk();
    EXPECT_EQ(opened, std::vector<std::string>{"https://example.org/news"});
    ASSERT_TRUE(MessageBox::IsShowing());
    EXPECT_EQ(DialogText(), "Earned <color=#CCAA00>700</color> coins");
    EXPECT_EQ(App::UserData().Coins().Value(), coins + 700);
    EXPECT_EQ(zv::PlayerPrefs::GetInt("KMNotification news"), 0);
    ASSERT_NE(GuiShop::instance(), nullptr);
    EXPECT_EQ(GuiShop::instance()->CoinsText()->Value(), coins + 700);
    Shot("notification_reward");
    PressOk();
    EXPECT_FALSE(MessageBox::IsShowing());

    // The balance was stored at once: a fresh read of the store has it.
    App::UserData().Coins().Revert();
    EXPECT_EQ(App::UserData().Coins().Value(), coins + 700);

    // The second menu of the process asks nothing and shows nothing.
    OpenMenu();
    EXPECT_FALSE(MessageBox::IsShowing());
    EXPECT_EQ(server.Requests(), 1);
}

TEST_F(MenuNotifications, OnlyWebLinksAreOpenedAndCancelCountsAShow) {
    LocalHttpServer server(LocalHttpServer::Mode::Reply, 200,
                           R"({"name":"odd","text_en":"Look","url":"file:///etc/passwd","shows":"2","reward":"50"})");
    KMNotificate::SetEndpointOverride(server.Url());
    OpenMenu();
    ASSERT_TRUE(MessageBox::IsShowing());
    Frames(40);
    Click(MessageBox::Instance()->_cancelButton->GetGameObject());
    Frames(60);
    EXPECT_FALSE(MessageBox::IsShowing());
    EXPECT_TRUE(opened.empty());
    EXPECT_EQ(zv::PlayerPrefs::GetInt("KMNotification odd"), 1);

    // A new launch (the day's text is cached): accepted, the link is refused, the reward paid.
    MainMenu::ResetForTests();
    KMNotificate::SetEndpointOverride(server.Url());
    const int coins = App::UserData().Coins().Value();
    OpenMenu();
    ASSERT_TRUE(MessageBox::IsShowing());
    Frames(40);
    PressOk();
    EXPECT_TRUE(opened.empty());
    EXPECT_EQ(App::UserData().Coins().Value(), coins + 50);
    EXPECT_EQ(server.Requests(), 1);
}

TEST_F(MenuNotifications, TheMenuTakesTheFirstRecordItCanShow) {
    App::Init();
    const int levels = static_cast<int>(App::LevelNames().size());
    auto make = [](NotificationRecords::Fields fields) { return Notification(std::move(fields)); };
    struct Case {
        const char* name;
        std::vector<Notification> list;
        bool russian;
        std::optional<size_t> index;
        std::string text;
    };
    const Case cases[] = {
        {"empty text is skipped", {make({{"header_en", "Only a header"}}), make({{"text_en", "Body"}})}, false, 1,
         "Body"},
        {"level beyond the list",
         {make({{"text_en", "Far"}, {"gameProgress", std::to_string(levels)}}),
          make({{"text_en", "Near"}, {"gameProgress", std::to_string(levels - 1)}})},
         false, 1, "Near"},
        {"negative level", {make({{"text_en", "Back"}, {"gameProgress", "-1"}})}, false, std::nullopt, ""},
        {"level not a number reads as 0", {make({{"text_en", "Any"}, {"gameProgress", "soon"}})}, false, 0, "Any"},
        {"russian", {make({{"header_en", "Hi"}, {"text_en", "Text"}, {"header_ru", "Привет"}, {"text_ru", "Текст"}})},
         true, 0, "Привет\n\nТекст"},
        {"russian falls back to english",
         {make({{"header_en", "Hi"}, {"text_en", "Text"}, {"header_ru", "Привет"}, {"text_ru", ""}})}, true, 0,
         "Привет\n\nText"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Sl::ChangeLanguage(c.russian ? "ru" : "en");
        const auto message = MainMenu::FirstNotificationToShow(c.list);
        ASSERT_EQ(message.has_value(), c.index.has_value());
        if (!message) continue;
        EXPECT_EQ(message->index, *c.index);
        EXPECT_EQ(message->text, c.text);
    }
    // A level the player does not own holds its record back.
    App::UserData().SetAndSaveItemBuyStatus(App::LevelNames()[2], false);
    EXPECT_FALSE(MainMenu::FirstNotificationToShow({make({{"text_en", "Locked"}, {"gameProgress", "2"}})}));
}

}  // namespace
}  // namespace zorvane::test
