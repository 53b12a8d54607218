#pragma once
// The selected item's clone and delete buttons and its speed slider (shown only for items
// with a speed setting).
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace zv {
class BoxCollider;
class Button;
class RectTransform;
class Slider;
class Text;
}  // namespace zv

namespace zorvane {

class LevelItem;

class LevelEditorItemPropertiesPanel : public zv::Component {
    ZV_COMPONENT(LevelEditorItemPropertiesPanel, zv::Component)
  public:
    zv::Action OnCloneItemClicked;
    zv::Action OnDeleteItemClicked;

    // Set on the scene object.
    zv::Ref<zv::Slider> _slider;
    zv::Ref<zv::Text> _sliderText;
    zv::Ref<zv::Button> _cloneButton;
    zv::Ref<zv::Button> _deleteButton;

    void SetItem(LevelItem* item);

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

  private:
    void ShowSpeed(int speed);

    zv::Ref<zv::BoxCollider> _collider;
    zv::Ref<zv::RectTransform> _rectTransform;
    int _cloneHook = 0, _deleteHook = 0;
};

}  // namespace zorvane
