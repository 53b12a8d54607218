// Dragging a body in the sandbox: the pull toward the pointer, its damping, the release, and
// when the grab area and its label show.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Camera.h"
#include "engine/resources/Resources.h"
#include "game/data/GameData.h"
#include "game/physics/Doll.h"
#include "game/physics/DollPart.h"
#include "game/run/TouchMoving.h"
#include "tests/game/physics/DollScene.h"
#include "tests/support/TestEngine.h"

namespace zorvane {
namespace {

using zv::Vector3;

// Drives the drag component directly through its mouse handlers and checks the velocity it gives
// the body. The scene has a camera, one body with a trigger sphere as grab area, and a label as
// the body's child. A drag needs both the sandbox mode and the controllable switch; PointAt places
// the pointer, OnMouseDown takes hold, OnMouseDrag sets the velocity and the next frame damps it.
// A second fixture checks the same wiring on the real character templates.
class TouchMovingTest : public zv::test::EngineTest {
  protected:
    TouchMovingTest() {
        GameData::mode = GameMode::CheatMode;
        // Without gravity, what the body's velocity shows comes from the drag alone.
        zv::Physics::SetGravity({0, 0, 0});
        zv::GameObject* eye = zv::GameObject::Create("Main Camera");
        eye->SetTag("MainCamera");
        eye->GetTransform()->SetPosition({0, 0, -10});
        camera = eye->AddComponent<zv::Camera>();
        camera->orthographicSize = 10;

        zv::GameObject* go = zv::GameObject::Create("spine2");
        body = go->AddComponent<zv::Rigidbody>();
        body->useGravity = false;
        body->angularDrag = 0;
        grab = go->AddComponent<zv::SphereCollider>();
        grab->SetIsTrigger(true);
        label = zv::GameObject::Create("hold", go->GetTransform());
        label->GetTransform()->SetLocalPosition({0, 1.5f, 0});
        drag = go->AddComponent<TouchMoving>();
        drag->_sphereCollider = grab;
        drag->_holdText = label;
        // One frame passes before the test body, so that the new components have been updated
        // once.
        Frames(1, 0.02f);
    }
    // Mode and switch are static and would reach the next test.
    ~TouchMovingTest() override {
        GameData::mode = GameMode::Normal;
        GameData::isCharacterControllable = false;
    }

    // Takes a world point and feeds the matching screen pixel, so the tests can speak in world
    // units while the component still converts from the screen.
    void PointAt(const Vector3& world) {
        const Vector3 screen = camera->WorldToScreenPoint(world);
        zv::Input::ApplyMousePosition({screen.x, screen.y});
    }

