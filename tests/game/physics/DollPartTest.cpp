// A body part's damage: the thresholds, the score, the bone, the blood, the tear, the
// replay texts and the springs of its joint.
#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/core/ObjectTree.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Collision.h"
#include "engine/physics/HingeJoint.h"
#include "engine/render/SpriteRenderer.h"
#include "game/physics/DontGoThroughThings.h"
#include "game/physics/ParticleElement.h"
#include "game/physics/RandomAudio.h"
#include "tests/game/physics/DollScene.h"

namespace zorvane::test {
namespace {

using zv::Vector3;

// The impact speeds a part's contacts report.
class ContactSpeeds : public zv::Component {
    // Feeds damage to body parts by direct calls, by replay texts and by real falls, and checks
    // the score, colour, bone, sounds, blood and tearing that follow. The main fixture loads the
    // effects, sets known thresholds and collects the Hit events of every part in one list, which
    // tests clear before the damage they measure. ContactSpeeds sits on a part as a probe, so a
    // score can be worked out from the impact itself. Two smaller fixtures leave the effects out:
    // one for damage with no blood effect, one for the joint springs.
    ZV_COMPONENT(ContactSpeeds, zv::Component)
  public:
    // In order of contact, so the first entry belongs to the first impact.
    std::vector<float> speeds;
    void OnCollisionEnter(const zv::Collision& c) override {
        speeds.push_back(c.relativeVelocity.Magnitude());
    }
};
ZV_REGISTER(ContactSpeeds) {}

class DollPartTest : public DollScene {
  protected:
    DollPartTest() {
        MakeGame();
        LoadEffects();
        doll = MakeDoll("Simple");
        // The thresholds the damage rules are written for.
        doll->MinDamage = 20;
        // Damage of exactly 20 already counts as a hit, while the bone breaks only above 100; the
        // tables in the tests below are worked out from these two numbers.
        doll->DamageToBrake = 100;
        for (const auto& [name, part] : doll->Parts()) {
            part->Hit.Add([this](DollPart* p, int score) {
                hits.push_back({p->GetGameObject()->Name(), score});
            });
        }
        // Lets the parts start before a test damages them.
        Steps(1);
    }
    DollPart* Part(const char* name) { return doll->GetPart(name); }
    bool BoneShown(const char* name) { return Part(name)->Bone()->Enabled(); }

    struct Hit {
        std::string part;
        int score;
    };
    Doll* doll = nullptr;
    std::vector<Hit> hits;
};

TEST_F(DollPartTest, DamageThresholdsAndTheScore) {
    struct Case {
        const char* part;  // the head's damage counts 1.5 times
        int damage;
        bool hit;
        int score;
        bool bone;
    };
    // The head's 25 makes 37.5 and scores 38, while 27 makes 40.5 and scores 40, since halves
    // round to the even number. Its 13 makes 19.5, which would round to 20, yet it is no hit, so
    // the threshold is not judged by the rounded score.
    const Case cases[] = {
        {"armLU", 19, false, 0, false},  {"armLU", 20, true, 20, false},  {"armLU", 100, true, 100, false},
        {"armLU", 101, true, 101, true}, {"head", 25, true, 38, false},   {"head", 27, true, 40, false},
        {"head", 13, false, 0, false},   {"legRL", 250, true, 250, true},
    };
    for (const Case& c : cases) {
        hits.clear();
        // The same part appears in several rows. Without the reset, the head would still be tinted
        // by 27 when 13 is tried, and the check that no hit colour appears would fail.
        Part(c.part)->ClearColorAndBoneVisibility();
        const zv::Color before = Part(c.part)->Sprite()->color;
        Part(c.part)->Damage(c.damage, {Vector3{1, 1, 0}}, 1);
        SCOPED_TRACE(std::string(c.part) + " " + std::to_string(c.damage));
        // Stops here on a wrong count, so that hits[0] below exists.
        ASSERT_EQ(hits.size(), c.hit ? 1u : 0u);
        if (c.hit) {
            EXPECT_EQ(hits[0].score, c.score);
        }
        EXPECT_EQ(Part(c.part)->Sprite()->color == doll->DamageColor, c.hit) << "the hit colour";
        if (!c.hit) {
            EXPECT_EQ(Part(c.part)->Sprite()->color, before);
        }
        EXPECT_EQ(BoneShown(c.part), c.bone);
    }
}

TEST_F(DollPartTest, HitAndBoneSoundsAreAsLoudAsTheDamageAgainstTheBreak) {
    // volume = damage x 0.6 / 100 for the hit, heard above 0.1; damage x 0.4 / 100 for the bone.
    struct Case {
        int damage;
        float hit;   // 0: silent
        float bone;  // 0: silent
    };
    // Damage of 16 gives 0.096 and stays silent, 17 gives 0.102 and is heard. 17 and 19 sound
    // although they are below MinDamage, so the hit sound does not depend on the hit being
    // counted. The volume is not capped at 1: 250 gives 1.5.
    const Case cases[] = {
        {16, 0, 0},     {17, 0.102f, 0},       {19, 0.114f, 0},
        {100, 0.6f, 0}, {101, 0.606f, 0.404f}, {250, 1.5f, 1.0f},
    };
    DollPart* arm = Part(Doll::ArmLU);
    zv::AudioSource* hit = arm->BodyHitSound()->AudioSource();
    zv::AudioSource* bone = arm->BoneBreakSound()->AudioSource();
    // With one shared source, a bone sound would be counted as a hit sound as well.
    ASSERT_NE(hit, bone);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.damage);
        // The counters run on over all the rows, so each row compares the difference.
        const int hitsBefore = hit->OneShotCount();
        const int bonesBefore = bone->OneShotCount();
        arm->Damage(c.damage, {}, 1);
        ASSERT_EQ(hit->OneShotCount() - hitsBefore, c.hit > 0 ? 1 : 0);
        ASSERT_EQ(bone->OneShotCount() - bonesBefore, c.bone > 0 ? 1 : 0);
        if (c.hit > 0) {
            EXPECT_NEAR(hit->OneShots().back().volumeScale, c.hit, 1e-5f);
        }
        if (c.bone > 0) {
            EXPECT_NEAR(bone->OneShots().back().volumeScale, c.bone, 1e-5f);
        }
    }
}

