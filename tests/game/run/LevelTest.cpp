// The level root: slots and spawners gathered at creation, taps on slots, the push (mystery
// box and spawners), the replay rebuild, the slots' marker animation, and level colouring.
#include <gtest/gtest.h>

#include <set>

#include "engine/core/GameObject.h"
#include "engine/core/ObjectTree.h"
#include "engine/core/Transform.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "game/data/App.h"
#include "game/data/GameData.h"
#include "game/data/UserData.h"
#include "game/physics/Ground.h"
#include "game/physics/Level.h"
#include "game/physics/ParticleElement.h"
#include "game/physics/ParticlesManager.h"
#include "game/physics/PropPlaceholder.h"
#include "game/physics/Spawner.h"
#include "game/ui/LevelColors.h"
#include "tests/game/data/DataFixture.h"
#include "tests/support/TestEngine.h"

namespace zorvane {
namespace {

using zv::Json;

// Builds the node of one slot at (x, 0, 0) with a single child for its marker. The marker's scale
// of 2, 2, 1 differs from the plain 1, 1, 1, so the tests can tell a scale read from the tree, or
// grown back to, from a default one.
Json Slot(const char* name, float x) {
    Json marker{{"name", "marker"}, {"scale", {2, 2, 1}}};
    marker["components"] = Json::array({Json{{"type", "SpriteRenderer"}}});
    Json slot{{"name", name}, {"position", {x, 0, 0}}};
    slot["components"] = Json::array({Json{{"type", "PropPlaceholder"}}});
    slot["children"] = Json::array({marker});
    return slot;
}

// Both delays are zero so that the tests need not wait for the bodies. With two templates the
// drawn ids can be 0 or 1, and the node's position (5, 10, 0) is where the replay test expects its
// bodies.
Json SpawnerNode(const char* name, int amount) {
    Json spawner{{"type", "Spawner"},
                 {"_prefabs", {"LevelItems/Crate", "LevelItems/Brick"}},
                 {"_amount", amount},
                 {"_zone", {4, 2}},
                 {"_minDelay", 0},
                 {"_maxDelay", 0}};
    Json node{{"name", name}, {"position", {5, 10, 0}}};
    node["components"] = Json::array({spawner});
    return node;
}

// A node without components or position that gives depth to the tree and a first step to paths
// such as "Points/a". The children are taken by value and moved in, so the caller's temporary is
// not copied again.
Json Group(const char* name, Json children) {
    Json g{{"name", name}};
    g["children"] = std::move(children);
    return g;
}

Json Point(const char* name, float x, float y) { return Json{{"name", name}, {"position", {x, y, 0}}}; }

// A level with three slots (one of them deep in the tree), two spawners and two box points.
Json SmallLevel() {
    // The box points and positionFake are given as paths from the level's root: "Points/a" leads
    // through the group "Points" to the point at (10, 1). Renaming a group or point below means
    // changing these paths too.
    Json level{{"type", "Level"},
               {"MysteryBox", "LevelItems/MysteryBox"},
               {"MysteryBoxSpawnPoint", {"Points/a", "Points/b"}},
               {"positionFake", "Points/a"},
               {"_cameraPropsPosition", {3, 4}},
               {"_cameraPropsOrtho", 12}};
    // The name ends in "(Clone)" on purpose, so that the first test can see Level::Name() leave
    // that ending out.
    Json root{{"name", "7. Test Level(Clone)"}};
    root["components"] = Json::array({level});
    // The order of the groups counts. A walk from top to bottom meets s0, s1 and then s2, which
    // gives the expected indices 0, 1 and 2, and the test without templates reaches "Spawners" as
    // child number 2.
    root["children"] = Json::array(
        {Group("Props", Json::array({Slot("s0", 1), Slot("s1", 2)})),
         Group("Deep", Json::array({Group("Inner", Json::array({Slot("s2", 3)}))})),
         Group("Spawners", Json::array({SpawnerNode("sp0", 3), SpawnerNode("sp1", 2)})),
         Group("Points", Json::array({Point("a", 10, 1), Point("b", 20, 2)}))});
    return root;
}

// Fixture for tests that build a level from JSON. GameData::mode is static and outlives a test, so
// it is set to Normal on the way in and again on the way out; the push test for other modes leaves
// it changed.
class LevelTest : public zv::test::EngineTest {
protected:
    LevelTest() { GameData::mode = GameMode::Normal; }
    ~LevelTest() override { GameData::mode = GameMode::Normal; }

