/*
 * Splits the start-up in two. Awake resets the time scale, stops the music and fills the name
 * lists through the shared FillNames; Start then launches Boot, which shows the logo over timed
 * waits. Only after those waits does Boot initialise App, read the stored records into App's lists
 * and ask for the menu.
 */
#include "game/ui/FirstScene.h"

#include <exception>
#include <memory>

#include "engine/core/FloatText.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/ObjectTree.h"
#include "engine/core/Time.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Resources.h"
#include "engine/tween/Tweens.h"
#include "game/data/App.h"
#include "game/data/CustomLevel.h"
#include "game/data/CustomLevelsManager.h"
#include "game/data/DismountData.h"
#include "game/data/GameData.h"
#include "game/data/StoredEntry.h"
#include "game/replay/ReplayManager.h"
#include "game/ui/Loading.h"
#include "game/ui/MusicManager.h"

namespace zorvane {

using namespace zv;

namespace {
// Empties the list first, so a repeated call does not double the names. With skipNone set, a name
// is left out when "None" occurs anywhere in it, in that exact case.
void FillNames(std::vector<std::string>& list, const char* folder, bool skipNone, const char* what) {
    list.clear();
    for (const Template* t : Resources::LoadAll(folder)) {
        if (skipNone && t->Name().find("None") != std::string::npos) continue;
        list.push_back(t->Name());
    }
    Log::Message(std::string("Total ") + what + " " + FormatInt(static_cast<long long>(list.size())));
}
}  // namespace

ZV_REGISTER(FirstScene) {
    t.Field("_logo", &FirstScene::_logo)
        .Field("_logoShowDelay", &FirstScene::_logoShowDelay)
        .Field("_logoShowTime", &FirstScene::_logoShowTime)
        .Field("_logoStandTime", &FirstScene::_logoStandTime);
}

void FirstScene::GetNameLevel() {
    FillNames(GameData::listNameLevel, "LevelsNew/", false, "level");
}
void FirstScene::GetNameDoll() {
    FillNames(GameData::listNameDoll, "DollsNew/", false, "doll");
}
void FirstScene::GetNameVehicle() {
    FillNames(GameData::listNameVehicle, "VehiclesNew/", true, "vehicle");
}
void FirstScene::GetNameProp() {
    FillNames(GameData::listNameProp, "propsNew1/", true, "prop");
}

void FirstScene::Awake() {
    // Boot's waits follow scaled time, so a scale left over from another scene would stretch or
    // shorten them, and a scale of 0 would hold them for good.
    Time::SetTimeScale(1.0f);
    MusicManager::Init();
    MusicManager::StopMusic(false);
    GetNameLevel();
    GetNameDoll();
    GetNameVehicle();
    GetNameProp();
}

void FirstScene::Start() {
    StartSequence(Boot());
}

void FirstScene::LoadStoredRecords() {
    // Both lists are emptied before reading, so calling this again does not add the same records
    // twice.
    App::ReplaysData().Clear();
    App::CustomLevels().clear();
    // One try covers both reads: an exception among the replays also skips the custom levels,
    // while entries already added stay in their lists.
    try {
        for (const std::string& name : ReplayManager::LoadReplaysNames()) {
            auto record = ReplayManager::LoadReplayAdditionalData(name);
            // A replay without additional data is still listed, with a null record, so users of
            // the index must test for null.
            App::AddReplayData(name, record ? std::make_shared<DismountData>(std::move(*record)) : nullptr);
        }
        App::SortReplaysData();
        for (CustomLevel& level : CustomLevelsManager::LoadLevels())
            App::CustomLevels().push_back(std::make_shared<CustomLevel>(std::move(level)));
    } catch (const std::exception& e) {
        Log::Exception(std::string("Stored replays and levels could not be read: ") + e.what());
    }
}

Sequence FirstScene::Boot() {
    SpriteRenderer* logo = _logo.Get();
    // Starts fully transparent, so the logo stays unseen through the first delay.
    if (logo) logo->color = {1, 1, 1, 0};
    co_await WaitSeconds(_logoShowDelay);
    if (logo) {
        Tweens::ColorOf(logo, Color{1, 1, 1, 1}, 4.0f).SetEase(Ease::Linear).SetUpdate(UpdateType::Scaled);
    }
    // With the default times, App::Init is reached 2.5 seconds after Boot starts: 0.5 before the
    // fade and 2 here.
    co_await WaitSeconds(_logoShowTime + _logoStandTime);
    App::Init();
    LoadStoredRecords();
    Loading::Load("Menu");
    // No wait separates these writes from the load call above, so they happen in the same step of
    // the sequence.
    StoredEntry::WriteFloat("LastTimeGetReward", 0.0f);
    StoredEntry::WriteInt("focusedChild", -1);
}

}  // namespace zorvane
