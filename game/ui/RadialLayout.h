#pragma once
// The arc of the item chooser: lays the selection window's tiles out on an arc around the
// dial, seven to a page, fades them in one after the other, and turns the page with its
// next-page button (which is one of its children and is never placed). Every layout rebuild
// lays the page out again.
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"
#include "engine/ui/LayoutGroup.h"

namespace zv {
class Button;
class Text;
}  // namespace zv

namespace zorvane {

class RadialLayout : public zv::LayoutGroup {
    ZV_COMPONENT(RadialLayout, zv::LayoutGroup)
  public:
    // Set on the scene object.
    zv::Ref<zv::Text> WindowTitle;
    float fDistance = 400;
    zv::Ref<zv::Button> button;
    float minAngle = 0, maxAngle = 180, startAngle = 30;

    int currentStartIndex = 0;
    bool CanChange = true;
    int totalChildCount = 0;
    float delayTime = 0.5f;
    bool Next = true;

    // The number of items by the window's title ("CHARACTER SELECT", "VEHICLE SELECT",
    // "PROPS SELECT"; the vehicle and prop lists have their "None" entry besides the names
    // found in the resources); for another title the number of children.
    int GetChildCountBasedOnWindowTitle() const;
    // Tiles per page and the angle between two of them, for `n` items.
    static int PageSize(int n) { return n >= 10 ? 7 : n - 2; }
    float AngleStep(int n) const;
    void CalculateRadial();
    // The next-page button: seven items on, back to the first page after the last.
    void OnButtonClick();
    int GetActiveChildCount() const;
    static float EaseInOutQuad(float t);
    zv::Sequence RotateAndScaleOverTime(float duration);

    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override;
    void SetLayoutHorizontal() override {}
    void SetLayoutVertical() override {}

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

  protected:
    size_t SettingsHash() const override;
    bool UsesChildSizes() const override { return false; }

  private:
    zv::Sequence FadeIn();
    zv::Sequence PopIn(zv::Ref<zv::RectTransform> child, float delay);
    int _buttonHook = 0;
};

}  // namespace zorvane