    zv::Camera* camera = nullptr;
    zv::Rigidbody* body = nullptr;
    zv::SphereCollider* grab = nullptr;
    zv::GameObject* label = nullptr;
    TouchMoving* drag = nullptr;
};

TEST_F(TouchMovingTest, TheBodyIsPulledTowardThePointerAndDampedEveryFrame) {
    GameData::isCharacterControllable = true;
    PointAt({1, 0, 0});
    drag->OnMouseDown();
    ASSERT_TRUE(drag->isDragging);
    EXPECT_NEAR(drag->offset.x, 1, 1e-4f);
    EXPECT_NEAR(drag->offset.y, 0, 1e-4f);

    // The body was grabbed 1 to the right of its centre, so a pointer at (3, 2) wants the centre
    // at (2, 2). Times ten that gives 20 on each axis, and 18 after the damping.
    PointAt({3, 2, 0});
    drag->OnMouseDrag();
    // Ten times the way from where the body is to where the pointer holds it.
    EXPECT_NEAR(body->Velocity().x, 20, 1e-3f);
    EXPECT_NEAR(body->Velocity().y, 20, 1e-3f);
    Frames(1, 0.02f);
    // Then the frame takes 5 x 0.02 = a tenth of it away.
    EXPECT_NEAR(body->Velocity().x, 18, 1e-3f);
    EXPECT_NEAR(body->Velocity().y, 18, 1e-3f);

    drag->OnMouseUp();
    EXPECT_FALSE(drag->isDragging);
    EXPECT_EQ(body->Velocity(), Vector3::Zero()) << "let go, the body stops dead";
}

TEST_F(TouchMovingTest, ALongFrameTakesTheWholeVelocity) {
    GameData::isCharacterControllable = true;
    PointAt({0, 0, 0});
    drag->OnMouseDown();
    PointAt({0, 1, 0});
    drag->OnMouseDrag();
    // 5 x 0.25 is 1.25, more than the whole. The share taken has to stop at 1, otherwise the speed
    // of 10 would turn into -2.5 and the body would be thrown back.
    Frames(1, 0.25f);
    EXPECT_NEAR(body->Velocity().Magnitude(), 0, 1e-4f);
}

TEST_F(TouchMovingTest, WithoutTheSwitchThereIsNoGrabAreaNoLabelAndNoDrag) {
    GameData::isCharacterControllable = false;
    Frames(1, 0.02f);
    EXPECT_FALSE(grab->Enabled());
    EXPECT_FALSE(label->ActiveSelf());
    // The handlers are called directly, so the refusal must come from the component itself and not
    // only from the grab area being off.
    drag->OnMouseDown();
    drag->OnMouseDrag();
    EXPECT_FALSE(drag->isDragging);
    EXPECT_EQ(body->Velocity(), Vector3::Zero());

    GameData::isCharacterControllable = true;
    Frames(1, 0.02f);
    EXPECT_TRUE(grab->Enabled());
    EXPECT_TRUE(label->ActiveSelf());
}

TEST_F(TouchMovingTest, OutsideTheSandboxTheTemplatesLookStays) {
    GameData::mode = GameMode::Normal;
    // In the sandbox both follow the switch together, so area off with label on is a mix the
    // component wouldn't produce there; finding it unchanged proves that it left them alone.
    grab->SetEnabled(false);
    label->SetActive(true);
    Frames(3, 0.02f);
    EXPECT_FALSE(grab->Enabled());
    EXPECT_TRUE(label->ActiveSelf());
    drag->OnMouseDown();
    EXPECT_FALSE(drag->isDragging);
}

TEST_F(TouchMovingTest, TheLabelStaysUprightAsTheBodyTurns) {
    GameData::isCharacterControllable = true;
    // The label is a child of the body and would turn by 120 degrees with it, unless its world
    // rotation is set back each frame.
    drag->GetTransform()->SetRotation(zv::Quaternion::Euler(0, 0, 120));
    Frames(1, 0.02f);
    EXPECT_LT(zv::Quaternion::Angle(label->GetTransform()->Rotation(), zv::Quaternion::Identity()), 0.01f);
}

class DollDragTest : public test::DollScene {};

TEST_F(DollDragTest, EveryCharacterCanBeGrabbedByAnyBodyAndShowsItsLabelWhenAllowed) {
    for (const zv::Template* t : zv::Resources::LoadAll("DollsNew")) {
        SCOPED_TRACE(t->Name());
        Doll* doll = t->Instantiate()->GetComponent<Doll>();
        ASSERT_NE(doll, nullptr);
        ASSERT_EQ(doll->Parts().size(), 14u);
        for (const auto& [name, part] : doll->Parts()) {
            TouchMoving* drag = part->GetComponent<TouchMoving>();
            ASSERT_NE(drag, nullptr) << name;
            // All fourteen parts need the drag component, but the grab area and the label are
            // checked on this one only.
            if (name != Doll::Spine2) continue;
            ASSERT_NE(drag->_sphereCollider.Get(), nullptr);
            ASSERT_NE(drag->_holdText.Get(), nullptr);
            EXPECT_TRUE(drag->_sphereCollider->IsTrigger()) << "the grab area pushes nothing";
            // Checked before any frame has run, so this is the state stored in the template.
            EXPECT_FALSE(drag->_sphereCollider->Enabled());
            EXPECT_FALSE(drag->_holdText->ActiveSelf());
        }
        zv::Object::Destroy(doll->GetGameObject());
    }
    // Both are set before the doll is made, so its first step already finds dragging allowed.
    GameData::mode = GameMode::CheatMode;
    GameData::isCharacterControllable = true;
    Doll* doll = MakeDoll();
    Steps(1);
    TouchMoving* back = doll->GetPart(Doll::Spine2)->GetComponent<TouchMoving>();
    EXPECT_TRUE(back->_sphereCollider->Enabled());
    EXPECT_TRUE(back->_holdText->ActiveSelf());
}

}  // namespace
}  // namespace zorvane