TEST_F(DollPartTest, TheHitColourFadesBackAndTheBoneBlinksTwiceThenHides) {
    Part(Doll::LegLU)->Damage(150, {}, 1);
    const zv::Color original{1, 1, 1, 1};
    EXPECT_EQ(Part(Doll::LegLU)->Sprite()->color, doll->DamageColor);
    EXPECT_TRUE(BoneShown(Doll::LegLU));
    // The colour holds for the blink time while the bone fades in and out, then fades back.
    Steps(static_cast<int>(doll->HitBlinkTime / kStep) - 3);
    EXPECT_EQ(Part(Doll::LegLU)->Sprite()->color, doll->DamageColor);
    EXPECT_TRUE(BoneShown(Doll::LegLU));
    // The previous steps stopped three short of the blink time, so these five end two past it.
    Steps(5);
    EXPECT_FALSE(BoneShown(Doll::LegLU));
    Steps(static_cast<int>(doll->HitFadeTime / kStep) + 2);
    const zv::Color back = Part(Doll::LegLU)->Sprite()->color;
    EXPECT_NEAR(back.g, original.g, 1e-3f);
    EXPECT_NEAR(back.b, original.b, 1e-3f);
}

TEST_F(DollPartTest, BloodFollowsTheScoreAboveTheBreakAndItsTextIsTheReplayParameter) {
    ParticleElement* blood = ParticlesManager::Get("Blood");
    ASSERT_NE(blood, nullptr);
    zv::ParticleSystem* particles = blood->Particle();
    const int before = particles->ParticleCount();
    zv::test::LogCapture log;
    // Lets plain messages through, since the break is reported as one and not as a warning.
    zv::Log::SetMinLevel(zv::LogLevel::Message);
    Part(Doll::Head)->Damage(400, {Vector3{1, 2, 0}, Vector3{3, 4, 0}}, 1);  // scores 600 on the head
    // strength = 1 x 1 x 600 x (1.5 + 1) / 10000 = 0.15, at each of the two points
    EXPECT_EQ(blood->Count(), zv::Mathf::RoundToInt(0.15f * static_cast<float>(blood->EmissionCount())));
    // Each of the two points gets a full burst of Count particles.
    EXPECT_EQ(particles->ParticleCount() - before, 2 * blood->Count());
    // The one shared effect is moved from point to point, so it is left at the last.
    EXPECT_EQ(blood->GetTransform()->Position(), (Vector3{3, 4, 0}));
    EXPECT_TRUE(log.Contains("Damage To Brake Doll"));
    // The part names itself by its path below the doll; the recorder never records, so no
    // replay event is even offered to it.
    EXPECT_EQ(Part(Doll::Head)->Path(), "head");
    EXPECT_FALSE(log.Contains("Cant add"));
    // The strength comes first, then each point after an underscore with its coordinates split by
    // semicolons. This is the form ShowDamage reads back.
    EXPECT_EQ(DollPart::DamageText(0.0375f, {Vector3{1, 2, 0}, Vector3{3.5f, -4, 0.25f}}),
              "0.0375_1;2;0_3.5;-4;0.25");
    // Without points there is no trailing underscore.
    EXPECT_EQ(DollPart::DamageText(2, {}), "2");
}

