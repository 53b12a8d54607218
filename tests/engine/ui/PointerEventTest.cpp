#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ExecuteEvents.h"
#include "engine/ui/ScrollRect.h"
#include "tests/engine/ui/UiTestScene.h"

namespace zv {
namespace {

using test::UiTest;

// Records every pointer event its object receives, by name.
class Recorder : public Component,
                 public IPointerDownHandler,
                 public IPointerUpHandler,
                 public IPointerClickHandler,
                 public IPointerEnterHandler,
                 public IPointerExitHandler {
    ZV_COMPONENT(Recorder, Component)
  public:
    std::vector<std::string>* log = nullptr;
    void Note(const char* what) {
        if (log) log->push_back(Name() + ":" + what);
    }
    void OnPointerDown(const PointerEventData&) override { Note("down"); }
    void OnPointerUp(const PointerEventData&) override { Note("up"); }
    void OnPointerClick(const PointerEventData&) override { Note("click"); }
    void OnPointerEnter(const PointerEventData&) override { Note("enter"); }
    void OnPointerExit(const PointerEventData&) override { Note("exit"); }
};
ZV_REGISTER(Recorder) {}

class PointerTest : public UiTest {
  protected:
    Recorder* Record(Component* on) {
        auto* r = on->GetGameObject()->AddComponent<Recorder>();
        r->log = &log;
        return r;
    }
    std::vector<std::string> log;
};

TEST_F(PointerTest, ClickNeedsTheReleaseOverThePressedElement) {
    Button* a = MakeButton("A", {-300, 0});
    Button* b = MakeButton("B", {300, 0});
    int clicksA = 0, clicksB = 0;
    a->onClick.Add([&] { ++clicksA; });
    b->onClick.Add([&] { ++clicksB; });
    Click(At(-300, 0));
    EXPECT_EQ(clicksA, 1);
    // Pressed on A, released on B: nobody clicks.
    Press(At(-300, 0));
    Release(At(300, 0));
    EXPECT_EQ(clicksA, 1);
    EXPECT_EQ(clicksB, 0);
    // Pressed on A, away and back while held, released on A: a click.
    Press(At(-300, 0));
    MoveTo(At(0, 300));
    MoveTo(At(-290, 10));
    Release(At(-290, 10));
    EXPECT_EQ(clicksA, 2);
    // A press on the label reaches the button under it.
    Click(At(-300, 30));
    EXPECT_EQ(clicksA, 3);
}

TEST_F(PointerTest, ButtonsFireOnlyWhileThemselvesAndTheirGroupsAreInteractable) {
    RectTransform* panel = UiFactory::CreateRect("Panel", root, {0, 0}, {800, 400});
    auto* group = panel->GetGameObject()->AddComponent<CanvasGroup>();
    Button* b = UiFactory::CreateButton("B", panel->GetTransform(), "B", {0, 0}, {200, 100});
    int clicks = 0;
    b->onClick.Add([&] { ++clicks; });
    struct Case {
        bool button, group, clicks;
    };
    const Case cases[] = {
        {true, true, true}, {false, true, false}, {true, false, false}, {false, false, false}};
    for (const Case& c : cases) {
        b->interactable = c.button;
        group->interactable = c.group;
        const int before = clicks;
        Click(At(0, 0));
        EXPECT_EQ(clicks - before, c.clicks ? 1 : 0) << "button " << c.button << " group " << c.group;
        EXPECT_EQ(b->IsInteractable(), c.button && c.group);
    }
    // A nested group that ignores its parents is interactable on its own.
    group->interactable = false;
    b->interactable = true;
    auto* own = b->GetGameObject()->AddComponent<CanvasGroup>();
    own->ignoreParentGroups = true;
    const int before = clicks;
    Click(At(0, 0));
    EXPECT_EQ(clicks - before, 1);
}

TEST_F(PointerTest, EnterAndExitFollowThePointerAlsoWhileHeld) {
    Button* a = MakeButton("A", {-300, 0});
    Button* b = MakeButton("B", {300, 0});
    Record(a);
    Record(b);
    MoveTo(At(-300, 0));
    MoveTo(At(-310, 5));  // still inside: nothing new
    Press(At(-310, 5));
    MoveTo(At(300, 0));   // held, onto B
    MoveTo(At(-300, 0));  // back onto A, still held
    Release(At(-300, 0));
    MoveTo(At(0, 400));  // away from both
    const std::vector<std::string> want{"A:enter", "A:down", "A:exit",  "B:enter", "B:exit",
                                        "A:enter", "A:up",   "A:click", "A:exit"};
    EXPECT_EQ(log, want);
}

TEST_F(PointerTest, TheTopmostElementTakesThePointer) {
    // Later siblings draw over earlier ones; a canvas with a higher sorting order over both.
    Button* under = MakeButton("Under", {0, 0});
    Button* over = MakeButton("Over", {50, 0});
    Record(under);
    Record(over);
    Click(At(20, 0));
    Canvas* top = UiFactory::CreateCanvas("Top", 5);
    Button* popup = UiFactory::CreateButton("Popup", top->GetTransform(), "P", {0, 0}, {200, 200});
    Record(popup);
    // A canvas created later but with a lower order stays below.
    Canvas* low = UiFactory::CreateCanvas("Low", -1);
    Record(UiFactory::CreateButton("Low", low->GetTransform(), "L", {0, 0}, {400, 400}));
    Click(At(20, 0));
    log.erase(std::remove_if(log.begin(), log.end(),
                             [](const std::string& s) { return s.find("click") == std::string::npos; }),
              log.end());
    EXPECT_EQ(log, (std::vector<std::string>{"Over:click", "Popup:click"}));
}

TEST_F(PointerTest, ABackdropBlocksWhatIsBelowAndPointerOverIsReported) {
    Button* b = MakeButton("B", {0, 0});
    int clicks = 0;
    b->onClick.Add([&] { ++clicks; });
    MoveTo(At(0, 0));
    EXPECT_TRUE(UiSystem::Current().Events().IsPointerOverGameObject());
    MoveTo(At(600, 300));
    EXPECT_FALSE(UiSystem::Current().Events().IsPointerOverGameObject());

    Image* backdrop = UiFactory::CreateBackdrop(root, {0, 0, 0, 0});  // invisible, still blocks
    Click(At(0, 0));
    EXPECT_EQ(clicks, 0);
    EXPECT_TRUE(UiSystem::Current().Events().IsPointerOverGameObject());
    // A group that lets raycasts through takes it out of the way.
    backdrop->GetGameObject()->AddComponent<CanvasGroup>()->blocksRaycasts = false;
    Click(At(0, 0));
    EXPECT_EQ(clicks, 1);
    // So does hiding it.
    backdrop->GetGameObject()->AddComponent<CanvasGroup>()->blocksRaycasts = true;
    backdrop->GetGameObject()->SetActive(false);
    Click(At(0, 0));
    EXPECT_EQ(clicks, 2);
}

TEST_F(PointerTest, ADragOfTheListUnderAButtonCancelsItsClick) {
    Image* view = UiFactory::CreateImage("View", root, Color::Gray(), {0, 0}, {600, 300});
    auto* scroll = view->GetGameObject()->AddComponent<ScrollRect>();
    RectTransform* content = UiFactory::CreateRect("Content", view->GetTransform(), {0, 0}, {1800, 300});
    scroll->content = content;
    scroll->vertical = false;
    scroll->inertia = false;
    Button* b = UiFactory::CreateButton("Item", content->GetTransform(), "Item", {0, 0}, {200, 200});
    Record(b);
    int clicks = 0;
    b->onClick.Add([&] { ++clicks; });
    Press(At(0, 0));
    DragTo(At(0, 0), At(-100, 0), 5);
    Release(At(-100, 0));
    EXPECT_EQ(clicks, 0);
    EXPECT_NEAR(content->AnchoredPosition().x, -100, 0.5f);
    // A press that moves less than the drag threshold is still a click.
    Press(At(-100, 0));
    MoveTo(At(-95, 0));
    Release(At(-95, 0));
    EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace zv
