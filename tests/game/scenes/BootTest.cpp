// The boot scene: the catalogue name lists filled from the resources (without the "None"
// entries of vehicles and props, once each on a second boot), the logo fading in while the
// boot moves on, the stored keys it resets, and "Menu" after the waits.
#include <algorithm>
#include <string>

#include "engine/core/Time.h"
#include "engine/render/SpriteRenderer.h"
#include "game/data/GameData.h"
#include "game/data/StoredEntry.h"
#include "game/services/CheckNetwork.h"
#include "game/ui/FirstScene.h"
#include "tests/game/scenes/SceneFixture.h"

namespace zorvane::test {
namespace {

using BootTest = SceneTest;

bool HasNone(const std::vector<std::string>& names) {
    return std::any_of(names.begin(), names.end(),
                       [](const std::string& n) { return n.find("None") != std::string::npos; });
}

TEST_F(BootTest, TheCatalogueNamesAreFilledOnceWithoutNone) {
    engine->LoadSceneNow("First");
    EXPECT_FALSE(GameData::listNameLevel.empty());
    EXPECT_FALSE(GameData::listNameDoll.empty());
    EXPECT_FALSE(GameData::listNameVehicle.empty());
    EXPECT_FALSE(GameData::listNameProp.empty());
    EXPECT_FALSE(HasNone(GameData::listNameVehicle));
    EXPECT_FALSE(HasNone(GameData::listNameProp));
    const size_t levels = GameData::listNameLevel.size();
    const size_t vehicles = GameData::listNameVehicle.size();
    // A second boot in the process (a backup restore) builds them from empty.
    FirstScene::GetNameLevel();
    FirstScene::GetNameVehicle();
    EXPECT_EQ(GameData::listNameLevel.size(), levels);
    EXPECT_EQ(GameData::listNameVehicle.size(), vehicles);
}

TEST_F(BootTest, TheLogoIsStillFadingWhenTheBootMovesOnToTheMenu) {
    StoredEntry::WriteInt("focusedChild", 4);
    StoredEntry::WriteFloat("LastTimeGetReward", 123.0f);
    zv::Time::SetTimeScale(3.0f);
    engine->LoadSceneNow("First");
    EXPECT_FLOAT_EQ(zv::Time::TimeScale(), 1.0f);
    auto* logo = Find("Logo")->GetComponent<zv::SpriteRenderer>();
    Frames(2);
    EXPECT_FLOAT_EQ(logo->color.a, 0.0f);
    // 0.5 s delay, then 2 s of the 4 s fade when the menu is asked for.
    ASSERT_TRUE(RunUntil([] { return Loading::IsVisible(); }, 400));
    EXPECT_NEAR(zv::Time::Now(), 2.5f, 0.05f);
    EXPECT_NEAR(logo->color.a, 0.5f, 0.03f);
    EXPECT_EQ(StoredEntry::ReadInt("focusedChild"), -1);
    EXPECT_EQ(StoredEntry::ReadFloat("LastTimeGetReward"), 0.0f);
    ASSERT_TRUE(RunUntil([this] { return engine->ActiveSceneName() == "Menu"; }, 60));
}

TEST_F(BootTest, TheBootSceneGivesTheNoConnectionPanelItsLook) {
    engine->LoadSceneNow("First");
    auto* check = CheckNetwork::instance.Get();
    ASSERT_NE(check, nullptr);
    zv::GameObject* internet = check->internetPanel.Get();
    ASSERT_NE(internet, nullptr);
    EXPECT_FALSE(internet->ActiveSelf());
    check->ActiveInternet(true);
    Frames(2);
    zv::GameObject* ok = internet->GetTransform()->Find("Window/OkButton")->GetGameObject();
    Click(ok);
    EXPECT_FALSE(check->PanelShown());
}

}  // namespace
}  // namespace zorvane::test
