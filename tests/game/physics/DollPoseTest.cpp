// Poses: applying, recording, the push arrow, hidden objects, the shipped set.
#include <cmath>
#include <filesystem>
#include <fstream>

#include "engine/physics/HingeJoint.h"
#include "tests/game/physics/DollScene.h"

namespace zorvane::test {
namespace {

using zv::Vector3;

// Checks what applying a DollPose does to a doll built from a shipped template. Poses come from
// the shipped folder, from Save, from SetRoot and Add, or from JSON files the test writes; SetPose
// applies them and the results are read back from the transforms. MakeDoll with -1 leaves the doll
// as its template built it, while an index also fills the shared poses list that the save test
// reuses.
class DollPoseTest : public DollScene {
  protected:
    // The largest gap between the two sides of any of the doll's hinges.
    static float WorstJointGap(const Doll& doll) {
        float worst = 0;
        for (const auto& [name, part] : doll.Parts()) {
            const zv::HingeJoint* h = part->Joint();
            // The root part has no hinge, and a hinge without a connected body has no second side
            // to measure. With no usable hinge the result is 0.
            if (!h || !h->connectedBody) continue;
            // Each anchor is local to its own body, so the two are compared in world space. No
            // physics step runs after SetPose, so nothing pulls badly placed parts together first.
            const Vector3 a = part->GetTransform()->TransformPoint(h->anchor);
            const Vector3 b = h->connectedBody->GetTransform()->TransformPoint(h->connectedAnchor);
            worst = std::max(worst, Vector3::Distance(a, b));
        }
        return worst;
    }
    static Vector3 At(const Doll& doll, const char* part) {
        return doll.GetPart(part)->GetTransform()->Position();
    }
};

TEST_F(DollPoseTest, TheShippedSetLoadsInOrderAndKeepsEveryJointTogether) {
    const auto set = DollPose::LoadAll("Poses/NoVehicle/");
    ASSERT_GE(set.size(), 5u);
    // Strictly ascending, so two equal names fail as well. MakeDoll picks a pose by its index, so
    // this order decides which one a test gets.
    for (size_t i = 1; i < set.size(); ++i) EXPECT_LT(set[i - 1]->Name(), set[i]->Name());
    for (const char* character : {"Simple", "Spoodie", "Head Cam", "Strongest Man"}) {
        Doll* doll = MakeDoll(character, -1);
        ASSERT_NE(doll, nullptr);
        for (const auto& pose : set) {
            // The same doll takes the poses one after another, so a leftover from one would show
            // in the next.
            doll->SetPose(*pose);
            EXPECT_LT(WorstJointGap(*doll), 1e-3f) << character << " in " << pose->Name();
            ASSERT_FALSE(pose->Names().empty());
            EXPECT_EQ(pose->Names().front(), DollPose::kArrow) << pose->Name();
            EXPECT_TRUE(doll->ArrowEnd->GetGameObject()->ActiveSelf());
        }
        zv::Object::DestroyImmediate(doll->GetGameObject());
    }
}

TEST_F(DollPoseTest, SavingAndApplyingRestoresThePlacementAndTheSameTwiceGivesTheSame) {
    Doll* doll = MakeDoll("Simple", 2);
    ASSERT_NE(doll, nullptr);
    doll->GetTransform()->SetPosition({3, 4, 0.5f});
    DollPose saved;
    saved.Save(*doll);
    const Vector3 foot = At(*doll, Doll::FootL);
    const float footAngle = doll->GetPart(Doll::FootL)->GetTransform()->EulerAngles().z;

    // Moves the foot well away first; otherwise the restore below would pass even if SetPose did
    // nothing.
    doll->SetPose(*poses[0]);
    EXPECT_GT(Vector3::Distance(At(*doll, Doll::FootL), foot), 0.1f);
    doll->SetPose(saved);
    EXPECT_NEAR(doll->GetTransform()->Position().x, 3, 1e-5f);
    EXPECT_NEAR(doll->GetTransform()->Position().y, 4, 1e-5f);
    EXPECT_NEAR(At(*doll, Doll::FootL).x, foot.x, 1e-4f);
    EXPECT_NEAR(At(*doll, Doll::FootL).y, foot.y, 1e-4f);
    EXPECT_NEAR(std::fmod(doll->GetPart(Doll::FootL)->GetTransform()->EulerAngles().z - footAngle + 360, 360),
                0, 1e-2f);
    const Vector3 once = At(*doll, Doll::ArmRL);
    doll->SetPose(saved);
    // Compared exactly, without a tolerance: a pose must set absolute placements, because one that
    // added to the current placement would drift on the second call.
    EXPECT_EQ(At(*doll, Doll::ArmRL), once);
    EXPECT_EQ(saved.Names().front(), DollPose::kArrow) << "the arrow was shown, so it is recorded first";
}

TEST_F(DollPoseTest, AZIsNeverSetByThePoseOnlyByTheRootAndItsShift) {
    Doll* doll = MakeDoll("Simple", -1);
    doll->SetPositionShift({1, 0, 2});
    DollPose pose;
    pose.SetRoot({0, 0, 0}, 0);
    // The 99 must be ignored. The foot ends at x 5 and y 6, not moved by the shift's x of 1, and
    // at z 2, which is the root's 0 plus the shift's 2.
    pose.Add(Doll::FootR, {5, 6, 99}, 30);
    doll->SetPose(pose);
    EXPECT_EQ(doll->GetTransform()->Position(), (Vector3{1, 0, 2}));
    const Vector3 foot = At(*doll, Doll::FootR);
    EXPECT_NEAR(foot.x, 5, 1e-5f);
    EXPECT_NEAR(foot.y, 6, 1e-5f);
    EXPECT_NEAR(foot.z, 2, 1e-5f) << "the part's z follows the root";
}

TEST_F(DollPoseTest, APoseWithoutTheArrowHidesItAndHiddenObjectsAreNotFound) {
    Doll* doll = MakeDoll("Simple", -1);
    DollPose pose;
    pose.Add(Doll::Head, {0, 3, 0}, 0);
    doll->SetPose(pose);
    EXPECT_FALSE(doll->ArrowEnd->GetGameObject()->ActiveSelf());
    // A null result means either hidden or absent, as the last lookup with an unknown name shows,
    // so a caller cannot tell the two apart.
    EXPECT_EQ(DollPose::GetChild(doll->GetTransform(), DollPose::kArrow), nullptr);
    EXPECT_EQ(DollPose::GetChild(doll->GetTransform(), Doll::Head),
              doll->GetPart(Doll::Head)->GetTransform());
    doll->GetPart(Doll::Head)->GetGameObject()->SetActive(false);
    EXPECT_EQ(DollPose::GetChild(doll->GetTransform(), Doll::Head), nullptr);
    EXPECT_EQ(DollPose::GetChild(doll->GetTransform(), "nothing"), nullptr);

    DollPose empty;
    empty.SetRoot({2, 1, 0}, 15);
    doll->SetPose(empty);
    EXPECT_NEAR(doll->GetTransform()->Position().x, 2, 1e-5f);
    EXPECT_NEAR(doll->GetTransform()->EulerAngles().z, 15, 1e-3f);
}

TEST_F(DollPoseTest, BrokenPoseFilesAreLoggedAndLeftOut) {
    const std::string root = store.folder + "/res";
    std::filesystem::create_directories(root + "/Poses/Test");
    std::ofstream(root + "/RESOURCES.md") << "test";
    std::ofstream(root + "/Poses/Test/a.json") << R"({"position": [1, 2, 0], "angle": 10,
        "parts": [{"name": "arrow", "position": [0, 1, 0], "angle": 5}]})";
    std::ofstream(root + "/Poses/Test/b.json") << "{ not json";
    std::ofstream(root + "/Poses/Test/c.json") << R"({"parts": [{"name": "head", "position": "up"}]})";
    // Well-formed JSON, but the number is larger than a double can hold, so this file fails for
    // its value and not for its syntax.
    std::ofstream(root + "/Poses/Test/d.json") << R"({"angle": 1e999})";
    zv::Resources::SetRoot(root);
    store.resourcesMoved = true;
    zv::test::LogCapture log;
    const auto set = DollPose::LoadAll("Poses/Test");
    ASSERT_EQ(set.size(), 1u);
    EXPECT_EQ(set[0]->Name(), "a");
    EXPECT_EQ(set[0]->Position(), (Vector3{1, 2, 0}));
    EXPECT_EQ(set[0]->Angles().front(), 5);
    EXPECT_EQ(log.Count(zv::LogLevel::Error), 3u);
    // A pose written and read back is the same pose.
    const auto again = DollPose::FromJson(set[0]->ToJson());
    ASSERT_TRUE(again);
    EXPECT_EQ(again->Names(), set[0]->Names());
    EXPECT_EQ(again->Positions(), set[0]->Positions());
}

}  // namespace
}  // namespace zorvane::test
