// Every built-in level template: it loads as a level with its floor and ground, its slots,
// box points and spawners stand on or above the ground, the catalogue grows harder, and a
// picture of the whole course is written for people to look at.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "engine/render/SpriteRenderer.h"
#include "game/data/App.h"
#include "game/physics/Ground.h"
#include "game/physics/PropPlaceholder.h"
#include "game/physics/Spawner.h"
#include "game/ui/LevelColors.h"
#include "tests/game/data/DataFixture.h"
#include "tests/game/run/LevelFixture.h"
#include "tests/support/TestEngine.h"

namespace zorvane {
namespace {

class LevelTemplateTest : public zv::test::EngineTest, public ::testing::WithParamInterface<std::string> {
protected:
    Level* Load() {
        zv::GameObject* go = zv::Resources::Instantiate("LevelsNew/" + GetParam());
        return go ? go->GetComponent<Level>() : nullptr;
    }
    test::FreshGame game;
};

TEST_P(LevelTemplateTest, LoadsWithFloorGroundAndItsPlaces) {
    Level* level = Load();
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->Name(), GetParam());
    EXPECT_EQ(Level::Instance(), level);

    zv::Transform* floor = level->GetTransform()->Find("floor");
    ASSERT_NE(floor, nullptr);
    EXPECT_NE(floor->GetComponent<zv::SpriteRenderer>(), nullptr);
    EXPECT_NE(floor->GetComponent<zv::BoxCollider>(), nullptr);
    EXPECT_NE(floor->GetComponent<Ground>(), nullptr);
    // Every solid piece of the course is ground (the traps are things of their own).
    int solids = 0;
    zv::Transform* traps = level->GetTransform()->Find("Traps");
    for (zv::Collider* c : level->GetGameObject()->GetComponentsInChildren<zv::Collider>()) {
        if (c->IsTrigger() || (traps && c->GetTransform()->IsChildOf(traps))) continue;
        ++solids;
        EXPECT_NE(c->GetComponent<Ground>(), nullptr) << c->GetGameObject()->Name();
    }
    EXPECT_GE(solids, 5);
    const zv::Bounds bounds = test::LevelBounds(*level);

    // The start: the rider at the origin and the online opponent 20 units to its left.
    float d = 0;
    ASSERT_NE(test::GroundBelow({0, 0.5f, 0}, 1, &d), nullptr);
    EXPECT_NEAR(d, 0.5f, 0.05f);
    ASSERT_NE(level->positionFake.Get(), nullptr);
    EXPECT_NE(test::GroundBelow(level->positionFake->Position() + zv::Vector3{0, 0.5f, 0}, 1), nullptr);

    // Slots stand on the ground, where a prop can sit.
    ASSERT_FALSE(level->PropPlaceholders.empty());
    EXPECT_FLOAT_EQ(level->PropLocation, static_cast<float>(level->PropPlaceholders.size()));
    for (const auto& slot : level->PropPlaceholders) {
        const zv::Vector3 p = slot->GetTransform()->Position();
        SCOPED_TRACE(slot->GetGameObject()->Name());
        ASSERT_NE(test::GroundBelow(p + zv::Vector3{0, 0.3f, 0}, 1, &d), nullptr);
        EXPECT_LT(d, 0.45f);
        EXPECT_GT(p.x, 3.0f) << "a slot beside the rider would take its holders";
    }
    // Box points and spawners are above ground, inside the level.
    EXPECT_FALSE(level->MysteryBox.empty());
    ASSERT_FALSE(level->MysteryBoxSpawnPoint.empty());
    for (const auto& point : level->MysteryBoxSpawnPoint) {
        ASSERT_NE(point.Get(), nullptr);
        const zv::Vector3 p = point->Position();
        EXPECT_NE(test::GroundBelow(p, 200), nullptr) << point->GetGameObject()->Name();
        EXPECT_EQ(test::GroundBelow(p + zv::Vector3{0, 0.01f, 0}, 0.6f), nullptr) << "box point in the ground";
    }
    for (const auto& spawner : level->Spawners) {
        const zv::Vector3 p = spawner->GetTransform()->Position();
        EXPECT_NE(test::GroundBelow(p, 200), nullptr);
        EXPECT_TRUE(bounds.Contains({p.x, p.y, 0}) || p.y > bounds.Min().y);
        EXPECT_FALSE(spawner->Prefabs().empty());
        for (const std::string& prefab : spawner->Prefabs()) EXPECT_NE(zv::Resources::Load(prefab), nullptr);
    }
    if (level->RewardVehicle.Get()) {
        EXPECT_FALSE(level->RewardVehicle->ActiveSelf());
    }
    EXPECT_GT(level->CameraPropsOrtho(), 5.0f);
}

TEST_P(LevelTemplateTest, PictureOfTheCourse) {
    Level* level = Load();
    ASSERT_NE(level, nullptr);
    const zv::Bounds b = test::LevelBounds(*level);
    const float w = b.Size().x, h = b.Size().y - 28;  // the end walls rise far above the course
    const float ortho = std::max(h / 2 + 2, w / 2 / (16.0f / 9.0f) + 1);
    zv::Camera* cam = test::MakeCamera({b.center.x, b.Min().y + h / 2, 0}, ortho);
    LevelColors::Apply(cam, level->GetTransform());
    level->SetPropPlaceholdersVisibility(true);
    Frames(40);
    const std::string file = test::ShotFolder() + "/level-" + test::LevelTestName(GetParam()) + ".png";
    EXPECT_TRUE(zv::Screenshot::Save(file, 1600, 900));
}

INSTANTIATE_TEST_SUITE_P(Catalogue, LevelTemplateTest, ::testing::ValuesIn(test::LevelTemplateNames()), test::LevelParamName);

class LevelCatalogueTest : public zv::test::EngineTest {
protected:
    test::FreshGame game;
};

TEST_F(LevelCatalogueTest, GrowsHarderAlongTheList) {
    const std::vector<std::string>& names = App::LevelNames();
    ASSERT_EQ(names.size(), test::LevelTemplateNames().size());
    float last = 0;
    for (const std::string& name : names) {
        const zv::Template* t = zv::Resources::Load("LevelsNew/" + name);
        ASSERT_NE(t, nullptr);
        const zv::Json* level = t->RootComponent(Level::StaticType());
        ASSERT_NE(level, nullptr) << name;
        const float complexity = level->value("LevelComplex", 0.0f);
        EXPECT_GE(complexity, last) << name;
        EXPECT_GT(complexity, 0.0f);
        last = complexity;
    }
}

}  // namespace
}  // namespace zorvane
