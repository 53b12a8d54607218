/*
 * Takes the player from the challenge press to the game scene. ChallengeClick tests the connection
 * and starts MatchSequence, which stores both names in GameData, waits and loads the scene.
 * isMatch blocks a second press while that runs, and OnDisable clears it and stops the sequence,
 * so closing the panel cancels the search.
 */
#include "game/ui/FindMatchScreen.h"

#include <exception>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/ObjectTree.h"
#include "engine/core/Random.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "game/data/GameData.h"
#include "game/data/Help.h"
#include "game/data/NameWords.h"
#include "game/data/Sl.h"
#include "game/services/CheckNetwork.h"
#include "game/services/HarloweWebRequests.h"
#include "game/services/PellaryBridge.h"
#include "game/ui/Loading.h"
#include "game/ui/OffBgGame.h"

namespace zorvane {

using namespace zv;

namespace {
// Tolerates an unset reference, so the optional panels need no test at each call.
void SetActive(const Ref<GameObject>& go, bool active) {
    if (GameObject* g = go.Get()) g->SetActive(active);
}
}  // namespace

ZV_REGISTER(FindMatchScreen) {
    t.Field("_challengeButton", &FindMatchScreen::_challengeButton)
        .Field("_exitButton", &FindMatchScreen::_exitButton)
        .Field("nameP1", &FindMatchScreen::nameP1)
        .Field("_spineLoading", &FindMatchScreen::_spineLoading)
        .Field("_cautionLabel", &FindMatchScreen::_cautionLabel)
        .Field("probeUrl", &FindMatchScreen::probeUrl);
}

// An empty answer counts as offline, just like an exception. Catching here keeps a failed request
// from escaping into the button's click handler.
bool FindMatchScreen::IsConnected(const std::string& hostedURL) {
    try {
        return !HarloweWebRequests::GetHtmlFromUrl(hostedURL).empty();
    } catch (const std::exception& e) {
        Log::Warning(std::string("The connection probe failed: ") + e.what());
        return false;
    }
}

// The input field wins over the label when both are set, and with neither the name is empty.
std::string FindMatchScreen::ShownName() const {
    if (const InputField* field = _nameField.Get()) return field->GetText();
    const Text* label = nameP1.Get();
    return label ? label->GetText() : std::string();
}

void FindMatchScreen::Start() {
    // The click handlers look the screen up through a Ref, so a click that arrives after it has
    // gone is dropped.
    Ref<FindMatchScreen> self(this);
    if (Button* b = _challengeButton.Get()) {
        _challengeHook = b->onClick.Add([self] {
            if (FindMatchScreen* s = self.Get()) s->ChallengeClick();
        });
    }
    if (Button* b = _exitButton.Get()) {
        _exitHook = b->onClick.Add([self] {
            if (FindMatchScreen* s = self.Get()) s->ExitClick();
        });
    }
}

void FindMatchScreen::OnDestroy() {
    if (Button* b = _challengeButton.Get()) b->onClick.Remove(_challengeHook);
    if (Button* b = _exitButton.Get()) b->onClick.Remove(_exitHook);
}

void FindMatchScreen::OnEnable() {
    const std::string name = GameData::nameDoll();
    // Filling in the stored name is not an edit by the player, so the field's listeners are not
    // told of it.
    if (InputField* field = _nameField.Get())
        field->SetTextWithoutNotify(name);
    else if (Text* label = nameP1.Get())
        label->SetText(name);
}

// Stopping the sequences keeps a search in progress from loading the game after the panel has
// closed. Without the reset of isMatch, every later press would be refused once the panel is
// opened again.
void FindMatchScreen::OnDisable() {
    isMatch = false;
    SetActive(_spineLoading, false);
    SetActive(_cautionLabel, false);
    StopAllSequences();
}

void FindMatchScreen::ChallengeClick() {
    // A match being prepared takes no second press (and no second wait for the probe).
    if (isMatch) return;
    // The device's own answer first: with no network at all there is nothing to wait for.
    // Then the page, which blocks at most for the web probe's time-out.
    const bool online = CheckNetwork::EnsureConnected() && IsConnected(probeUrl);
    // This branch returns with isMatch still false, so the player can press again once the
    // connection is back.
    if (!online) {
        Log::Message("The online match needs a connection");
        SetActive(_spineLoading, false);
        SetActive(_cautionLabel, true);
        if (CheckNetwork* check = CheckNetwork::instance.Get()) check->ActiveInternet(true);
        return;
    }
    SetActive(_cautionLabel, false);
    GameData::mode = GameMode::OnlineFake;
    courotine = StartSequence(MatchSequence());
    if (PellaryBridge* bridge = PellaryBridge::instance.Get()) bridge->LogEvent("Play_pvp_mode");
}

Sequence FindMatchScreen::MatchSequence() {
    isMatch = true;
    GameData::nameDoll(ShownName());
    const int kind = Random::Range(1, 4);
    // The overload that takes a word list needs no Help instance, so the opponent gets a name on
    // either path.
    if (const Help* help = Help::instance.Get()) {
        GameData::nameDollFake = help->GiveAName(kind);
    } else {
        Log::Warning("No Help in the scene; the opponent is named all the same");
        GameData::nameDollFake = Help::GiveAName(kind, NameWords::ForLanguage(Sl::CurrentLanguage().Id()));
    }
    SetActive(_spineLoading, true);
    // Real seconds: the menu behind runs its demo at ten times the speed.
    co_await WaitRealSeconds(Random::Range(3.0f, 5.0f));
    SetActive(_spineLoading, false);
    // ChallengeClick has already set the mode; setting it again covers a change made during the
    // wait. The mode and both names are in GameData before the scene load is asked for.
    GameData::mode = GameMode::OnlineFake;
    Loading::Load("Game");
    Log::Message("Name Player" + ShownName());
}

// Switching the object off also brings OnDisable, which ends a running search.
void FindMatchScreen::ExitClick() {
    GetGameObject()->SetActive(false);
    if (OffBgGame* bg = OffBgGame::instance()) bg->SetOffBackground();
}

}  // namespace zorvane