    // Gives the Level on the root of the tree, or null when nothing could be built. The default
    // argument is evaluated afresh at each call, so a level built without an argument never shares
    // JSON with an earlier one.
    Level* Make(const Json& tree = SmallLevel()) {
        zv::GameObject* go = zv::ObjectTree::Build(tree, nullptr, "test");
        return go ? go->GetComponent<Level>() : nullptr;
    }
    // As a member it is constructed before the constructor's body and destroyed after the
    // destructor's body, so the Normal mode is set once this fresh state is already in place.
    test::FreshGame game;
};

// No frame runs between building the level and the checks, so the lists must already be full when
// Build returns.
TEST_F(LevelTest, GathersItsSlotsAndSpawnersInHierarchyOrder) {
    Level* level = Make();
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(Level::Instance(), level);
    EXPECT_EQ(level->Name(), "7. Test Level");
    ASSERT_EQ(level->PropPlaceholders.size(), 3u);
    const char* names[] = {"s0", "s1", "s2"};
    // Index() has to equal the place in the list: s2 sits one group deeper than the others and
    // still gets 2, the next free number.
    for (int i = 0; i < 3; ++i) {
        PropPlaceholder* slot = level->PropPlaceholders[static_cast<size_t>(i)].Get();
        EXPECT_EQ(slot->GetGameObject()->Name(), names[i]);
        EXPECT_EQ(slot->Index(), i);
        EXPECT_EQ(slot->Level(), level);
        EXPECT_EQ(slot->ChildScale(), (zv::Vector3{2, 2, 1}));
    }
    ASSERT_EQ(level->Spawners.size(), 2u);
    EXPECT_EQ(level->CameraPropsPosition(), (zv::Vector2{3, 4}));
    EXPECT_FLOAT_EQ(level->CameraPropsOrtho(), 12.0f);
    EXPECT_EQ(level->positionFake->GetGameObject()->Name(), "a");

    // The newest level takes over as the instance while the first one still stands. Destroying the
    // second leaves null: the instance does not fall back to the first.
    Level* second = Make();
    EXPECT_EQ(Level::Instance(), second);
    zv::Object::Destroy(second->GetGameObject());
    Frames(1);
    EXPECT_EQ(Level::Instance(), nullptr);
}

// One flag on the level, canClick, guards all three slots: the first tap that reaches a listener
// lowers it, and taps are ignored until it is raised again.
TEST_F(LevelTest, ATapTellsTheListenersOnceUntilTheDialCloses) {
    Level* level = Make();
    PropPlaceholder* slot = level->PropPlaceholders[1].Get();
    slot->OnMouseUpAsButton();  // no one listens: nothing at all
    // The flag must stay up after a tap that nobody hears. It is raised again when the dial
    // closes, and without a listener there is no dial to open, so lowering it here would lock the
    // slots.
    EXPECT_TRUE(level->canClick);

    std::vector<int> tapped;
    level->PropPlaceholderClick += [&](PropPlaceholder* p) { tapped.push_back(p->Index()); };
    // The slots are shown and given 40 frames, so the tap falls on markers that have finished
    // growing.
    level->SetPropPlaceholdersVisibility(true);
    Frames(40);
    slot->OnMouseUpAsButton();
    EXPECT_EQ(tapped, std::vector<int>{1});
    EXPECT_FALSE(level->canClick);
    // A tap on a different slot is swallowed as well, which shows that the guard belongs to the
    // level and not to the slot tapped.
    level->PropPlaceholders[0]->OnMouseUpAsButton();
    EXPECT_EQ(tapped.size(), 1u);
    Frames(30);  // every slot was hidden by the tap
    for (const auto& s : level->PropPlaceholders) EXPECT_FALSE(s->GetGameObject()->ActiveSelf());

    level->canClick = true;  // what the dial's closing does
    // The slot is inactive by now, but the method is called directly, so the tap depends on
    // canClick alone and is reported with index 2.
    level->PropPlaceholders[2]->OnMouseUpAsButton();
    EXPECT_EQ(tapped, (std::vector<int>{1, 2}));
}

// Follows one slot through hiding, showing, and a show that interrupts a hide. The slot's object
// must stay active while its marker shrinks, and goes inactive once the scale has reached zero.
TEST_F(LevelTest, SlotsGrowTheirMarkerInAndShrinkItAway) {
    Level* level = Make();
    PropPlaceholder* slot = level->PropPlaceholders[0].Get();
    Frames(1);
    ASSERT_NE(slot->PointerSprite(), nullptr);
    slot->Hide();
    Frames(10);
    EXPECT_TRUE(slot->GetGameObject()->ActiveSelf());
    EXPECT_LT(slot->Child()->LocalScale().x, 2.0f);
    Frames(20);  // 0.35 s have passed
    EXPECT_FALSE(slot->GetGameObject()->ActiveSelf());
    EXPECT_FLOAT_EQ(slot->Child()->LocalScale().x, 0.0f);

    slot->Show();
    EXPECT_TRUE(slot->GetGameObject()->ActiveSelf());
    // Show makes the slot active at once but starts the marker from zero, so it does not flash at
    // full size before the delay and the growth.
    EXPECT_FLOAT_EQ(slot->Child()->LocalScale().x, 0.0f);
    EXPECT_NEAR(slot->PointerSprite()->color.a, 0.6275f, 1e-6f);
    Frames(6);  // still within the delay
    EXPECT_FLOAT_EQ(slot->Child()->LocalScale().x, 0.0f);
    // With the 6 frames before, 46 frames have gone by, enough for the delay and the whole growth
    // back to the scale the marker had in the tree.
    Frames(40);
    EXPECT_EQ(slot->Child()->LocalScale(), (zv::Vector3{2, 2, 1}));

    // Hiding then showing at once: the show wins and the slot stays.
    slot->Hide();
    slot->Show();
    Frames(60);
    EXPECT_TRUE(slot->GetGameObject()->ActiveSelf());
    EXPECT_EQ(slot->Child()->LocalScale(), (zv::Vector3{2, 2, 1}));
}

TEST_F(LevelTest, ThePushPlacesTheBoxAndStartsEverySpawner) {
    Level* level = Make();
    Frames(1);
    level->Spawn();
    zv::GameObject* box = level->MysteryBoxObject();
    ASSERT_NE(box, nullptr);
    const zv::Vector3 at = box->GetTransform()->Position();
    // The box point is drawn at random and no seed is set here, so either of the two points is
    // accepted.
    EXPECT_TRUE(at == (zv::Vector3{10, 1, 0}) || at == (zv::Vector3{20, 2, 0}));
    // SpawnIds holds one list for each spawner, in the order of Level::Spawners, with one id for
    // each body: three for sp0 and two for sp1.
    ASSERT_EQ(Level::SpawnIds().size(), 2u);
    EXPECT_EQ(Level::SpawnIds()[0].size(), 3u);
    EXPECT_EQ(Level::SpawnIds()[1].size(), 2u);
    for (const auto& ids : Level::SpawnIds()) {
        // An id is an index into the spawner's _prefabs, which has two entries here.
        for (int id : ids) EXPECT_TRUE(id == 0 || id == 1);
    }
    Frames(5);  // with no delays, one body a frame
    Spawner* spawner = level->Spawners[0].Get();
    // The ids are known as soon as Spawn returns, but the bodies follow over the next frames.
    // Three bodies at one a frame fit into the five frames run above.
    ASSERT_EQ(spawner->GetTransform()->ChildCount(), 3);
    for (int i = 0; i < 3; ++i) {
        zv::GameObject* body = spawner->GetTransform()->GetChild(i)->GetGameObject();
        EXPECT_EQ(body->Name(), "spawned" + std::to_string(i));
        ASSERT_NE(body->GetComponent<zv::Rigidbody>(), nullptr);
    }

    // A new push draws again: the ids are of that push only.
    level->Spawn();
    // Two lists and not four: the second push replaces the first one's ids instead of adding to
    // them.
    EXPECT_EQ(Level::SpawnIds().size(), 2u);
}

TEST_F(LevelTest, ThePushDoesNothingInTheOnlineMatchAndTheSandbox) {
    for (GameMode mode : {GameMode::OnlineFake, GameMode::CheatMode}) {
        Level* level = Make();
        // The 7 is a mark that no draw could give, since the spawners have two templates. Finding
        // it unchanged afterwards shows that the push neither cleared nor filled the ids.
        Level::SpawnIds() = {{7}};
        GameData::mode = mode;
        level->Spawn();
        EXPECT_EQ(level->MysteryBoxObject(), nullptr);
        EXPECT_EQ(Level::SpawnIds(), (std::vector<std::vector<int>>{{7}}));
    }
}

TEST_F(LevelTest, AReplayRebuildsTheBodiesAtTheSpawnersPoints) {
    Level* level = Make();
    zv::test::LogCapture log;
    // Without recorded ids the call logs a message and makes no bodies.
    level->SpawnForReplay(nullptr);
    EXPECT_TRUE(log.Contains("Spawn"));
    EXPECT_EQ(level->Spawners[0]->GetTransform()->ChildCount(), 0);

    // The outer index picks the spawner and the inner values pick its templates: {1, 0, 1} makes
    // three bodies from sp0, with Brick first, then Crate, then Brick.
    const std::vector<std::vector<int>> ids{{1, 0, 1}, {0, 0}};
    level->SpawnForReplay(&ids);
    EXPECT_EQ(Level::SpawnIds(), ids);
    Spawner* spawner = level->Spawners[0].Get();
    // No frame has run since the call, so a replay makes its bodies at once and not one a frame as
    // the push does.
    ASSERT_EQ(spawner->GetTransform()->ChildCount(), 3);
    for (int i = 0; i < 3; ++i) {
        zv::GameObject* body = spawner->GetTransform()->GetChild(i)->GetGameObject();
        EXPECT_EQ(body->GetTransform()->Position(), (zv::Vector3{5, 10, 0}));
        // Kinematic bodies are not moved by gravity or contacts, so they stay at the spawner's
        // point until something sets their position.
        EXPECT_TRUE(body->GetComponent<zv::Rigidbody>()->isKinematic);
    }
    EXPECT_EQ(level->Spawners[1]->GetTransform()->ChildCount(), 2);
}

TEST_F(LevelTest, ASpawnerWithoutTemplatesDrawsNothing) {
    Json tree = SmallLevel();
    // The path leads to group 2 ("Spawners"), its first node sp0, and that node's only component.
    // Reordering the groups in SmallLevel would make this line edit another node.
    tree["children"][2]["children"][0]["components"][0]["_prefabs"] = Json::array();
    Level* level = Make(tree);
    zv::test::LogCapture log;
    level->Spawn();
    // The spawner keeps its place with an empty list. Were it left out, entry 0 would be the two
    // ids of sp1 and later lists would no longer line up with their spawners.
    EXPECT_TRUE(Level::SpawnIds()[0].empty());
    EXPECT_TRUE(log.Contains("has no body templates"));
}

// --- colouring ---

class LevelColorsTest : public LevelTest {
protected:
    // Makes a sprite that counts as ground because of its Ground component. Its half-transparent
    // green matches none of the colours the tests expect from LevelColors, so a piece that was
    // left alone is easy to tell from a painted one.
    zv::SpriteRenderer* GroundPiece(const char* name, zv::Transform* parent) {
        zv::GameObject* go = zv::GameObject::Create(name, parent);
        go->AddComponent<Ground>();
        auto* sprite = go->AddComponent<zv::SpriteRenderer>();
        sprite->color = zv::Color{0.1f, 0.9f, 0.1f, 0.5f};
        return sprite;
    }
};

TEST_F(LevelColorsTest, TheChosenRowsColourCameraGroundsFloorAndDust) {
    // Row 2 stands for the background (150, 175, 200) and row 6 for the ground (100, 75, 50) in
    // the checks below. The two rows differ, so mixing them up would show.
    App::UserData().BackGroundColor().Set(2);
    App::UserData().GroundColor().Set(6);
    zv::GameObject* level = zv::GameObject::Create("Level");
    zv::SpriteRenderer* a = GroundPiece("a", level->GetTransform());
    // This piece sits one level further down, so the search for grounds has to go through the
    // whole tree and not just the direct children.
    zv::SpriteRenderer* deep = GroundPiece("deep", zv::GameObject::Create("group", level->GetTransform())->GetTransform());
    zv::SpriteRenderer* hidden = GroundPiece("hidden", level->GetTransform());
    hidden->GetGameObject()->SetActive(false);
    // The floor stands outside the level's tree and has no Ground component; it is found by its
    // name.
    auto* floor = zv::GameObject::Create("floor")->AddComponent<zv::SpriteRenderer>();
    auto* plain = zv::GameObject::Create("plain", level->GetTransform())->AddComponent<zv::SpriteRenderer>();

    zv::GameObject* effects = zv::GameObject::Create("Effects");
    zv::ParticleSystem* dust = nullptr;
    for (const char* name : {"Dust", "WheelDust"}) {
        zv::GameObject* e = zv::GameObject::Create(name, effects->GetTransform());
        auto* ps = e->AddComponent<zv::ParticleSystem>();
        // The alpha of 0.4 must survive: the dust takes a new red, green and blue but keeps its
        // own transparency.
        ps->startColor = zv::Color{1, 1, 1, 0.4f};
        e->AddComponent<ParticleElement>();
        if (!dust) dust = ps;
    }
    effects->AddComponent<ParticlesManager>();
    auto* cam = zv::GameObject::Create("cam")->AddComponent<zv::Camera>();

    LevelColors::Apply(cam, level->GetTransform());
    const zv::Color bg = zv::Color::FromBytes(150, 175, 200, 255);
    const zv::Color c = zv::Color::FromBytes(100, 75, 50, 255);
    EXPECT_EQ(cam->backgroundColor, bg);
    EXPECT_EQ(a->color, c);
    EXPECT_EQ(deep->color, c);
    EXPECT_EQ(floor->color, c);
    EXPECT_EQ(hidden->color, (zv::Color{0.1f, 0.9f, 0.1f, 0.5f}));  // inactive pieces keep theirs
    EXPECT_EQ(plain->color, zv::Color::White());                    // not a ground
    // The dust is a lighter shade of the ground: (200, 150, 100) is twice the chosen (100, 75,
    // 50).
    EXPECT_NEAR(dust->startColor.r, 200 / 255.0f, 1e-5f);
    EXPECT_NEAR(dust->startColor.g, 150 / 255.0f, 1e-5f);
    EXPECT_NEAR(dust->startColor.b, 100 / 255.0f, 1e-5f);
    EXPECT_FLOAT_EQ(dust->startColor.a, 0.4f);
    // The effect's object is called "WheelDust", so the lookup does not depend on upper and lower
    // case.
    EXPECT_NEAR(ParticlesManager::Get("wheeldust")->Particle()->startColor.r, 200 / 255.0f, 1e-5f);
}

TEST_F(LevelColorsTest, WithoutCameraOrLevelOnlyThePresentHalfIsColoured) {
    zv::GameObject* level = zv::GameObject::Create("Level");
    zv::SpriteRenderer* a = GroundPiece("a", level->GetTransform());
    zv::GameObject::Create("floor")->AddComponent<zv::SpriteRenderer>();
    LevelColors::Apply(nullptr, level->GetTransform());
    // No rows were chosen in this test, so these are the starting colours: 100 grey for the ground
    // and, further down, 200 grey for the background.
    EXPECT_EQ(a->color, zv::Color::FromBytes(100, 100, 100, 255));

    auto* cam = zv::GameObject::Create("cam")->AddComponent<zv::Camera>();
    // The piece goes back to white so that the second call, which gets no level, would give itself
    // away by painting it.
    a->color = zv::Color::White();
    LevelColors::Apply(cam, nullptr);
    EXPECT_EQ(cam->backgroundColor, zv::Color::FromBytes(200, 200, 200, 255));
    EXPECT_EQ(a->color, zv::Color::White());
}

TEST_F(LevelColorsTest, ASceneWithoutFloorIsColouredAndSaysSo) {
    zv::GameObject* level = zv::GameObject::Create("Level");
    zv::SpriteRenderer* a = GroundPiece("a", level->GetTransform());
    zv::test::LogCapture log;
    LevelColors::Apply(nullptr, level->GetTransform());
    // The missing floor costs a log message and no more: the pieces of the level still get their
    // colour.
    EXPECT_EQ(a->color, zv::Color::FromBytes(100, 100, 100, 255));
    EXPECT_TRUE(log.Contains("no \"floor\""));
}

TEST_F(LevelColorsTest, BumpersAndPistonsKeepTheirOwnColour) {
    std::vector<const zv::TypeInfo*> kinds;
    for (const char* name : {"Bouncy", "Piston"}) {
        // The two kinds are looked up by name at run time, so the test builds without their
        // headers and covers whichever of them is registered.
        if (const zv::TypeInfo* t = zv::TypeInfo::Find(name)) kinds.push_back(t);
    }
    if (kinds.empty()) GTEST_SKIP() << "no bumpers or pistons in this build";
    zv::GameObject* level = zv::GameObject::Create("Level");
    zv::GameObject::Create("floor")->AddComponent<zv::SpriteRenderer>();
    for (const zv::TypeInfo* kind : kinds) {
        zv::SpriteRenderer* piece = GroundPiece("trap", level->GetTransform());
        piece->GetGameObject()->AddComponent(*kind);
        LevelColors::Apply(nullptr, level->GetTransform());
        // The piece does have a Ground, so it would be painted like the others; the added
        // component is what exempts it.
        EXPECT_EQ(piece->color, (zv::Color{0.1f, 0.9f, 0.1f, 0.5f})) << kind->Name();
    }
}

}  // namespace
}  // namespace zorvane