TEST_F(DollPartTest, ReplayedDamageTintsAndBleedsWhereTheTextSaysAndSkipsWhatItCannotRead) {
    ParticleElement* blood = ParticlesManager::Get("Blood");
    ASSERT_NE(blood, nullptr);
    DollPart* arm = Part(Doll::ArmRU);
    arm->ShowDamage("");
    EXPECT_EQ(arm->Sprite()->color, doll->DamageColor);
    EXPECT_EQ(blood->Count(), 0) << "an empty text only tints";

    arm->ShowDamage("2.5_1;2;3_4;5;6");
    EXPECT_EQ(blood->Count(), zv::Mathf::RoundToInt(2.5f * static_cast<float>(blood->EmissionCount())));
    EXPECT_EQ(blood->GetTransform()->Position(), (Vector3{4, 5, 6})) << "the last point";

    zv::test::LogCapture log;
    // The first point has only two coordinates and the second starts with a letter. Each costs one
    // warning and is skipped, and the good third point still bleeds.
    arm->ShowDamage("1.5_7;8_x;1;2_9;9;9");
    EXPECT_EQ(blood->GetTransform()->Position(), (Vector3{9, 9, 9}));
    EXPECT_EQ(log.Count(zv::LogLevel::Warning), 2u);
    // A strength that cannot be read costs a single warning; the log keeps counting, so the total
    // goes from 2 to 3.
    arm->ShowDamage("strong_1;1;1");
    EXPECT_EQ(log.Count(zv::LogLevel::Warning), 3u);
}

TEST_F(DollPartTest, ATornPartIgnoresDamageAndTheTearIsHandledOnce) {
    doll->StartSimulate(0);
    DollPart* arm = Part(Doll::ArmLL);
    ASSERT_NE(arm->TearBlood(), nullptr);
    ASSERT_NE(arm->ParentTearBlood(), nullptr);
    // One effect belongs to the torn part and one to the part it hung from, so the stump bleeds
    // too.
    EXPECT_EQ(arm->ParentTearBlood()->GetTransform()->Parent(), Part(Doll::ArmLU)->GetTransform());
    int tears = 0;
    arm->Tear.Add([&](DollPart*) { ++tears; });
    zv::Object::Destroy(arm->Joint());  // as the physics world does when the joint breaks
    // The joint stays gone for all three steps, but the tear must be raised only once.
    Steps(3);
    EXPECT_EQ(tears, 1);
    EXPECT_TRUE(arm->IsTeared());
    ASSERT_EQ(doll->TearedParts(), std::vector<std::string>{Doll::ArmLL});
    EXPECT_EQ(arm->GetComponent<DontGoThroughThings>(), nullptr) << "nothing to switch off";
    EXPECT_TRUE(arm->TearBlood()->IsPlaying());
    // at() throws if no such score was ever given, so a missing entry fails the test too.
    EXPECT_EQ(panel->Scores().at(ScoreType::Dismembered), 375);
    hits.clear();
    // Far above the break of 100: on an attached part this would score and show the bone.
    arm->Damage(500, {}, 1);
    EXPECT_TRUE(hits.empty());
    EXPECT_FALSE(BoneShown(Doll::ArmLL));
    // A torn part that carries the guard against thin things lets it go.
    DollPart* head = Part(Doll::Head);
    ASSERT_TRUE(head->GetComponent<DontGoThroughThings>()->Enabled());
    zv::Object::Destroy(head->Joint());
    Steps(2);
    EXPECT_FALSE(head->GetComponent<DontGoThroughThings>()->Enabled());
}

