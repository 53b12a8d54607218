// The traps of the built-in levels and the props on their slots: each level carries the traps
// its name promises; every prop of the catalogue stands on every slot of every level without
// falling through, flying off or going off by itself; and pictures of runs at the moment a
// blast, an arrow and a saw reach the doll, for people to look at.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/physics/FixedJoint.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "game/data/App.h"
#include "game/physics/Arrow.h"
#include "game/physics/Doll.h"
#include "game/physics/DollPart.h"
#include "game/physics/Explosive.h"
#include "game/physics/PropPlaceholder.h"
#include "game/physics/Saw.h"
#include "game/physics/Vehicle.h"
#include "game/ui/LevelColors.h"
#include "tests/game/physics/DollScene.h"
#include "tests/game/run/LevelFixture.h"

namespace zorvane {
namespace {

// One fixture serves both a plain test over the whole list and a test run once per level.
// GetParam() has a value in the TEST_P alone, which is why the plain test goes through the names
// itself.
class LevelTrapsTest : public test::DollScene, public ::testing::WithParamInterface<std::string> {
  protected:
    // Gives null both when the template is not found and when its root has no Level, so one check
    // by the caller covers the two cases.
    Level* Load(const std::string& name) {
        zv::GameObject* go = zv::Resources::Instantiate("LevelsNew/" + name);
        return go ? go->GetComponent<Level>() : nullptr;
    }
};

// The kinds of trap a level's name promises, by their components.
TEST_F(LevelTrapsTest, EachLevelCarriesTheTrapsItsNamePromises) {
    // The keys must match the template names letter for letter. A level added to the list without
    // an entry here stops the test at the lookup below instead of passing unchecked.
    const std::map<std::string, std::vector<std::string>> promised = {
        {"1. Simple Stairs", {"Bomb", "Bouncy", "GlassPart"}},
        {"2. Rat Hole", {"Piston", "Saw", "Bomb"}},
        {"3. Torture Room", {"Pendulum", "ArrowsLauncher", "Saw", "BowTurrel"}},
        {"4. Slide Box", {"SpeedBoost", "GlassPart", "Bomb", "Bouncy"}},
        {"5. Race To Fall", {"SpeedBoost", "Slow", "Bomb", "Spring"}},
        {"6. Big Stair", {"Bomb", "AngularVelocity", "Spring"}},
        {"7. Space Dash", {"Wind", "Spring", "ThunderTurret", "Slow"}},
        {"8. Spin to win", {"AngularVelocity", "Saw"}},
        {"9. Over Speed", {"SpeedBoost", "Piston", "Saw"}},
        {"10. Slide Hill", {"Bouncy", "Bomb", "Spring"}},
        {"11. Brick Dance", {"Piston", "Pendulum", "BowTurrel"}},
        {"12. Brick Grave", {"Spawner", "ArrowsLauncher", "Bomb", "Saw", "ThunderTurret"}},
        {"13. Fall Two Fate", {"Wind", "BowTurrel", "Saw", "Bomb"}},
        {"14. To the moon", {"SpeedBoost", "Slow", "ThunderTurret", "Bomb"}},
        {"15. The bug", {"Saw", "Piston", "Pendulum", "ArrowsLauncher", "Bomb", "AngularVelocity", "ThunderTurret"}},
    };
    // The first seven names count towards firstHalf and the rest towards secondHalf, so the
    // comparison at the end depends on the order in which LevelTemplateNames lists the levels.
    size_t firstHalf = 0, secondHalf = 0;
    int index = 0;
    for (const std::string& name : test::LevelTemplateNames()) {
        SCOPED_TRACE(name);
        const auto it = promised.find(name);
        ASSERT_NE(it, promised.end());
        const zv::Template* level = zv::Resources::Load("LevelsNew/" + name);
        ASSERT_NE(level, nullptr);
        zv::GameObject* go = level->Instantiate();
        std::set<std::string> kinds;
        size_t traps = 0;
        // Counts the direct children of the group "Traps", so a trap made of several nodes counts
        // once. A level without that group adds nothing to its half.
        if (zv::Transform* group = go->GetTransform()->Find("Traps")) traps = group->Children().size();
        for (const auto& c : go->GetComponentsInChildren<zv::Component>(true)) kinds.insert(c->GetType().Name());
        // A bomb's kind is its base's as well.
        for (Explosive* e : go->GetComponentsInChildren<Explosive>(true)) kinds.insert(e->GetType().Name());
        // A promised kind must be there, but further kinds do no harm: the table is a minimum and
        // not a full list.
        for (const std::string& kind : it->second) EXPECT_TRUE(kinds.contains(kind)) << kind;
        (index < 7 ? firstHalf : secondHalf) += traps;
        ++index;
        // The level is removed and a step run before the next one is made, so the fifteen levels
        // do not pile up in one scene.
        zv::Object::Destroy(go);
        Steps(1);
    }
    EXPECT_GT(secondHalf, firstHalf) << "the later levels are the more dangerous";
}

// Every prop of the catalogue on every slot: a second later its bodies stand where they were
// put (a brick may fall off a wall, nothing falls through or flies off) and nothing has blown.
TEST_P(LevelTrapsTest, EveryPropStandsOnEverySlot) {
    LoadEffects();
    MakeGame();
    Level* level = Load(GetParam());
    ASSERT_NE(level, nullptr);
    Steps(1);
    // Without slots the loops below would place nothing and check nothing, so an empty list is
    // refused first.
    ASSERT_FALSE(level->PropPlaceholders.empty());
    int placed = 0;
    for (const std::string& prop : App::PropNames()) {
        // The catalogue has entries for having no prop at all. They have nothing to place, and are
        // left out of the count of 18 below too.
        if (prop.find("None") != std::string::npos) continue;
        for (const auto& slotRef : level->PropPlaceholders) {
            PropPlaceholder* slot = slotRef.Get();
            ASSERT_NE(slot, nullptr);
            SCOPED_TRACE(prop + " on slot " + std::to_string(slot->Index()));
            zv::GameObject* go = zv::Resources::Instantiate("PropsNew1/" + prop);
            ASSERT_NE(go, nullptr);
            const zv::Vector3 at = slot->GetTransform()->Position();
            go->GetTransform()->SetPosition(at);
            // Fifty steps are one second, time enough for a body without support to drop well past
            // the lower limit.
            Steps(50);
            // The limits are taken from the slot and not from the body's own start. For a slot at
            // (10, 3) a body must end with x between 6 and 14 and y between 1.5 and 11, which
            // leaves room for tall props and for a brick that tumbles.
            for (zv::Rigidbody* body : go->GetComponentsInChildren<zv::Rigidbody>()) {
                const zv::Vector3 p = body->Position();
                EXPECT_LT(std::fabs(p.x - at.x), 4.0f) << body->GetGameObject()->Name();
                EXPECT_GT(p.y, at.y - 1.5f) << body->GetGameObject()->Name() << " fell through";
                EXPECT_LT(p.y, at.y + 8.0f) << body->GetGameObject()->Name() << " flew off";
            }
            for (Explosive* e : go->GetComponentsInChildren<Explosive>()) EXPECT_FALSE(e->IsBlowed());
            // The prop goes, and a step passes, before the next one arrives. Otherwise two props
            // would share the slot and push each other away.
            zv::Object::Destroy(go);
            Steps(1);
            ++placed;
        }
    }
    // Proves that no prop was skipped unnoticed: a level with four slots must give 72. The 18 has
    // to change along with the catalogue.
    EXPECT_EQ(placed, 18 * static_cast<int>(level->PropPlaceholders.size()));
}

// Makes one test for each level, so a failure names its level and a single level can be run alone.
INSTANTIATE_TEST_SUITE_P(Catalogue, LevelTrapsTest, ::testing::ValuesIn(test::LevelTemplateNames()),
                         test::LevelParamName);

// A run on foot, photographed when something the test looks for happens to the doll.
class TrapPictures : public test::DollScene {
  protected:
    using Moment = std::function<bool(Doll*)>;
    // Runs the level on the vehicle named (on foot for "") until `moment`, then `after` steps
    // more, and writes the picture; false when the moment never came.
    bool Picture(const std::string& levelName, const std::string& vehicleName, const Moment& moment, int after,
                 const std::string& file) {
        // The scene is put together in the order a run needs: level, doll, vehicle with the doll
        // in its pose, camera, colours, and then the start. An early return gives false before
        // anything has moved.
        LoadEffects();
        MakeGame();
        zv::GameObject* go = zv::Resources::Instantiate("LevelsNew/" + levelName);
        Level* level = go ? go->GetComponent<Level>() : nullptr;
        if (!level) return false;
        // On foot the doll gets pose 0. For a vehicle it is made with -1, and its pose comes from
        // the vehicle's first one below.
        Doll* doll = MakeDoll("Simple", vehicleName.empty() ? 0 : -1);
        Vehicle* vehicle = nullptr;
        if (!vehicleName.empty()) {
            zv::GameObject* v = zv::Resources::Instantiate("VehiclesNew/" + vehicleName);
            vehicle = v ? v->GetComponent<Vehicle>() : nullptr;
            // Checked before front() is called, since taking the first element of an empty list is
            // undefined.
            if (!vehicle || vehicle->Poses().empty()) return false;
            doll->SetPose(*vehicle->Poses().front());
            vehicle->SetDoll(doll);
            Game::Instanse()->SetVehicle(vehicle);
        }
        // The camera must exist before the colouring, which writes its background colour.
        zv::Camera* cam = test::MakeCamera({0, 0, 0}, 5.5f);
        LevelColors::Apply(cam, level->GetTransform());
        Steps(1);
        // The vehicle's share is added before the doll starts, so its holders have the full
        // breaking force from the first step.
        if (vehicle) doll->HoldersBreakForce += vehicle->AddDollHoldersBreakForce();
        doll->StartSimulate(1);
        level->Spawn();
        if (vehicle) vehicle->StartSimulate(1, false);
        Game::Instanse()->StartDismount();
        // Waits at most 1500 steps, which is 30 seconds of the run, and asks after each step
        // whether the moment has come.
        for (int i = 0; i < 1500; ++i) {
            Steps(1);
            if (!moment(doll)) continue;
            Steps(after);
            // The position is read after the extra steps, so the picture is centred on where the
            // doll is now and not on where it was when the moment came.
            const zv::Vector3 p = doll->TransformToFollow()->Position();
            test::MakeCamera({p.x, p.y + 0.5f, 0}, 5.5f);
            Steps(0);
            std::printf("%s: the moment at step %d, doll at %.1f, %.1f\n", levelName.c_str(), i, p.x, p.y);
            // The result is that of the saving, so false can also mean that the picture could not
            // be written.
            return zv::Screenshot::Save(test::ShotFolder() + "/" + file, 1280, 720);
        }
        return false;
    }
    // Static, so that a moment written as a lambda without captures can call it.
    static float Distance(const zv::Vector3& a, const zv::Vector3& b) { return (a - b).Magnitude(); }
};

TEST_F(TrapPictures, ABlastNextToTheDoll) {
    const Moment blast = [](Doll* doll) {
        for (Explosive* e : zv::Engine::Current().FindObjectsOfType<Explosive>()) {
            // A blast counts when its centre is less than 5 units from the doll, which keeps it
            // inside the picture; one elsewhere in the level is passed over.
            if (e->HasBlown() && Distance(e->BlastCentre(), doll->TransformToFollow()->Position()) < 5) return true;
        }
        return false;
    };
    // Four steps, or 0.08 seconds, after the blast is noticed the picture is taken, while its
    // effects are still young.
    EXPECT_TRUE(Picture("4. Slide Box", "", blast, 4, "midrun-blast-SlideBox.png"));
}

TEST_F(TrapPictures, ArrowsStuckInTheDoll) {
    const Moment stuck = [](Doll*) {
        int n = 0;
        for (Arrow* a : zv::Engine::Current().FindObjectsOfType<Arrow>()) {
            // An arrow counts as stuck in the doll when its fixed joint holds it to a body that is
            // a DollPart. An arrow still in flight has no such joint, and one held by a wall or by
            // nothing is not counted.
            const zv::FixedJoint* j = a->GetGameObject()->GetComponent<zv::FixedJoint>();
            const zv::Rigidbody* into = j ? j->connectedBody.Get() : nullptr;
            if (into && into->GetGameObject()->GetComponent<DollPart>()) ++n;
        }
        // Two arrows are asked for, so a single lucky hit does not end the wait.
        return n >= 2;
    };
    EXPECT_TRUE(Picture("3. Torture Room", "Shop Cart", stuck, 10, "midrun-arrows-TortureRoom.png"));
}

TEST_F(TrapPictures, ASawCuttingTheDoll) {
    const Moment cut = [](Doll*) {
        for (Saw* saw : zv::Engine::Current().FindObjectsOfType<Saw>()) {
            // The extra 0.05 lets a part that just touches the saw's surface count, since bodies
            // kept apart by the physics may never truly overlap.
            const float r = saw->GetGameObject()->GetComponent<zv::SphereCollider>()->Radius() + 0.05f;
            for (zv::Collider* c : zv::Physics::OverlapSphere(saw->GetTransform()->Position(), r)) {
                if (c->GetGameObject()->GetComponent<DollPart>()) return true;
            }
        }
        return false;
    };
    EXPECT_TRUE(Picture("15. The bug", "Shop Cart", cut, 4, "midrun-saw-TheBug.png"));
}

}  // namespace
}  // namespace zorvane
