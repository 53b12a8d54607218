#pragma once
// A leftover label: a text area reading "Click Here", 200 x 30 screen pixels, 100 pixels
// left of the screen's middle and 50 from its top, drawn over everything in a plain
// text-area look (a dark box, light text). It follows the screen's size.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace zv {
class RectTransform;
class Text;
}  // namespace zv

namespace zorvane {

class DemoScript : public zv::Component {
    ZV_COMPONENT(DemoScript, zv::Component)
  public:
    static constexpr const char* kText = "Click Here";

    // The text area's rectangle in screen pixels from the top-left: x, y, width, height.
    static void Area(int screenWidth, int& x, int& y, int& width, int& height);

    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;

  private:
    zv::Ref<zv::RectTransform> _area;
    zv::Ref<zv::Text> _text;
    zv::Ref<zv::GameObject> _canvas;
};

}  // namespace zorvane
