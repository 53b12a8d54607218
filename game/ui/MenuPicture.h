#pragma once
// Lets a template ask for a picture of the menu art by name: a rounded panel (sliced), a
// disc, a ring or an icon, drawn for the screen's pixel density when the object is created.
#include <string>

#include "engine/core/Component.h"

namespace zorvane {

class MenuPicture : public zv::Component {
    ZV_COMPONENT(MenuPicture, zv::Component)
  public:
    // "rounded", "disc", "ring" or "icon".
    std::string shape = "rounded";
    // Corner radius (rounded) or stroke (ring), canvas units.
    float radius = 28.0f;
    // The icon's name (icon).
    std::string icon;
    // Across, canvas units; 0: the rectangle's height.
    float size = 0.0f;

    void Awake() override;
};

}  // namespace zorvane
