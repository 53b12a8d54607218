/*
 * Runs the level list screen: it has the panel build its cards in Start, then answers their
 * clicks. A click passes the connection check first, then the lock check, and ends in a purchase
 * dialog or in a level start with an analytics event. Coins are held both in the saved user data
 * and in the on-screen counter, and SetCoins writes the two together. The click hook made in Start
 * is given back in OnDestroy.
 */
#include "game/ui/LevelsScreen.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/ObjectTree.h"
#include "engine/ui/Utf8.h"
#include "game/data/App.h"
#include "game/data/Sl.h"
#include "game/data/UserData.h"
#include "game/services/CheckNetwork.h"
#include "game/services/PellaryBridge.h"
#include "game/ui/DynamicText.h"
#include "game/ui/GuiShop.h"
#include "game/ui/LevelSelectPanel.h"
#include "game/ui/MainMenu.h"
#include "game/ui/MessageBox.h"
#include "game/ui/ScrollElement.h"

namespace zorvane {

using namespace zv;

ZV_REGISTER(LevelsScreen) {
    t.Field("_levelSelectPanel", &LevelsScreen::_levelSelectPanel)
        .Field("_coinsText", &LevelsScreen::_coinsText)
        .Method("CheckLevelElement", &LevelsScreen::CheckLevelElement);
}

std::string LevelsScreen::PlayEventName(const std::string& levelName, int price) {
    // The price decides how many leading characters go, 3 above 79999 and 2 otherwise: "7 Old
    // Mill" at 500 gives "Play_level_Old_Mill", and so does "12 Old Mill" at 80000. The min keeps
    // substr within a name shorter than that.
    const size_t drop = price > 79999 ? 3 : 2;
    std::string s = levelName.substr(std::min(levelName.size(), Utf8::Offset(levelName, drop)));
    for (char& c : s) {
        if (c == ' ') c = '_';
    }
    return "Play_level_" + s;
}

void LevelsScreen::Start() {
    s_instance = this;
    if (LevelSelectPanel* panel = _levelSelectPanel.Get()) {
        panel->Init();
        Ref<LevelsScreen> self(this);
        // The handler holds a reference it can test, so a click arriving after the screen is gone
        // does nothing.
        _clickHook = panel->ElementClick.Add([self](ScrollElement* element) {
            if (self) self->OnElementClick(element);
        });
    }
    if (DynamicText* counter = _coinsText.Get()) counter->Clear(App::UserData().Coins().Value());
}

void LevelsScreen::OnDestroy() {
    if (LevelSelectPanel* panel = _levelSelectPanel.Get()) panel->ElementClick.Remove(_clickHook);
    // Cleared only while it still points here, so a newer screen that has already registered
    // itself stays reachable.
    if (s_instance.Get() == this) s_instance = nullptr;
}

void LevelsScreen::CheckLevelElement() {
    if (LevelSelectPanel* panel = _levelSelectPanel.Get()) panel->CheckLevelElement();
}

// Reads the number held by the counter, not the saved balance, and gives 0 without a counter.
int LevelsScreen::Coins() const {
    const DynamicText* counter = _coinsText.Get();
    return counter ? counter->Value() : 0;
}

void LevelsScreen::SetCoins(int value) {
    if (DynamicText* counter = _coinsText.Get()) counter->SetValue(value);
    App::UserData().Coins().SetAndSave(value);
}

void LevelsScreen::OnElementClick(ScrollElement* element) {
    if (!element) return;
    CheckNetwork* network = CheckNetwork::instance.Get();
    // With no CheckNetwork object the click goes through as if connected.
    if (network && !network->IsConnected()) {
        network->ActiveInternet(true);
        Log::Message("Check connect internet");
        return;
    }
    UserData& user = App::UserData();
    if (element->IsLocked()) {
        // A locked level the player cannot afford ends the click without a dialog.
        if (user.Coins().Value() < element->Price()) return;
        const std::string text = Sl::Format(Sl::GetValue("BuyDialog"), element->GetName());
        // The answer comes after this call has returned, when the card may no longer exist, so the
        // dialog keeps a checked reference.
        Ref<ScrollElement> card(element);
        MessageBox::Show(text,
                         MessageBoxConfig().SetCancelButton(true).SetOkAction([card](const std::string&) {
                             ScrollElement* e = card.Get();
                             if (!e) return;
                             // The balance is read again at the OK, not carried over from the
                             // click: 500 coins then and a price of 300 leave 200.
                             const int balance = App::UserData().Coins().Value() - e->Price();
                             GuiShop::SetBalance(balance);
                             e->SetIsLocked(false);
                             App::UserData().SetAndSaveItemBuyStatus(e->Name(), true);
                             if (GuiShop* wallet = GuiShop::instance()) wallet->CheckValueData();
                         }));
        return;
    }
    if (MainMenu* menu = MainMenu::Instance())
        menu->LoadLevel(element->Name());
    else
        Log::Warning("No menu controller to start " + element->Name());
    if (PellaryBridge* bridge = PellaryBridge::instance.Get())
        bridge->LogEvent(PlayEventName(element->Name(), element->Price()));
}

}  // namespace zorvane
