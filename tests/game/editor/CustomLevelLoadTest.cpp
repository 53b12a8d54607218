/*
 * Checks that a custom level read back from its file becomes a playable scene, and that the editor
 * item templates are fit for building one. The level tests fill a CustomLevel, save and reload it
 * through CustomLevelsManager in a temporary data folder, then pass it to LoadCustomLevel and
 * inspect the objects made. Two further tests instantiate templates directly, to check the state
 * that loading has to undo and the overlap marker.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "engine/core/GameObject.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/resources/Resources.h"
#include "game/data/CustomLevel.h"
#include "game/data/CustomLevelsManager.h"
#include "game/physics/CustomLevelLoad.h"
#include "game/physics/Level.h"
#include "game/physics/LevelItem.h"
#include "tests/game/editor/StoredFileTestSupport.h"
#include "tests/support/TestEngine.h"

namespace zorvane {
namespace {

using namespace zv;
using test::TempDataFolder;

void ExpectNear(const Vector3& actual, const CustomVector3& expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.X, 1e-4f) << what;
    EXPECT_NEAR(actual.y, expected.Y, 1e-4f) << what;
    EXPECT_NEAR(actual.z, expected.Z, 1e-4f) << what;
}

// An item's size is its scale; its content carries the inverse of the template's scale, so
// the played content is scaled by the stored scale times that.
Vector3 ContentScaleOf(const std::string& item) {
    // Makes a throwaway copy just to read its scale. It has to go at once, because a LevelItem
    // left in the scene would fail the later check that no editor shell remains.
    GameObject* made = Resources::Instantiate("LevelEditorItemsNew/" + item);
    const Vector3 own = made->GetComponent<LevelItem>()->Content()->LocalScale();
    Object::DestroyImmediate(made);
    return own;
}

std::vector<std::string> ChildNames(const GameObject* g) {
    std::vector<std::string> names;
    for (const GameObject* child : g->ChildObjects()) names.push_back(child->Name());
    return names;
}

// Each test gets a new fixture and so its own folder, in which SavedAndRead expects exactly one
// level; saving a second name in the same test would fail that count.
class CustomLevelLoadTest : public zv::test::EngineTest {
  protected:
    // The level as the game reads it back from its file.
    CustomLevel SavedAndRead(const CustomLevel& level) {
        // EXPECT is used because gtest's ASSERT macros do not work in a function that returns a
        // value. If nothing was read, the level passed in is returned, so the caller still has
        // items to index.
        EXPECT_TRUE(CustomLevelsManager::SaveLevel(level));
        std::vector<CustomLevel> levels = CustomLevelsManager::LoadLevels();
        EXPECT_EQ(levels.size(), 1u);
        return levels.empty() ? level : levels.front();
    }

    TempDataFolder folder;
};

TEST_F(CustomLevelLoadTest, ASavedLevelComesBackWithItsItemsWhereTheyWere) {
    CustomLevel level("Hill");
    // The values are name, position, rotation, scale, speed, the kinematic flag and the overlap
    // flag.
    level.FillLevelItems({{"Platform", {2, 1, 0}, {0, 0, 30}, {2, 1, 1}, 0, true, false},
                          {"Ramp", {-4, 3, 0.5f}, {0, 0, -15}, {1, 1.5f, 1}, 0, true, false},
                          {"Box", {12, 6, 0}, {0, 0, 45}, {1.5f, 1.5f, 1}, 0, false, false}},
                         false);
    const CustomLevel read = SavedAndRead(level);
    GameObject* floor = GameObject::Create("floor");
    floor->GetTransform()->SetPosition({0, -10, 0});

    Level* loaded = LoadCustomLevel(read, floor->GetTransform());
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->GetGameObject()->Name(), "CustomHill");
    EXPECT_EQ(loaded->Name(), "CustomHill");  // the record key and the replay's level name
    EXPECT_EQ(Level::Instance(), loaded);
    EXPECT_TRUE(loaded->PropPlaceholders.empty());
    EXPECT_TRUE(loaded->Spawners.empty());
    // Children are named by their one-based place in the list and the item's name. The loop below
    // pairs child i with stored item i, which holds only while no item is left out, so a mismatch
    // stops the test.
    ASSERT_EQ(ChildNames(loaded->GetGameObject()),
              (std::vector<std::string>{"1 Platform", "2 Ramp", "3 Box"}));

    const auto children = loaded->GetGameObject()->ChildObjects();
    for (size_t i = 0; i < children.size(); ++i) {
        const LevelItemInfo& info = read.LevelItemsInfo()[i];
        const Transform* t = children[i]->GetTransform();
        ExpectNear(t->Position(), info.Position(), "position");
        // For a template of scale 2 the content carries 0.5, so a stored 1.5 has to come out as
        // 0.75.
        const Vector3 own = ContentScaleOf(info.Name());
        ExpectNear(t->LossyScale(),
                   CustomVector3(info.Scale().X * own.x, info.Scale().Y * own.y, info.Scale().Z * own.z), "scale");
        // A quaternion and its negative are the same rotation, so a match may give a dot product
        // of 1 or -1.
        EXPECT_NEAR(std::abs(Quaternion::Dot(t->Rotation(), Quaternion::Euler(info.Rotation().ToVector3()))),
                    1.0f, 1e-5f)
            << children[i]->Name();
        // Templates keep their content's colliders off, so loading has to switch them on.
        for (const Collider* c : children[i]->GetComponentsInChildren<Collider>()) EXPECT_TRUE(c->Enabled());
    }
    // The default stickman zone moves nothing.
    EXPECT_EQ(loaded->GetTransform()->Position(), Vector3());
    EXPECT_EQ(floor->GetTransform()->Position(), Vector3(0, -10, 0));

    // The box was stored free: it is a live body that falls once the level plays.
    Rigidbody* box = children[2]->GetComponent<Rigidbody>();
    ASSERT_TRUE(box);
    EXPECT_FALSE(box->isKinematic);
    EXPECT_EQ(box->interpolation, RigidbodyInterpolation::Interpolate);
    // From a height of 6 the box has to drop more than half a unit in these frames.
    Frames(30);
    EXPECT_LT(children[2]->GetTransform()->Position().y, 5.5f);
    // Only the content stays: the editor shells are gone.
    EXPECT_TRUE(engine->FindObjectsOfType<LevelItem>(true).empty());
}

TEST_F(CustomLevelLoadTest, APinnedBoxStaysKinematic) {
    CustomLevel level("Pinned");
    level.FillLevelItems({{"Box", {1, 2, 0}, {}, {1, 1, 1}, 0, true, false}}, false);
    Level* loaded = LoadCustomLevel(SavedAndRead(level), nullptr);
    Rigidbody* box = loaded->GetComponentInChildren<Rigidbody>();
    ASSERT_TRUE(box);
    EXPECT_TRUE(box->isKinematic);
    // The same number of frames in which the free box falls, so a body still at height 2 is really
    // held.
    Frames(30);
    EXPECT_NEAR(box->GetTransform()->Position().y, 2.0f, 1e-4f);
}

TEST_F(CustomLevelLoadTest, TheStickmanZoneComesToRestAtTheStartWithTheFloor) {
    CustomLevel level("Moved");
    // The level moves by the default zone minus this one: 0 - 3 = -3 in x and 5 - 8 = -3 in y. The
    // floor goes from (1, -20) to (-2, -23), and the platform, a child of the level, from (5, 2)
    // to (2, -1).
    level.StickmanZonePosition = {3, 8, 0.1f};
    level.FillLevelItems({{"Platform", {5, 2, 0}, {}, {1, 1, 1}, 0, true, false}}, false);
    GameObject* floor = GameObject::Create("floor");
    floor->GetTransform()->SetPosition({1, -20, 0});

    Level* loaded = LoadCustomLevel(SavedAndRead(level), floor->GetTransform());
    EXPECT_EQ(loaded->GetTransform()->Position(), Vector3(-3, -3, 0));
    EXPECT_EQ(floor->GetTransform()->Position(), Vector3(-2, -23, 0));
    EXPECT_EQ(loaded->GetGameObject()->ChildObjects().front()->GetTransform()->Position(), Vector3(2, -1, 0));
}

TEST_F(CustomLevelLoadTest, AnItemWithoutATemplateIsLeftOutWithALogLine) {
    CustomLevel level("Odd");
    // Three names match no template: an unknown one, one that points out of the editor item
    // folder, and an empty one. Each costs one warning, and the items around them still load.
    level.FillLevelItems({{"Platform", {0, 0, 0}, {}, {1, 1, 1}, 0, true, false},
                          {"Golden Slide", {1, 0, 0}, {}, {1, 1, 1}, 0, true, false},
                          {"../LevelsNew/1. Simple Stairs", {2, 0, 0}, {}, {1, 1, 1}, 0, true, false},
                          {"", {3, 0, 0}, {}, {1, 1, 1}, 0, true, false},
                          {"Box", {4, 0, 0}, {}, {1, 1, 1}, 0, true, false}},
                         false);
    const CustomLevel read = SavedAndRead(level);
    // Starts after the save and the read, so the warning count covers LoadCustomLevel alone.
    zv::test::LogCapture log;
    Level* loaded = LoadCustomLevel(read, nullptr);
    // Items keep the number of their place in the list, so paths into the level stay put.
    EXPECT_EQ(ChildNames(loaded->GetGameObject()), (std::vector<std::string>{"1 Platform", "5 Box"}));
    EXPECT_TRUE(log.Contains("Custom level Odd: there is no editor item \"Golden Slide\"; it is left out"));
    EXPECT_TRUE(log.Contains("no editor item \"../LevelsNew/1. Simple Stairs\""));
    EXPECT_EQ(log.Count(LogLevel::Warning), 3u);
}

TEST_F(CustomLevelLoadTest, EveryEditorItemTemplateIsAShellWithContent) {
    const auto paths = Resources::List("LevelEditorItemsNew/", {".json"});
    // An empty list would let the loop pass with nothing checked.
    ASSERT_FALSE(paths.empty());
    std::set<int> orders;
    for (const std::string& path : paths) {
        GameObject* made = Resources::Instantiate(path);
        ASSERT_TRUE(made) << path;
        const LevelItem* item = made->GetComponent<LevelItem>();
        ASSERT_TRUE(item) << path;
        // The name has to equal the path after the folder: LevelEditorItemsNew/Platform must hold
        // an item called Platform.
        EXPECT_EQ(item->Name(), path.substr(path.find('/') + 1));
        ASSERT_TRUE(item->Content()) << path;
        ASSERT_TRUE(item->Collider.Get()) << path;
        EXPECT_TRUE(item->Collider->IsTrigger()) << path;
        // insert reports false for a number already in the set, so no two templates may share an
        // order.
        EXPECT_TRUE(orders.insert(item->Order()).second) << path;
        // In the editor the content neither collides nor falls.
        for (const Collider* c : item->Content()->GetGameObject()->GetComponentsInChildren<Collider>())
            EXPECT_FALSE(c->Enabled()) << path;
        for (const Rigidbody* b : item->Content()->GetGameObject()->GetComponentsInChildren<Rigidbody>())
            EXPECT_TRUE(b->isKinematic) << path;
        EXPECT_FALSE(item->IsIntersected());
        Object::DestroyImmediate(made);
    }
}

TEST_F(CustomLevelLoadTest, TheOverlapMarkerFollowsTheItemsState) {
    GameObject* made = Resources::Instantiate("LevelEditorItemsNew/Platform");
    LevelItem* item = made->GetComponent<LevelItem>();
    // The marker is found by its name, so the template must keep a child called Intersected.
    GameObject* marker = made->GetTransform()->Find("Intersected")->GetGameObject();
    EXPECT_FALSE(marker->ActiveSelf());
    item->SetIsIntersected(true);
    EXPECT_TRUE(marker->ActiveSelf());
    item->SetItem(7, {1, 2, 0}, {0, 0, 90}, {2, 2, 1});  // placing keeps the state
    EXPECT_TRUE(marker->ActiveSelf());
    EXPECT_EQ(item->CurrentSpeed, 0);  // no speed setting on a platform
    item->SetIsIntersected(false);
    EXPECT_FALSE(marker->ActiveSelf());
}

}  // namespace
}  // namespace zorvane
