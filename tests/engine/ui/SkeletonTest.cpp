#include <gtest/gtest.h>

#include "engine/ui/SkeletonGraphic.h"
#include "tests/engine/ui/UiTestScene.h"

namespace zv {
namespace {

using test::RenderUi;
using test::UiTest;

// A small dial: a root, an arm 200 units to the right, two item slots and a button slot.
const char* kDial = R"({
  "bones": [ {"name": "root"}, {"name": "arm", "parent": "root", "x": 200} ],
  "slots": [ {"name": "Select_1", "bone": "arm", "attachment": "A2"},
             {"name": "Select_2", "bone": "root"},
             {"name": "PROPS", "bone": "root", "attachment": "PROPS_1"} ],
  "attachments": {
    "Select_1": { "A1": {"width": 40, "height": 40, "color": "#00ff00"},
                  "A2": {"width": 40, "height": 40, "color": "#ff0000"} },
    "Select_2": { "B1": {"width": 10, "height": 10} },
    "PROPS": { "PROPS_1": {"x": -200, "width": 60, "height": 60, "color": "#0000ff"},
               "PROPS_2": {"x": -200, "width": 60, "height": 60, "color": "#808080"} } },
  "animations": {
    "3_Dialbuttons_Cancel": { "duration": 1.0,
      "bones": { "root": { "rotate": [[0, 0], [1, 90]] } },
      "slots": { "PROPS": { "color": [[0, "#ffffff"], [1, "#ffffff00"]], "attachment": [[0.5, "PROPS_2"]] } } } }
})";

class SkeletonTest : public UiTest {
  protected:
    SkeletonTest() {
        std::string error;
        data = SkeletonData::Parse(Json::parse(kDial), &error);
        EXPECT_NE(data, nullptr) << error;
        RectTransform* rt = UiFactory::CreateRect("Dial", root, {0, 0}, {600, 600});
        dial = rt->GetGameObject()->AddComponent<SkeletonGraphic>();
        dial->SetSkeletonData(data);
    }
    std::shared_ptr<SkeletonData> data;
    SkeletonGraphic* dial = nullptr;
};

TEST_F(SkeletonTest, SlotsAndAttachmentsByName) {
    Skeleton* s = dial->GetSkeleton();
    ASSERT_NE(s, nullptr);
    Skeleton::Slot* slot = s->FindSlot("Select_1");
    ASSERT_NE(slot, nullptr);
    EXPECT_EQ(slot->Attachment()->name, "A2");
    EXPECT_EQ(s->FindSlot("Select_9"), nullptr);
    EXPECT_EQ(s->GetAttachment("Select_1", "A3"), nullptr);
    // A mark that exists in another slot is not this slot's.
    EXPECT_EQ(s->GetAttachment("Select_1", "B1"), nullptr);
    slot->SetAttachment(s->GetAttachment("Select_1", "A1"));
    EXPECT_EQ(slot->Attachment()->name, "A1");
    EXPECT_FALSE(s->SetAttachment("Select_1", "nope"));
    EXPECT_EQ(slot->Attachment()->name, "A1");  // unchanged
    EXPECT_TRUE(s->SetAttachment("Select_1", ""));
    EXPECT_EQ(slot->Attachment(), nullptr);
}

TEST_F(SkeletonTest, AOneShotAnimationPlaysOnceAndHoldsItsLastPose) {
    Skeleton* s = dial->GetSkeleton();
    int completed = 0;
    dial->AnimationState()->onComplete.Add([&](const std::string& name) {
        EXPECT_EQ(name, "3_Dialbuttons_Cancel");
        ++completed;
    });
    ASSERT_NE(dial->AnimationState()->SetAnimation(0, "3_Dialbuttons_Cancel", false), nullptr);
    EXPECT_EQ(dial->AnimationState()->SetAnimation(1, "missing", false), nullptr);
    // A mark set by code stays through the animation (it keys no attachment of that slot).
    s->SetAttachment("Select_1", "A1");
    Frames(15);  // a quarter of a second
    EXPECT_EQ(s->FindSlot("PROPS")->Attachment()->name, "PROPS_1");
    Frames(18);  // past half-way: the key switched the button's look
    EXPECT_EQ(s->FindSlot("PROPS")->Attachment()->name, "PROPS_2");
    // Code may set it back; the key does not fight it on the following frames.
    s->SetAttachment("PROPS", "PROPS_1");
    Frames(40);
    EXPECT_EQ(s->FindSlot("PROPS")->Attachment()->name, "PROPS_1");
    EXPECT_EQ(completed, 1);
    EXPECT_NEAR(s->Bones()[0].rotation, 90, 1e-3f);
    EXPECT_EQ(s->FindSlot("Select_1")->Attachment()->name, "A1");
    // The arm turned with the root: 200 units up instead of right.
    const Vector2 arm = s->Bones()[1].LocalToSkeleton({0, 0});
    EXPECT_NEAR(arm.x, 0, 1e-3f);
    EXPECT_NEAR(arm.y, 200, 1e-3f);
    Frames(60);
    EXPECT_EQ(completed, 1);
    EXPECT_NEAR(s->FindSlot("PROPS")->color.a, 0, 1e-4f);
}

TEST_F(SkeletonTest, AttachmentsAreDrawnOnTheirBones) {
    auto shot = RenderUi(1920, 1080);
    // Select_1 (red) sits on the arm, 200 right of the middle; PROPS (blue) 200 left.
    EXPECT_EQ(shot->GetPixel(1160, 540), (Color32{255, 0, 0, 255}));
    EXPECT_EQ(shot->GetPixel(760, 540), (Color32{0, 0, 255, 255}));
    EXPECT_EQ(shot->GetPixel(960, 540).r, 0);
    dial->GetSkeleton()->SetAttachment("Select_1", "");
    shot = RenderUi(1920, 1080);
    EXPECT_EQ(shot->GetPixel(1160, 540).r, 0);
}

TEST(SkeletonDataTest, MalformedDescriptionsAreRefusedWithAReason) {
    const char* bad[] = {
        R"({"bones": []})",
        R"({"bones": [{"name": "a", "parent": "b"}]})",
        R"({"bones": [{"name": "a"}], "slots": [{"name": "s", "bone": "nope"}]})",
        R"({"bones": [{"name": "a"}], "attachments": {"s": {}}})",
        R"({"bones": [{"name": "a"}], "animations": {"x": {"bones": {"a": {"rotate": [[0]]}}}}})",
        R"({"bones": [{"name": "a", "x": "far"}]})",
    };
    for (const char* text : bad) {
        std::string error;
        EXPECT_EQ(SkeletonData::Parse(Json::parse(text), &error), nullptr) << text;
        EXPECT_FALSE(error.empty()) << text;
    }
}

}  // namespace
}  // namespace zv
