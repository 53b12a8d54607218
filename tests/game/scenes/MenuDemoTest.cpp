// The menu's background demo: a rider on a vehicle riding down a level at ten times normal
// speed behind the menu, one set of loose props let go, the camera following; the time scale
// back to normal when the menu is left for a run or the sandbox; and many menu visits in a row.
#include <algorithm>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/physics/FixedJoint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "game/data/App.h"
#include "game/data/GameData.h"
#include "game/data/UserData.h"
#include "game/physics/CameraFollow.h"
#include "game/physics/Doll.h"
#include "game/physics/DollPart.h"
#include "game/physics/Vehicle.h"
#include "game/physics/VehiclePart.h"
#include "game/run/Game.h"
#include "game/ui/MainScreen.h"
#include "tests/game/scenes/SceneFixture.h"

namespace zorvane::test {
namespace {

class MenuDemoTest : public SceneTest {
  protected:
    MenuDemoTest() { zv::Log::SetMinLevel(zv::LogLevel::Warning); }
    ~MenuDemoTest() override { zv::Log::SetMinLevel(zv::LogLevel::Message); }

    MainMenu* OpenMenu() {
        App::Init();
        engine->LoadSceneNow("Menu");
        Frames(1);
        return MainMenu::Instance();
    }
    static zv::Vector3 Spine(const Doll& doll) { return doll.PartBody(Doll::Spine1)->Position(); }
};

TEST_F(MenuDemoTest, TheRiderSitsOnItsVehicleAndRidesDownTheCourseAtTenTimesSpeed) {
    MainMenu* menu = OpenMenu();
    ASSERT_NE(menu, nullptr);
    Doll* doll = menu->Doll();
    ASSERT_NE(doll, nullptr);
    ASSERT_NE(menu->_vehicle.Get(), nullptr);
    EXPECT_FLOAT_EQ(zv::Time::TimeScale(), MainMenu::kDemoTimeScale);

    // Started as a silent, unscored ride: no behaviour springs, no slow motion, no game.
    EXPECT_TRUE(doll->IsSimulating());
    EXPECT_FALSE(doll->IsUseBehaviour);
    EXPECT_FALSE(doll->isSlow);
    EXPECT_EQ(Game::Instanse(), nullptr);
    EXPECT_EQ(doll->GetTransform()->Position(), MainMenu::kDemoDollPosition);
    // Silent: every sound of the rider and its vehicle, the scream included.
    for (zv::Component* rider :
         {static_cast<zv::Component*>(doll), static_cast<zv::Component*>(menu->_vehicle.Get())}) {
        for (zv::AudioSource* source : rider->GetComponentsInChildren<zv::AudioSource>(true))
            EXPECT_TRUE(source->mute) << source->GetGameObject()->Name();
    }
    ASSERT_NE(doll->ScreamSound.Get(), nullptr);
    // Held on the vehicle by the demo's own holders, each glued to a body of the vehicle.
    ASSERT_FALSE(doll->holderJoints.empty());
    std::vector<zv::Rigidbody*> vehicleBodies;
    for (const auto& part : menu->_vehicle->Parts()) vehicleBodies.push_back(part->Rigidbody());
    for (const auto& joint : doll->holderJoints) {
        ASSERT_TRUE(joint);
        EXPECT_NE(std::find(vehicleBodies.begin(), vehicleBodies.end(), joint->connectedBody.Get()),
                  vehicleBodies.end());
    }
    for (zv::Rigidbody* body : vehicleBodies) EXPECT_FALSE(body->isKinematic);

    // One prop set is out and loose; the others stay hidden.
    ASSERT_FALSE(menu->_props.empty());
    int active = 0;
    for (size_t i = 0; i < menu->_props.size(); ++i) {
        zv::GameObject* set = menu->_props[i].Get();
        ASSERT_NE(set, nullptr);
        active += set->ActiveSelf() ? 1 : 0;
        EXPECT_EQ(set->ActiveSelf(), static_cast<int>(i) == menu->numSelect);
    }
    EXPECT_EQ(active, 1);
    for (zv::Rigidbody* body : menu->_props[menu->numSelect]->GetComponentsInChildren<zv::Rigidbody>(true))
        EXPECT_FALSE(body->isKinematic);

    // Half a second of real time is five seconds of the ride: down the course and to the right,
    // the camera after it.
    const zv::Vector3 start = Spine(*doll);
    const zv::Vector3 camera = zv::Camera::Main()->GetTransform()->Position();
    const float game = zv::Time::Now();
    Frames(30);
    EXPECT_NEAR(zv::Time::Now() - game, 5.0f, 0.1f);
    const zv::Vector3 later = Spine(*doll);
    EXPECT_GT(later.x - start.x, 10.0f);
    EXPECT_LT(later.y, start.y);
    EXPECT_GT(zv::Camera::Main()->GetTransform()->Position().x - camera.x, 5.0f);
    Shot("menu_demo");
}

TEST_F(MenuDemoTest, LeavingTheMenuBringsTheTimeScaleBackToOne) {
    struct Case {
        const char* name;
        void (*leave)();
    };
    const Case cases[] = {
        {"a level from the list", [] { MainMenu::Instance()->LoadLevel(App::LevelNames().front()); }},
        {"the sandbox button",
         [] {
             App::UserData().SetAndSaveItemBuyStatus("CheatMode", true);
             MainScreen::instance()->_cheatModeButton->Press();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OpenMenu();
        Frames(70);
        ASSERT_FLOAT_EQ(zv::Time::TimeScale(), MainMenu::kDemoTimeScale);
        c.leave();
        ASSERT_TRUE(RunUntil([this] { return engine->ActiveSceneName() == "Game"; }, 120));
        Frames(2);
        EXPECT_NEAR(zv::Time::TimeScale(), 1.0f, 0.02f);
        EXPECT_EQ(MainMenu::Instance(), nullptr);
    }
}

TEST_F(MenuDemoTest, RepeatedMenuVisitsEachBuildOneFreshDemo) {
    for (int visit = 0; visit < 6; ++visit) {
        SCOPED_TRACE("visit " + std::to_string(visit));
        MainMenu* menu = OpenMenu();
        ASSERT_NE(menu, nullptr);
        ASSERT_NE(menu->Doll(), nullptr);
        Frames(20 + 15 * visit);  // leave at different moments of the ride
        EXPECT_EQ(engine->FindObjectsOfType<Doll>(true).size(), 1u);
        EXPECT_EQ(engine->FindObjectsOfType<Vehicle>(true).size(), 1u);
        EXPECT_FLOAT_EQ(zv::Time::TimeScale(), MainMenu::kDemoTimeScale);
        if (visit % 2 == 0) {
            menu->LoadLevel(App::LevelNames().front());
            ASSERT_TRUE(RunUntil([this] { return engine->ActiveSceneName() == "Game"; }, 120));
        }
    }
}

}  // namespace
}  // namespace zorvane::test
