// The grounded search over the graph of joints: through unbroken links, through what a part
// rests on, each detector and link once.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/Rigidbody.h"
#include "game/physics/GroundDedector.h"
#include "game/physics/VehiclePart.h"
#include "tests/support/TestEngine.h"

namespace zorvane {
namespace {

class GroundDedectorTest : public zv::test::EngineTest {
  protected:
    // A detector on a body, joined by a hinge to `parent` when one is given.
    template <class D = GroundDedector>
    D* Node(const std::string& name, GroundDedector* parent = nullptr) {
        zv::GameObject* go = zv::GameObject::Create(name);
        go->GetTransform()->SetPosition({static_cast<float>(count++), 10, 0});
        go->AddComponent<zv::BoxCollider>();
        auto* body = go->AddComponent<zv::Rigidbody>();
        body->isKinematic = true;
        if (parent) go->AddComponent<zv::HingeJoint>()->connectedBody = parent->Rigidbody();
        return go->AddComponent<D>();
    }
    int count = 0;
};

TEST_F(GroundDedectorTest, LinksAreMadeOnceForTheJointToTheParentAndNumberedDownwards) {
    GroundDedector* a = Node("a");
    GroundDedector* b = Node("b", a);
    GroundDedector* c = Node("c", b);
    ASSERT_EQ(a->Links().size(), 1u);
    ASSERT_EQ(b->Links().size(), 2u);
    ASSERT_EQ(c->Links().size(), 1u);
    EXPECT_EQ(b->Links()[0], a->Links()[0]) << "one link, in the parent's list and the child's";
    EXPECT_EQ(a->Links()[0]->Parent(), a);
    EXPECT_EQ(a->Links()[0]->Child(), b);
    const int first = a->Links()[0]->Id();
    EXPECT_LT(first, 0);
    EXPECT_EQ(c->Links()[0]->Id(), first - 1);
    // A joint added later (a holder) makes no link.
    b->GetGameObject()->AddComponent<zv::HingeJoint>()->connectedBody = c->Rigidbody();
    EXPECT_EQ(b->Links().size(), 2u);
}

TEST_F(GroundDedectorTest, TheSearchReachesTheGroundThroughUnbrokenLinksOnly) {
    struct Case {
        const char* what;
        std::vector<int> touching;  // which of the chain 0-1-2-3 touch the ground
        int brokenLink;             // the link from n to n+1 that is broken, -1 for none
        bool grounded;              // seen from node 0
    };
    const Case cases[] = {
        {"nothing touches", {}, -1, false},
        {"the start touches", {0}, -1, true},
        {"the far end touches", {3}, -1, true},
        {"the end behind a broken link", {3}, 1, false},
        {"a touching part before the break", {1}, 1, true},
        {"the start itself after a break", {0}, 0, true},
    };
    for (const Case& c : cases) {
        engine.reset();
        engine = std::make_unique<zv::Engine>();
        std::vector<GroundDedector*> chain{Node("n0")};
        for (int i = 1; i < 4; ++i) chain.push_back(Node("n" + std::to_string(i), chain.back()));
        for (int i : c.touching) chain[static_cast<size_t>(i)]->SetTouchGround(true);
        if (c.brokenLink >= 0) {
            zv::Object::Destroy(chain[static_cast<size_t>(c.brokenLink + 1)]->GetComponent<zv::HingeJoint>());
            Frames(1);
        }
        EXPECT_EQ(chain[0]->CheckForGrounded(), c.grounded) << c.what;
    }
}

TEST_F(GroundDedectorTest, APartRestingOnAVehicleIsGroundedOnlyWhenTheVehicleIs) {
    GroundDedector* root = Node("spine1");
    GroundDedector* arm = Node("arm", root);
    VehiclePart* body = Node<VehiclePart>("body");
    VehiclePart* wheel = Node<VehiclePart>("wheel", body);
    arm->SetCollided(body);
    EXPECT_FALSE(root->CheckForGrounded()) << "the vehicle is in the air";
    wheel->SetTouchGround(true);
    EXPECT_TRUE(root->CheckForGrounded()) << "the vehicle stands on the ground";
    zv::Object::Destroy(wheel->GetComponent<zv::HingeJoint>());
    Frames(1);
    EXPECT_FALSE(root->CheckForGrounded()) << "the wheel has broken off";
}

TEST_F(GroundDedectorTest, EachDetectorAndLinkIsVisitedOnceEvenInACycle) {
    GroundDedector* a = Node("a");
    GroundDedector* b = Node("b", a);
    GroundDedector* c = Node("c", b);
    // c rests on a, and a on c: the search must not go round.
    c->SetCollided(a);
    a->SetCollided(c);
    std::vector<int> visited;
    EXPECT_FALSE(GroundDedector::Check(a, visited));
    // Three detectors and two links, each once.
    EXPECT_EQ(visited.size(), 5u);
    std::vector<int> sorted = visited;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(std::adjacent_find(sorted.begin(), sorted.end()), sorted.end());
    EXPECT_FALSE(GroundDedector::Check(nullptr, visited));
}

}  // namespace
}  // namespace zorvane