TEST_F(DollPartTest, WithoutATearEffectABrokenJointIsNoTear) {
    zv::GameObject* go = zv::Resources::Instantiate("DollsNew/Simple");
    Doll* other = go->GetComponent<Doll>();
    // The part looks for its tear effect when it starts, so the name must be cleared before the
    // first step.
    other->TearBloodPrefab.clear();
    Steps(1);  // the parts start without a tear effect
    other->StartSimulate(0);
    DollPart* leg = other->GetPart(Doll::LegRL);
    EXPECT_EQ(leg->TearBlood(), nullptr);
    zv::Object::Destroy(leg->Joint());
    Steps(2);
    // The joint is gone, but without the effect the part does not count it as a tear and the doll
    // does not list it.
    EXPECT_FALSE(leg->IsTeared());
    EXPECT_TRUE(other->TearedParts().empty());
}

TEST_F(DollPartTest, ContactsDamageByOneAndAHalfTimesTheImpactSpeedTruncated) {
    LoadLevel();
    // On the same object as the part, so both receive the same contacts.
    auto* probe = Part(Doll::FootL)->GetGameObject()->AddComponent<ContactSpeeds>();
    doll->GetTransform()->SetPosition(doll->GetTransform()->Position() + Vector3{0, 20, 0});
    doll->StartSimulate(0);
    doll->ArrowEnd->GetGameObject()->SetActive(false);
    // Drops anything reported before the fall, so the first footL entry comes from the landing.
    hits.clear();
    Steps(120);
    ASSERT_FALSE(probe->speeds.empty());
    // The cast drops the fraction: a speed of 19.9 gives 29.85 and scores 29.
    const int expected = static_cast<int>(probe->speeds[0] * 1.5f);
    // A first impact below the minimum would report no hit, and the first score would then belong
    // to a later contact than speeds[0].
    ASSERT_GE(expected, doll->MinDamage) << "a fall of 20 hits hard enough to count";
    // Other parts land as well and share the list, so the foot's own first hit is looked up by
    // name.
    const auto first = std::find_if(hits.begin(), hits.end(), [](const Hit& h) { return h.part == "footL"; });
    ASSERT_NE(first, hits.end());
    EXPECT_EQ(first->score, expected);
}

class DollPartWithoutEffectsTest : public DollScene {};

TEST_F(DollPartWithoutEffectsTest, AHitAboveTheBreakStillCountsWhenThereIsNoBloodEffect) {
    MakeGame();
    Doll* doll = MakeDoll("Simple");
    doll->DamageToBrake = 100;
    // Makes sure the effect is really absent, or the test would prove nothing.
    ASSERT_EQ(ParticlesManager::Get(doll->BloodParticlesName), nullptr);
    std::vector<int> scores;
    doll->GetPart(Doll::LegLL)->Hit.Add([&](DollPart*, int score) { scores.push_back(score); });
    zv::test::LogCapture log;
    zv::Log::SetMinLevel(zv::LogLevel::Message);
    doll->GetPart(Doll::LegLL)->Damage(300, {Vector3{1, 1, 0}}, 1);
    EXPECT_EQ(scores, std::vector<int>{300});
    EXPECT_TRUE(log.Contains("Damage To Brake Doll"));
    EXPECT_TRUE(doll->GetPart(Doll::LegLL)->Bone()->Enabled());
    EXPECT_EQ(doll->GetPart(Doll::LegLL)->Sprite()->color, doll->DamageColor);
}

class DollPartSpringTest : public DollScene {};

