/*
 * Checks lookup, loading and instantiation of JSON templates against a throwaway resource folder.
 * The fixture writes a handful of small templates into a fresh temporary directory and points
 * Resources at it. The tests then go through Resources and read back Holder components, whose
 * registered fields the templates fill. The root is shared static state, so the destructor has to
 * set it again for whatever test runs next.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Component.h"
#include "engine/core/ObjectTree.h"
#include "engine/resources/Resources.h"
#include "tests/support/TestEngine.h"

namespace zv {
namespace {

class Holder : public Component {
    ZV_COMPONENT(Holder, Component)
public:
    int price = 0;
    Ref<GameObject> target;
    Ref<Holder> peer;
    std::vector<float> weights;
    bool awakeSawTarget = false;
    std::string awakeName;
    // Notes what is already in place at wake time, which lets a test tell a reference or name set
    // before Awake from one set later.
    void Awake() override {
        awakeSawTarget = static_cast<bool>(target);
        awakeName = GetGameObject()->Name();
    }
};
// These strings are the keys the templates use. awakeSawTarget and awakeName stay out because
// Awake fills them.
ZV_REGISTER(Holder) {
    t.Field("price", &Holder::price).Field("target", &Holder::target).Field("peer", &Holder::peer).Field("weights", &Holder::weights);
}

class ResourcesTest : public test::EngineTest {
protected:
    ResourcesTest() {
        // mkdtemp overwrites the trailing X characters in place, so this must be a writable array
        // and not a pointer to a literal.
        char tmpl[] = "/tmp/zv-res-XXXXXX";
        root = mkdtemp(tmpl);
        Write("PropsNew1/Crate.json", R"({"name":"ignored","components":[{"type":"Holder","price":5}],
            "children":[{"name":"Lid","components":[{"type":"Holder","target":""}]}]})");
        Write("PropsNew1/bomb.json", R"({"components":[{"type":"Holder","price":9}]})");
        Write("PropsNew1/Deep/Inner.json", R"({})");
        // Arm names its sibling Head as target, a reference that can only be resolved once both
        // children exist.
        Write("PropsNew1/Anvil.json", R"({"children":[{"name":"Head"},
            {"name":"Arm","components":[{"type":"Holder","target":"Head","weights":[1,2.5]}]}]})");
        Write("PropsNew1/Broken.json", "{ not json");
        Write("LevelsNew/Nest.json", R"({"children":[{"template":"propsnew1/crate","name":"Inside","position":[3,0,0]}]})");
        Write("Icons/a.png", "png");
        Resources::SetRoot(root);
    }
    ~ResourcesTest() override {
        std::filesystem::remove_all(root);
        Resources::SetRoot(std::string(std::getenv("ZV_RESOURCES") ? std::getenv("ZV_RESOURCES") : "resources"));
    }
    void Write(const std::string& rel, const std::string& text) {
        // An ofstream does not create missing folders, so they are made first.
        std::filesystem::create_directories(std::filesystem::path(root + "/" + rel).parent_path());
        std::ofstream(root + "/" + rel) << text;
    }
    std::string root;
};

TEST_F(ResourcesTest, PathsMatchWithoutCaseAndExtension) {
    EXPECT_TRUE(Resources::FindFile("propsnew1/CRATE"));
    EXPECT_TRUE(Resources::FindFile("PropsNew1/Crate.json"));
    EXPECT_TRUE(Resources::FindFile("icons/A", {".png"}));
    EXPECT_FALSE(Resources::FindFile("icons/A", {".wav"}));
    EXPECT_FALSE(Resources::FindFile("nowhere/x"));
}

TEST_F(ResourcesTest, FolderListingIsSortedAndShallow) {
    const auto list = Resources::List("propsNEW1", {".json"});
    // The order ignores case: by plain byte values "bomb" would come after "Crate". Results carry
    // the spelling on disk without the extension, and Deep/Inner is absent because it sits one
    // folder lower.
    EXPECT_EQ(list, (std::vector<std::string>{"PropsNew1/Anvil", "PropsNew1/bomb", "PropsNew1/Broken", "PropsNew1/Crate"}));
}

TEST_F(ResourcesTest, LoadAllSkipsBrokenTemplatesWithALogLine) {
    test::LogCapture logs;
    const auto all = Resources::LoadAll("PropsNew1/");
    // Four templates lie directly in the folder and Broken does not parse, which leaves Anvil,
    // bomb and Crate. Index 2 below is therefore Crate, with price 5.
    EXPECT_EQ(all.size(), 3u);
    EXPECT_TRUE(logs.Contains("Broken"));
    const Json* shop = all[2]->RootComponent(Holder::StaticType());
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ((*shop)["price"], 5);
}

TEST_F(ResourcesTest, InstantiateNamesTheCloneAndResolvesReferencesBeforeAwake) {
    GameObject* go = Resources::Instantiate("propsnew1/anvil");
    ASSERT_NE(go, nullptr);
    EXPECT_EQ(go->Name(), "Anvil(Clone)");
    auto* arm = go->GetTransform()->Find("Arm")->GetGameObject()->GetComponent<Holder>();
    EXPECT_EQ(arm->target.Get(), go->GetTransform()->Find("Head")->GetGameObject());
    EXPECT_TRUE(arm->awakeSawTarget);
    EXPECT_EQ(arm->weights, (std::vector<float>{1.0f, 2.5f}));
    // The root is named before its components wake (a character reads its name in Awake).
    GameObject* crate = Resources::Instantiate("PropsNew1/Crate");
    ASSERT_NE(crate, nullptr);
    EXPECT_EQ(crate->GetComponent<Holder>()->awakeName, "Crate(Clone)");
}

TEST_F(ResourcesTest, NestedTemplateKeepsItsOwnReferencesAndTakesOverrides) {
    GameObject* level = Resources::Instantiate("LevelsNew/Nest");
    ASSERT_NE(level, nullptr);
    Transform* inside = level->GetTransform()->Find("Inside");
    ASSERT_NE(inside, nullptr);
    EXPECT_EQ(inside->LocalPosition(), (Vector3{3, 0, 0}));
    auto* lid = inside->Find("Lid")->GetGameObject()->GetComponent<Holder>();
    EXPECT_EQ(lid->target.Get(), inside->GetGameObject());  // "" is the nested template's root
}

TEST_F(ResourcesTest, CopiesKeepReferencesInsideTheCopy) {
    GameObject* a = Resources::Instantiate("PropsNew1/Anvil");
    GameObject* copy = Object::Instantiate(a);
    auto* arm = copy->GetTransform()->Find("Arm")->GetGameObject()->GetComponent<Holder>();
    // The target must be the Head of the copy; a reference carried over unchanged would still
    // point at the Head under a.
    EXPECT_EQ(arm->target.Get(), copy->GetTransform()->Find("Head")->GetGameObject());
    EXPECT_EQ(copy->Name(), "Anvil(Clone)(Clone)");
}

TEST_F(ResourcesTest, MissingTemplateIsNullWithALogLine) {
    test::LogCapture logs;
    EXPECT_EQ(Resources::Load("DollsNew/Nobody"), nullptr);
    EXPECT_TRUE(logs.Contains("Template not found: DollsNew/Nobody"));
}

}  // namespace
}  // namespace zv
