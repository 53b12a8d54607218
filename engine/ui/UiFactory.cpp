/*
 * Builds each element as a new GameObject under the given parent, adds its components and returns
 * one of them as a raw pointer for further set-up. Images and labels start from CreateRect, and
 * buttons and backdrops start from CreateImage, so a change to CreateRect reaches everything here
 * except the canvas.
 */
#include "engine/ui/UiFactory.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace zv {

Canvas* UiFactory::CreateCanvas(const std::string& name, int sortingOrder, float match, Transform* parent) {
    GameObject* go = GameObject::Create(name, parent);
    go->AddComponent<RectTransform>();
    auto* scaler = go->AddComponent<CanvasScaler>();
    scaler->uiScaleMode = CanvasScaleMode::ScaleWithScreenSize;
    scaler->referenceResolution = {1920, 1080};
    scaler->matchWidthOrHeight = match;
    // Added once the scaler's fields are set, so whatever the canvas does on being added already
    // finds them in place.
    auto* canvas = go->AddComponent<Canvas>();
    canvas->sortingOrder = sortingOrder;
    return canvas;
}

RectTransform* UiFactory::CreateRect(const std::string& name, Transform* parent, Vector2 position,
                                     Vector2 size) {
    GameObject* go = GameObject::Create(name, parent);
    auto* rt = go->AddComponent<RectTransform>();
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(position);
    return rt;
}

Image* UiFactory::CreateImage(const std::string& name, Transform* parent, Color color, Vector2 position,
                              Vector2 size, std::shared_ptr<Sprite> sprite) {
    RectTransform* rt = CreateRect(name, parent, position, size);
    auto* image = rt->GetGameObject()->AddComponent<Image>();
    image->color = color;
    image->sprite = std::move(sprite);
    return image;
}

Text* UiFactory::CreateText(const std::string& name, Transform* parent, const std::string& text, int fontSize,
                            Vector2 position, Vector2 size, TextAnchor alignment, Color color) {
    RectTransform* rt = CreateRect(name, parent, position, size);
    auto* label = rt->GetGameObject()->AddComponent<Text>();
    label->text = text;
    label->fontSize = fontSize;
    label->alignment = alignment;
    label->color = color;
    // UiSystem::Raycast passes over graphics without this flag, so a press on a button's caption
    // reaches the button's image behind it.
    label->raycastTarget = false;
    return label;
}

Button* UiFactory::CreateButton(const std::string& name, Transform* parent, const std::string& label,
                                Vector2 position, Vector2 size, Color color, int fontSize) {
    Image* image = CreateImage(name, parent, color, position, size);
    auto* button = image->GetGameObject()->AddComponent<Button>();
    // As a child, the label is drawn after the button's image and so lies on top of it.
    Text* text = CreateText("Text", image->GetTransform(), label, fontSize, {0, 0}, size);
    text->GetRectTransform()->Stretch();
    return button;
}

Image* UiFactory::CreateBackdrop(Transform* parent, Color color, const std::string& name) {
    Image* image = CreateImage(name, parent, color);
    image->GetRectTransform()->Stretch();
    // Raycast returns the topmost hit, so this must stay on for the backdrop to take presses from
    // graphics drawn before it. Graphics drawn after it are still tested first.
    image->raycastTarget = true;
    return image;
}

}  // namespace zv
