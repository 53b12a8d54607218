#pragma once
// A game scene for the trap tests: the controller with its score panel, a doll whose parts
// report every damage (even 0), traps built from small object trees, contacts handed to a
// trap as the physics world would, and the run's goal.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/ObjectTree.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "game/data/Goal.h"
#include "game/data/UserData.h"
#include "tests/game/physics/DollScene.h"

namespace zorvane::test {

class TrapScene : public DollScene {
  protected:
    TrapScene() { game = MakeGame(); }

    // A doll that stays where its pose put it (its parts are kinematic until a push) and
    // reports every damage: its minimum is 0.
    Doll* StillDoll(const std::string& name = "Simple") {
        Doll* d = MakeDoll(name);
        if (!d) return nullptr;
        d->MinDamage = 0;
        d->DamageToBrake = 100000;
        for (const auto& [partName, part] : d->Parts()) {
            part->Hit.Add([this](DollPart* p, int score) { hits.push_back({p->GetGameObject()->Name(), score}); });
        }
        return d;
    }
    std::vector<int> HitsOn(const std::string& part) const {
        std::vector<int> out;
        for (const auto& h : hits) {
            if (h.part == part) out.push_back(h.score);
        }
        return out;
    }

    static zv::GameObject* Build(const zv::Json& node, zv::Transform* parent = nullptr) {
        return zv::ObjectTree::Build(node, parent, "test");
    }
    template <class T>
    static T* BuildWith(const zv::Json& node, zv::Transform* parent = nullptr) {
        zv::GameObject* go = Build(node, parent);
        return go ? go->GetComponent<T>() : nullptr;
    }

    // A contact as the physics world reports it to `receiver`'s object.
    static zv::Collision Contact(zv::GameObject* other, const zv::Vector3& relativeVelocity,
                                 std::vector<zv::Vector3> points = {}, const zv::Vector3& normal = {0, 1, 0}) {
        zv::Collision c;
        c.gameObject = other;
        c.collider = other ? other->GetComponent<zv::Collider>() : nullptr;
        c.rigidbody = other ? other->GetComponent<zv::Rigidbody>() : nullptr;
        c.transform = other ? other->GetTransform() : nullptr;
        c.relativeVelocity = relativeVelocity;
        for (const zv::Vector3& p : points) {
            zv::ContactPoint cp;
            cp.point = p;
            cp.normal = normal;
            c.contacts.push_back(cp);
        }
        return c;
    }

    void UseGoal(GoalType type) {
        goal = std::make_unique<Goal>(100, type, 1000, false);
        game->SetGoal(goal.get());
        App::UserData().GoalValue().Set(0);
    }
    static float GoalValue() { return App::UserData().GoalValue().Value(); }

    // A free body of mass 1 without gravity, to read pushes from its speed.
    static zv::GameObject* FreeBody(const char* name, const zv::Vector3& at, float mass = 1) {
        return Build({{"name", name},
                      {"position", {at.x, at.y, at.z}},
                      {"components",
                       {{{"type", "Rigidbody"}, {"mass", mass}, {"useGravity", false}, {"angularDrag", 0}},
                        {{"type", "SphereCollider"}, {"radius", 0.2}}}}});
    }

    struct Hit {
        std::string part;
        int score;
    };
    Game* game = nullptr;
    std::vector<Hit> hits;
    std::unique_ptr<Goal> goal;
};

}  // namespace zorvane::test
