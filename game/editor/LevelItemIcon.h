#pragma once
// One icon of the editor's palette: the item's picture and name; a tap places the item.
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace zv {
class Image;
class Sprite;
class Text;
}  // namespace zv

namespace zorvane {

class LevelItemIcon : public zv::Component {
    ZV_COMPONENT(LevelItemIcon, zv::Component)
  public:
    // Raised with the item's name on a tap.
    zv::Event<const std::string&> OnClicked;
    std::string Name;

    zv::Ref<zv::Text> _nameText;
    zv::Ref<zv::Image> _image;

    // The icon's sprite bears the item's name. Without a sprite the icon keeps the
    // template's look and does nothing when tapped.
    void SetItemIcon(std::shared_ptr<zv::Sprite> sprite);

    void OnDestroy() override;

  private:
    int _clickHook = 0;
};

}  // namespace zorvane
