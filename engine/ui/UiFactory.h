#pragma once
// Building interface trees in code: a canvas, rectangles, images, labels, buttons and a
// full-screen backdrop, with the usual defaults. Positions are anchored positions in canvas
// units from the parent's middle unless anchors are set afterwards.
#include <memory>
#include <string>

#include "engine/core/Color.h"
#include "engine/core/Vector2.h"
#include "engine/ui/TextLayout.h"

namespace zv {

class Button;
class Canvas;
class Image;
class RectTransform;
class Sprite;
class Text;
class Transform;

class UiFactory {
  public:
    // A root canvas scaled from the 1920 x 1080 reference (match 0.5 between width and height).
    static Canvas* CreateCanvas(const std::string& name, int sortingOrder = 0, float match = 0.5f,
                                Transform* parent = nullptr);
    static RectTransform* CreateRect(const std::string& name, Transform* parent, Vector2 position = {0, 0},
                                     Vector2 size = {100, 100});
    static Image* CreateImage(const std::string& name, Transform* parent, Color color,
                              Vector2 position = {0, 0}, Vector2 size = {100, 100},
                              std::shared_ptr<Sprite> sprite = nullptr);
    static Text* CreateText(const std::string& name, Transform* parent, const std::string& text, int fontSize,
                            Vector2 position = {0, 0}, Vector2 size = {400, 80},
                            TextAnchor alignment = TextAnchor::MiddleCenter, Color color = Color::Black());
    // An image with a button and a centred label child ("Text").
    static Button* CreateButton(const std::string& name, Transform* parent, const std::string& label,
                                Vector2 position = {0, 0}, Vector2 size = {300, 100},
                                Color color = Color::White(), int fontSize = 40);
    // A picture over the whole parent that catches every press below it (a modal's dim).
    static Image* CreateBackdrop(Transform* parent, Color color = {0, 0, 0, 0.6f},
                                 const std::string& name = "Backdrop");
};

}  // namespace zv
