/*
 * Gives the physics tests a fixture that builds boxes, balls and floors and steps the engine, and
 * a component that records collision, trigger and joint-break callbacks. A test makes its objects,
 * adds a ContactLog where it wants the events, calls Steps, and then searches the entries with
 * Count and First. Objects made by Box and Ball have a Rigidbody, while StaticBox and Ground have
 * only a collider.
 */
#pragma once
// Small scenes for the physics tests: one physics step per frame of 0.02 s.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/PolygonCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "tests/support/TestEngine.h"

namespace zv::test {

// Writes down every physics callback its object receives.
class ContactLog : public Component {
    ZV_COMPONENT(ContactLog, Component)
  public:
    // One callback. Fields that a kind of event doesn't supply stay empty: a trigger fills in only
    // the name, a joint break only the force.
    struct Entry {
        std::string what;   // "enter", "stay", "exit", "trigger-enter", ..., "break"
        std::string other;  // the other object's name
        Vector3 relativeVelocity;
        std::vector<ContactPoint> contacts;
        float force = 0;
    };
    std::vector<Entry> entries;
    // Runs after the entry is stored, so a handler already finds its own event in entries.
    std::function<void(ContactLog&, const std::string&)> onEvent;

    int Count(const std::string& what) const {
        int n = 0;
        for (const Entry& e : entries) n += e.what == what ? 1 : 0;
        return n;
    }
    // Returns null if there is no such entry. The pointer goes into entries and may dangle after
    // the next callback adds one.
    const Entry* First(const std::string& what) const {
        for (const Entry& e : entries) {
            if (e.what == what) return &e;
        }
        return nullptr;
    }
    void OnCollisionEnter(const Collision& c) override { Add("enter", c); }
    void OnCollisionStay(const Collision& c) override { Add("stay", c); }
    void OnCollisionExit(const Collision& c) override { Add("exit", c); }
    void OnTriggerEnter(Collider* c) override { AddTrigger("trigger-enter", c); }
    void OnTriggerStay(Collider* c) override { AddTrigger("trigger-stay", c); }
    void OnTriggerExit(Collider* c) override { AddTrigger("trigger-exit", c); }
    void OnJointBreak(float force) override {
        entries.push_back({"break", "", {}, {}, force});
        // Keep this call last here and in the helpers below: a handler may destroy this component,
        // so no member may be touched after it.
        if (onEvent) onEvent(*this, "break");
    }

  private:
    void Add(const std::string& what, const Collision& c) {
        // Stores the name as a string and not the object, so the entry can still be read after the
        // other object is gone.
        entries.push_back(
            {what, c.gameObject ? c.gameObject->Name() : "", c.relativeVelocity, c.contacts, 0});
        if (onEvent) onEvent(*this, what);
    }
    void AddTrigger(const std::string& what, Collider* c) {
        entries.push_back({what, c ? c->GetGameObject()->Name() : "", {}, {}, 0});
        if (onEvent) onEvent(*this, what);
    }
};

class PhysicsTest : public EngineTest {
  protected:
    // 50 steps make one second.
    static constexpr float kStep = 0.02f;
    PhysicsWorld& World() { return PhysicsWorld::Get(); }
    // Frames of exactly one physics step each.
    void Steps(int n) {
        for (int i = 0; i < n; ++i) engine->Frame(kStep);
    }
    GameObject* StaticBox(const std::string& name, const Vector3& position, const Vector3& size,
                          float angleZ = 0) {
        GameObject* go = GameObject::Create(name);
        go->GetTransform()->SetPosition(position);
        go->GetTransform()->SetEulerAngles({0, 0, angleZ});
        go->AddComponent<BoxCollider>()->SetSize(size);
        return go;
    }
    // A wide floor whose top is at y = top.
    GameObject* Ground(float top = 0) { return StaticBox("Ground", {0, top - 0.5f, 0}, {100, 1, 4}); }
    // The body starts with its default settings apart from the mass; tests switch off gravity or
    // make it kinematic through the returned pointer before they step.
    Rigidbody* Box(const std::string& name, const Vector3& position, const Vector3& size = {1, 1, 1},
                   float mass = 1) {
        GameObject* go = GameObject::Create(name);
        go->GetTransform()->SetPosition(position);
        go->AddComponent<BoxCollider>()->SetSize(size);
        auto* rb = go->AddComponent<Rigidbody>();
        rb->mass = mass;
        return rb;
    }
    // The defaults give a moment of 0.4 * 1 * 0.25 = 0.1, which the motor tests count on.
    Rigidbody* Ball(const std::string& name, const Vector3& position, float radius = 0.5f, float mass = 1) {
        GameObject* go = GameObject::Create(name);
        go->GetTransform()->SetPosition(position);
        go->AddComponent<SphereCollider>()->SetRadius(radius);
        auto* rb = go->AddComponent<Rigidbody>();
        rb->mass = mass;
        return rb;
    }
};

}  // namespace zv::test
