// The sandbox's crazy-traps switch: every trap keeps its values from its start, strengthens
// them while the switch is on and has them back exactly when it goes off.
#include <functional>

#include "game/data/GameData.h"
#include "game/physics/AngularVelocity.h"
#include "game/physics/Arrow.h"
#include "game/physics/Bomb.h"
#include "game/physics/Bouncy.h"
#include "game/physics/Pendulum.h"
#include "game/physics/Piston.h"
#include "game/physics/Saw.h"
#include "game/physics/ThunderTurret.h"
#include "game/physics/Wind.h"
#include "tests/game/physics/TrapScene.h"

namespace zorvane::test {
namespace {

using zv::Json;

// Builds each trap through TrapScene, flips GameData::isCrazyTrap and compares what the trap's
// accessors return before, during and after. The flag is shared by all the traps and is picked up
// as the scene steps, so a test steps after every flip and before it reads.
class CrazyTrapsTest : public TrapScene {
  protected:
    // The flag is static and outlives the fixture, so a test that ends with it on would hand
    // strengthened traps to the next one.
    ~CrazyTrapsTest() override { GameData::isCrazyTrap = false; }
    template <class T>
    T* Trap(const char* type, const Json& extra = Json::array()) {
        Json comps = Json::array({{{"type", "Rigidbody"}, {"isKinematic", true}}, {{"type", "SphereCollider"}}});
        for (const Json& c : extra) comps.push_back(c);
        comps.push_back({{"type", type}});
        return BuildWith<T>({{"name", type}, {"position", {0, 40, 0}}, {"components", comps}});
    }
};

TEST_F(CrazyTrapsTest, OnThenOffRestoresEveryValue) {
    Bomb* bomb = Trap<Bomb>("Bomb");
    Bouncy* bumper = Trap<Bouncy>("Bouncy");
    Saw* saw = Trap<Saw>("Saw");
    Wind* wind = Trap<Wind>("Wind");
    // Given a velocity of its own, so that the factor of 3 is checked as 2 to 6.
    AngularVelocity* rotor =
        BuildWith<AngularVelocity>({{"name", "rotor"}, {"components", {{{"type", "AngularVelocity"}, {"_velocity", 2}}}}});
    Pendulum* pendulum = Trap<Pendulum>("Pendulum");
    Piston* piston = Trap<Piston>("Piston");
    ThunderTurret* turret = Trap<ThunderTurret>("ThunderTurret");
    Arrow* arrow = Trap<Arrow>("Arrow");
    struct Value {
        const char* what;
        std::function<float()> read;
        float factor;  // while the switch is on
    };
    const std::vector<Value> values = {
        {"bomb strength", [&] { return bomb->BlowForce(); }, 2},
        {"bomb reach", [&] { return bomb->BlowRadius(); }, 1.5f},
        {"bumper", [&] { return bumper->BounceForce(); }, 5},
        {"saw speed", [&] { return saw->RotateSpeed(); }, 3},
        {"saw force", [&] { return saw->Force(); }, 3},
        {"wind", [&] { return wind->WindForce().y; }, 3},
        {"rotor", [&] { return rotor->Velocity(); }, 3},
        {"pendulum swing", [&] { return pendulum->SwingTime(); }, 1.0f / 3.0f},
        {"piston stroke", [&] { return piston->StrokeTime(); }, 1.0f / 3.0f},
        {"thunder reach", [&] { return turret->Radius(); }, 2},
        {"arrow speed", [&] { return arrow->Speed(); }, 5},
    };
    // The traps need a first step before their starting values are recorded.
    Steps(1);
    std::vector<float> before;
    for (const Value& v : values) before.push_back(v.read());
    // The second round catches a base taken from strengthened values: the bumper would then read
    // 25 times its start, not 5.
    for (int round = 0; round < 2; ++round) {
        GameData::isCrazyTrap = true;
        Steps(2);
        for (size_t i = 0; i < values.size(); ++i) {
            // Factors such as 1/3 round, so this comparison allows a small error; the one after
            // switching off is exact and needs the stored value back.
            EXPECT_FLOAT_EQ(values[i].read(), before[i] * values[i].factor) << values[i].what << ", round " << round;
        }
        GameData::isCrazyTrap = false;
        Steps(2);
        for (size_t i = 0; i < values.size(); ++i) {
            EXPECT_EQ(values[i].read(), before[i]) << values[i].what << " back, round " << round;
        }
    }
}

TEST_F(CrazyTrapsTest, TheLastRainBombsChangeBeforeItStartsIsPartOfWhatIsKept) {
    Bomb* last = Trap<Bomb>("Bomb");
    // What the bomb rain does to its last bomb before the bomb's first frame.
    last->SetBlowForce(last->BlowForce() * 10);
    last->SetBlowRadius(last->BlowRadius() * 2);
    GameData::isCrazyTrap = true;
    // The bomb's first step comes with the switch already on, so it must store its values before
    // it strengthens them.
    Steps(1);
    // The force goes 100 to 1000 by the setter, then to 2000 by the switch; the reach goes 15 to
    // 30, then to 45.
    EXPECT_EQ(last->BlowForce(), 100.0f * 20);
    EXPECT_EQ(last->BlowRadius(), 15.0f * 3);
    GameData::isCrazyTrap = false;
    Steps(1);
    // Back to the values the setters left, not to the 100 and 15 the bomb was built with.
    EXPECT_EQ(last->BlowForce(), 1000.0f);
    EXPECT_EQ(last->BlowRadius(), 30.0f);
}

}  // namespace
}  // namespace zorvane::test