TEST_F(DollPartSpringTest, SpringsOfTheJoint) {
    Doll* doll = MakeDoll("Simple");
    DollPart* leg = doll->GetPart(Doll::LegLU);
    zv::HingeJoint* hinge = leg->Joint();
    ASSERT_NE(hinge, nullptr);
    const zv::JointSpring original = hinge->spring;
    const bool originalSwitch = hinge->useSpring;

    // Turned off first, to show that setting a whole spring leaves the switch alone while the
    // strength form below turns it on.
    hinge->useSpring = false;
    leg->SetSpring(zv::JointSpring{200, 0, 125});
    EXPECT_EQ(hinge->spring.spring, 200);
    EXPECT_EQ(hinge->spring.targetPosition, 125);
    EXPECT_FALSE(hinge->useSpring) << "the switch is left alone";

    leg->SetSpring(480, 2);
    EXPECT_TRUE(hinge->useSpring);
    EXPECT_EQ(hinge->spring.spring, 480);
    EXPECT_EQ(hinge->spring.targetPosition, hinge->Angle()) << "holds the limb where it is";

    zv::test::LogCapture log;
    // One spring against two durations: the call is refused with a message and the earlier 480
    // stays in place.
    leg->SetSpring({zv::JointSpring{1, 0, 10}}, {0.5f, 0.5f});
    EXPECT_TRUE(log.Contains("Springs count not equals durations count!"));
    EXPECT_EQ(hinge->spring.spring, 480);

    // The first spring applies at once. After 26 steps its half second is over and the second
    // holds; 27 more pass the full second and bring the first back.
    leg->SetSpring({zv::JointSpring{300, 6, -25}, zv::JointSpring{300, 6, 75}}, {0.5f, 0.5f});
    EXPECT_EQ(hinge->spring.targetPosition, -25);
    Steps(26);
    EXPECT_EQ(hinge->spring.targetPosition, 75);
    Steps(27);
    EXPECT_EQ(hinge->spring.targetPosition, -25) << "and round again";

    // Must stop the cycle as well as restore the spring, or the next turn of the cycle would
    // overwrite the restored target.
    leg->ClearSpring();
    EXPECT_EQ(hinge->useSpring, originalSwitch);
    EXPECT_EQ(hinge->spring.spring, original.spring);
    Steps(30);
    EXPECT_EQ(hinge->spring.targetPosition, original.targetPosition) << "the cycle has stopped";
    // The counts match at zero, so this is not refused. A cycle with no duration to wait for could
    // never yield, so it has to finish straight away.
    leg->SetSpring({}, {});  // an empty pair ends at once
    EXPECT_EQ(leg->RunningSequenceCount(), 0u);
}

TEST_F(DollPartSpringTest, APartWithoutABoneKeepsNoJointAndIsNotWeakened) {
    // Part "b" names no bone and part "c" does, while their hinges have the same break limits, so
    // the bone is what makes the difference.
    const zv::Json tree = zv::Json::parse(R"({
        "name": "Pair",
        "children": [
            {"name": "a", "components": [{"type": "Rigidbody", "isKinematic": true}, {"type": "BoxCollider"}]},
            {"name": "b", "position": [0, -1, 0], "components": [
                {"type": "Rigidbody", "isKinematic": true}, {"type": "BoxCollider"},
                {"type": "HingeJoint", "connectedBody": "a", "breakForce": 1000, "breakTorque": 500},
                {"type": "DollPart"}]},
            {"name": "c", "position": [0, -2, 0], "components": [
                {"type": "Rigidbody", "isKinematic": true}, {"type": "BoxCollider"},
                {"type": "HingeJoint", "connectedBody": "b", "breakForce": 1000, "breakTorque": 500},
                {"type": "DollPart", "_bone": "c/bone"}],
             "children": [{"name": "bone", "components": [{"type": "SpriteRenderer"}]}]}
        ]})");
    zv::GameObject* root = zv::ObjectTree::Build(tree, nullptr);
    DollPart* plain = root->GetTransform()->Find("b")->GetComponent<DollPart>();
    DollPart* boned = root->GetTransform()->Find("c")->GetComponent<DollPart>();
    EXPECT_EQ(plain->Joint(), nullptr);
    // Still the 1000 from the tree: the hinge exists on the object, but the part does not take it
    // up or change it.
    EXPECT_EQ(plain->GetComponent<zv::HingeJoint>()->breakForce, 1000);
    // With no joint of its own the part ignores the call, so the hinge's switch stays off.
    plain->SetSpring(100, 1);
    EXPECT_FALSE(plain->GetComponent<zv::HingeJoint>()->useSpring);
    ASSERT_NE(boned->Joint(), nullptr);
    // A part with a bone lowers its joint's limits to 85 percent when it is set up: 1000 becomes
    // 850 and 500 becomes 425.
    EXPECT_FLOAT_EQ(boned->Joint()->breakForce, 850);
    EXPECT_FLOAT_EQ(boned->Joint()->breakTorque, 425);
    EXPECT_FALSE(boned->Bone()->Enabled()) << "the bone is hidden until a break";
    // Without a doll nothing takes damage.
    int hits = 0;
    boned->Hit.Add([&](DollPart*, int) { ++hits; });
    boned->Damage(500, {}, 1);
    EXPECT_EQ(hits, 0);
}

}  // namespace
}  // namespace zorvane::test
