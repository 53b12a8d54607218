#pragma once
// Building the menus' controls in code with one look: rounded panels, buttons with a darker
// lip under their face, round icon buttons, icon tiles with a caption, and bold DejaVu
// labels. Positions and sizes are canvas units from the parent's middle.
#include <optional>
#include <string>

#include "engine/core/Color.h"
#include "engine/core/Vector2.h"
#include "engine/ui/TextLayout.h"
#include "game/ui/MenuArt.h"

namespace zv {
class Button;
class Component;
class Image;
class RectTransform;
class Text;
class Transform;
}  // namespace zv

namespace zorvane {

class MenuWidgets {
  public:
    // A rounded panel (a sliced picture).
    static zv::Image* Panel(zv::Transform* parent, const std::string& name, zv::Vector2 position,
                            zv::Vector2 size, zv::Color color, float radius = 28.0f);
    // The balance at the top right of a screen: a pill with a coin (named `coinName`) and the
    // count, which shrinks to fit a long balance on one line. Returns the count's label.
    static zv::Text* CoinsPill(zv::Transform* parent, zv::Color color, const std::string& coinName);
    // The same with a soft shadow under it (the shadow is a sibling placed just before it).
    static zv::Image* RaisedPanel(zv::Transform* parent, const std::string& name, zv::Vector2 position,
                                  zv::Vector2 size, zv::Color color, float radius = 28.0f);
    static zv::Text* Label(zv::Transform* parent, const std::string& name, const std::string& text,
                           int fontSize, zv::Vector2 position, zv::Vector2 size,
                           zv::Color color = MenuColors::White, bool bold = true,
                           zv::TextAnchor alignment = zv::TextAnchor::MiddleCenter);
    static zv::Image* IconImage(zv::Transform* parent, const std::string& name, MenuIcon icon,
                                zv::Vector2 position, float size, zv::Color color = MenuColors::White);

    // A rounded button: "Lip" (the darker edge under it), "Face" (the picture the pointer
    // hits and the button tints), an optional "Icon" left of the label, and "Text".
    static zv::Button* Button(zv::Transform* parent, const std::string& name, const std::string& label,
                              zv::Vector2 position, zv::Vector2 size, zv::Color color, int fontSize = 48,
                              std::optional<MenuIcon> icon = std::nullopt,
                              zv::Color textColor = MenuColors::White);
    // A round button with an icon in the middle.
    static zv::Button* RoundButton(zv::Transform* parent, const std::string& name, MenuIcon icon,
                                   zv::Vector2 position, float diameter, zv::Color color,
                                   zv::Color iconColor = MenuColors::White);
    // A square button with a big icon and a caption under it.
    static zv::Button* TileButton(zv::Transform* parent, const std::string& name, const std::string& caption,
                                  MenuIcon icon, zv::Vector2 position, zv::Vector2 size, zv::Color color);

    // The button with the game's press sound and touch behaviour (MyButton) added.
    static zv::Button* Clickable(zv::Button* button);
    // A red number badge (an Indicator, reached through its "Value"), `size` units across.
    static zv::Component* Badge(zv::Transform* parent, const std::string& name, zv::Vector2 position,
                                float size = 72.0f);

    // The face of a button made above (its tinted picture), or nullptr.
    static zv::Image* Face(zv::Button* button);
    // Anchors a rectangle to a corner or edge of its parent (`anchor` 0..1 on each axis) with
    // its own matching corner `offset` from there; the pivot stays in the middle.
    static void Anchor(zv::RectTransform* rect, zv::Vector2 anchor, zv::Vector2 offset);
    static zv::Color Darker(zv::Color color, float factor = 0.72f);
};

}  // namespace zorvane
