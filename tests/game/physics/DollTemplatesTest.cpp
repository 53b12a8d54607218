// Every character of the catalogue: its template builds a whole doll of fourteen parts on
// hinges that hold the poses the behaviours ask for, and keeps the catalogue's price.
#include <fstream>
#include <set>

#include "engine/audio/AudioSource.h"
#include "engine/physics/HingeJoint.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "game/data/LevelReward.h"
#include "game/physics/DontGoThroughThings.h"
#include "game/physics/RandomAudio.h"
#include "tests/game/physics/DollScene.h"

namespace zorvane::test {
namespace {

// Builds each character from its template and holds it against the catalogue in App and the two
// tables here. kParts names the parts a doll must have, and kReach says which part hangs on which
// and how far its hinge must turn. The icon test starts from the catalogue's names, the whole-doll
// test from the templates, and the last one pins the tuning numbers of a single character.
const char* const kParts[] = {Doll::Head,  Doll::Spine1, Doll::Spine2, Doll::Spine3, Doll::ArmLU,
                              Doll::ArmLL, Doll::ArmRU,  Doll::ArmRL,  Doll::LegLU,  Doll::LegLL,
                              Doll::LegRU, Doll::LegRL,  Doll::FootR,  Doll::FootL};

// The parent of each part and the joint angles (degrees) its behaviours and poses ask for.
struct Reach {
    const char* part;
    const char* parent;
    // The range the hinge limits must contain, not the limits themselves. For ArmLL, which asks
    // for 0 to 70, limits of -5 to 80 pass and limits of 0 to 60 fail.
    float lowest, highest;
};
// Thirteen rows for fourteen parts: Spine1 is the root and has no parent. The spine chain, the
// head and the arms lead back to it through Spine3, the legs join it directly.
const Reach kReach[] = {
    {Doll::Spine2, Doll::Spine1, -25, -10}, {Doll::Spine3, Doll::Spine2, -25, -10},
    {Doll::Head, Doll::Spine3, -25, 0},     {Doll::ArmLU, Doll::Spine3, -30, 170},
    {Doll::ArmRU, Doll::Spine3, -40, 160},  {Doll::ArmLL, Doll::ArmLU, 0, 70},
    {Doll::ArmRL, Doll::ArmRU, 0, 60},      {Doll::LegLU, Doll::Spine1, -25, 125},
    {Doll::LegRU, Doll::Spine1, -25, 115},  {Doll::LegLL, Doll::LegLU, -115, 0},
    {Doll::LegRL, Doll::LegRU, -110, 0},    {Doll::FootL, Doll::LegLL, -5, 25},
    {Doll::FootR, Doll::LegRL, -5, 30},
};

// Searches depth first, the node itself before its children, and returns the first match or null.
// The pointer refers into the tree passed in, so it is valid only as long as that tree is.
const zv::Json* FindNode(const zv::Json& node, const std::string& name) {
    if (node.value("name", std::string()) == name) return &node;
    if (!node.contains("children")) return nullptr;
    for (const zv::Json& child : node["children"]) {
        if (const zv::Json* found = FindNode(child, name)) return found;
    }
    return nullptr;
}

class DollTemplatesTest : public DollScene {};

// The selection tiles, the level cards and the reward boxes show a character by its icon.
TEST_F(DollTemplatesTest, EveryCharacterHasAnIconStandingUpright) {
    // A minimum count keeps the loop below from passing on an empty list.
    ASSERT_GE(App::DollNames().size(), 17u);
    for (const std::string& name : App::DollNames()) {
        SCOPED_TRACE(name);
        const std::shared_ptr<zv::Sprite> icon = zv::Sprite::Load("DollIconsNew/" + name);
        ASSERT_NE(icon, nullptr);
        const zv::Rect r = icon->TextureRect();
        EXPECT_GT(r.height, r.width) << "a standing figure";
        EXPECT_GE(r.height, 200.0f);
        const LevelReward::Icon reward = LevelReward::FindIcon(name);
        ASSERT_NE(reward.sprite, nullptr) << "the reward boxes do not find it";
        EXPECT_FALSE(reward.levelIcon);
    }
}

TEST_F(DollTemplatesTest, EveryCharacterIsAWholeDollWithItsPrice) {
    const auto templates = zv::Resources::LoadAll("DollsNew");
    ASSERT_GE(templates.size(), 17u);
    ASSERT_EQ(App::DollNames().size(), templates.size());
    std::set<std::string> heads;
    for (const zv::Template* t : templates) {
        SCOPED_TRACE(t->Name());
        // Built straight from the template and not through MakeDoll, so no pose is applied and the
        // checks see the template's own values.
        zv::GameObject* go = t->Instantiate();
        Doll* doll = go->GetComponent<Doll>();
        ASSERT_NE(doll, nullptr);
        EXPECT_EQ(doll->Name(), t->Name());
        // The price the catalogue sorted the character by.
        const auto& names = App::DollNames();
        // Names and prices are parallel lists, so the index of the name finds its price. An
        // unknown name gives names.size(), which the next check stops before it is used as an
        // index.
        const size_t at =
            static_cast<size_t>(std::find(names.begin(), names.end(), t->Name()) - names.begin());
        ASSERT_LT(at, names.size());
        EXPECT_EQ(doll->Price(), App::DollPrices()[at]);
        EXPECT_NE(doll->Price(), BaseShopElement::kDefaultPrice);

        ASSERT_EQ(doll->Parts().size(), 14u);
        for (const char* name : kParts) {
            DollPart* part = doll->GetPart(name);
            ASSERT_NE(part, nullptr) << name;
            EXPECT_EQ(part->GetGameObject()->Tag(), "Player") << name;
            // The parts are siblings below the doll, whatever their nesting in the template. Which
            // limb hangs on which is held by the hinges alone, and the loop over kReach checks
            // that.
            EXPECT_EQ(part->GetTransform()->Parent(), doll->GetTransform()) << "flattened below the doll";
            EXPECT_NE(part->Rigidbody(), nullptr) << name;
            EXPECT_TRUE(part->Rigidbody()->isKinematic) << "still until the push";
            EXPECT_NE(part->Bone(), nullptr) << name;
            EXPECT_NE(part->Sprite(), nullptr) << name;
            EXPECT_FALSE(part->Desc().empty()) << name;
            // Every part sounds its hits and its breaks.
            for (const RandomAudio* sound : {part->BodyHitSound(), part->BoneBreakSound()}) {
                ASSERT_NE(sound, nullptr) << name;
                EXPECT_FALSE(sound->Clips.empty()) << name;
                for (const auto& clip : sound->Clips) EXPECT_NE(clip, nullptr) << name;
            }
        }
        for (const Reach& r : kReach) {
            const zv::HingeJoint* hinge = doll->GetPart(r.part)->Joint();
            ASSERT_NE(hinge, nullptr) << r.part;
            EXPECT_EQ(hinge->connectedBody.Get(), doll->PartBody(r.parent)) << r.part;
            EXPECT_TRUE(hinge->useLimits);
            EXPECT_LE(hinge->limits.min, r.lowest) << r.part;
            EXPECT_GE(hinge->limits.max, r.highest) << r.part;
            EXPECT_TRUE(std::isfinite(hinge->breakForce)) << r.part << " can be torn off";
        }
        EXPECT_EQ(doll->GetPart(Doll::Spine1)->Joint(), nullptr);
        EXPECT_EQ(doll->Holders.size(), 5u);
        for (const auto& h : doll->Holders) EXPECT_TRUE(h) << "every holder point exists";
        ASSERT_TRUE(doll->ArrowStart && doll->ArrowEnd);
        ASSERT_TRUE(doll->ScreamSound && doll->OuchSound);
        EXPECT_NE(doll->ScreamSound->Clip(), nullptr);
        EXPECT_FALSE(doll->OuchSound->Clips.empty());
        EXPECT_FALSE(doll->TearBloodPrefab.empty());
        EXPECT_NE(zv::Resources::Load(doll->TearBloodPrefab), nullptr);
        EXPECT_NE(doll->GetPart(Doll::Head)->GetComponent<DontGoThroughThings>(), nullptr);
        // Each character's head is drawn its own way.
        const zv::Json* head = FindNode(t->Tree(), Doll::Head);
        ASSERT_NE(head, nullptr);
        // The serialised components serve as a fingerprint: insert reports false when an earlier
        // character had exactly the same text, as a copied head would.
        EXPECT_TRUE(heads.insert((*head)["components"].dump()).second) << "the head of another character";
        zv::Object::DestroyImmediate(go);
    }
}

TEST_F(DollTemplatesTest, TheLimbsBreakAtTheTunedForcesAndTheSpineHolds) {
    Doll* doll = MakeDoll("Simple", -1);
    const float limb = doll->GetPart(Doll::ArmLL)->Joint()->breakForce;
    EXPECT_FLOAT_EQ(limb, 25600 * 0.85f);
    EXPECT_GT(doll->GetPart(Doll::Head)->Joint()->breakForce, limb);
    EXPECT_GT(doll->GetPart(Doll::Spine2)->Joint()->breakForce, 1e5f);
    float mass = 0;
    for (const auto& [name, part] : doll->Parts()) mass += part->Rigidbody()->mass;
    EXPECT_NEAR(mass, 80, 1) << "the weight the pushes and thunder are tuned for";
    // The template overrides the class default of 100 here, while MinDamage below equals its
    // default of 20.
    EXPECT_EQ(doll->DamageToBrake, 45);
    EXPECT_EQ(doll->MinDamage, 20);
    // Measured on a doll made with -1, because a pose places the arrow itself.
    const zv::Vector3 arrow = doll->ArrowEnd->Position() - doll->ArrowStart->Position();
    EXPECT_NEAR(arrow.Magnitude(), 3.73f, 1e-3f);
}

}  // namespace
}  // namespace zorvane::test
