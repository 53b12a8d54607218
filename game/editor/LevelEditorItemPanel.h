#pragma once
// The editor's palette: one icon per placeable item, in the items' palette order; a tap on
// an icon places that item at the middle of the view. The palette slides out of view and
// back with its show/hide button.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace zv {
class Button;
class Transform;
}  // namespace zv

namespace zorvane {

class LevelEditor;
class LevelItem;
class LevelItemIcon;

class LevelEditorItemPanel : public zv::Component {
    ZV_COMPONENT(LevelEditorItemPanel, zv::Component)
  public:
    static constexpr const char* kIconsFolder = "LevelEditorItemsIconsNew/";
    static constexpr float kSlideTime = 0.35f;

    // Set on the scene object.
    zv::Ref<zv::Transform> _itemsParent;
    zv::Ref<LevelItemIcon> _item;
    zv::Ref<LevelEditor> _levelEditor;
    zv::Ref<zv::Button> _showHideButton;
    zv::Ref<zv::Transform> _border;
    // Canvas units the palette moves to leave the view.
    float _slideDistance = -1500;

    // An icon for the item of that name, its picture from "LevelEditorItemsIconsNew/<name>".
    void AddItemIcon(const std::string& itemName);
    void OnItemIconClicked(const std::string& name);
    const std::vector<zv::Ref<LevelItemIcon>>& Icons() const { return _levelItemsIcons; }
    bool IsShown() const { return _isShown; }

    void Start() override;
    void OnDestroy() override;

  private:
    void Slide();

    std::vector<zv::Ref<LevelItemIcon>> _levelItemsIcons;
    std::vector<int> _iconHooks;
    bool _isShown = true;
    int _slideHook = 0;
};

}  // namespace zorvane
