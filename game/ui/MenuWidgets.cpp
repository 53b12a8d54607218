/*
 * Builds the menu's ready-made interface parts: panels, labels, icons, buttons, a coin counter and
 * a badge. Larger parts are assembled from the smaller ones, with sprites from MenuArt and objects
 * from UiFactory, while the badge is described as a tree and built by ObjectTree. Parts are
 * created back to front, so shadows and lips come before the faces that cover them. Decorative
 * images and texts have raycastTarget off, leaving the face to take the clicks.
 */
#include "game/ui/MenuWidgets.h"

#include "engine/core/GameObject.h"
#include "engine/core/ObjectTree.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "game/ui/MyButton.h"

namespace zorvane {

using namespace zv;

namespace {

// Sprite and border must come from the same radius, or the stretched area would cut into the
// corners.
void Slice(Image* image, float radius) {
    image->sprite = MenuArt::Rounded(radius);
    image->type = ImageType::Sliced;
    const float b = MenuArt::SliceBorder(radius);
    image->sliceBorderMin = {b, b};
    image->sliceBorderMax = {b, b};
}

// The tints are light greys over a white normal state, so each button keeps the colour of its
// face. The disabled tint keeps alpha at 1, so the lip does not show through.
void StyleSelectable(zv::Button* button, Graphic* face) {
    button->targetGraphic = face;
    button->transition = SelectableTransition::ColorTint;
    button->normalColor = {1, 1, 1, 1};
    button->highlightedColor = {0.93f, 0.93f, 0.93f, 1};
    button->pressedColor = {0.80f, 0.80f, 0.80f, 1};
    button->disabledColor = {0.62f, 0.62f, 0.62f, 1.0f};
    button->fadeDuration = 0.08f;
}

}  // namespace

// Scales red, green and blue and keeps alpha. Nothing is clamped, so a factor above 1 can push a
// channel past 1.
Color MenuWidgets::Darker(Color c, float factor) {
    return {c.r * factor, c.g * factor, c.b * factor, c.a};
}

Image* MenuWidgets::Panel(Transform* parent, const std::string& name, Vector2 position, Vector2 size,
                          Color color, float radius) {
    Image* image = UiFactory::CreateImage(name, parent, color, position, size);
    Slice(image, radius);
    return image;
}

Image* MenuWidgets::RaisedPanel(Transform* parent, const std::string& name, Vector2 position, Vector2 size,
                                Color color, float radius) {
    // The shadow is 8 larger and 10 lower. For a panel 100 high at y = 0 it spans -64 to 44, so 14
    // units show below and 4 at each side. The radius grows by 4 to match the 4 added per side. It
    // is a sibling of the panel, so moving the returned image leaves the shadow behind.
    Image* shadow = Panel(parent, name + "Shadow", position + Vector2{0, -10}, size + Vector2{8, 8},
                          MenuColors::Shadow, radius + 4);
    shadow->raycastTarget = false;
    return Panel(parent, name, position, size, color, radius);
}

Text* MenuWidgets::Label(Transform* parent, const std::string& name, const std::string& text, int fontSize,
                         Vector2 position, Vector2 size, Color color, bool bold, TextAnchor alignment) {
    Text* label = UiFactory::CreateText(name, parent, text, fontSize, position, size, alignment, color);
    label->fontStyle = bold ? FontStyle::Bold : FontStyle::Normal;
    label->horizontalOverflow = HorizontalWrapMode::Wrap;
    label->verticalOverflow = VerticalWrapMode::Overflow;
    label->raycastTarget = false;
    return label;
}

Text* MenuWidgets::CoinsPill(Transform* parent, Color color, const std::string& coinName) {
    // A radius of 50 is half the height of 100, which makes the ends fully round.
    Image* pill = Panel(parent, "CoinsPill", {0, 0}, {340, 100}, color, 50);
    pill->raycastTarget = false;
    Anchor(pill->GetRectTransform(), {1, 1}, {-36, -34});
    UiFactory::CreateImage(coinName, pill->GetTransform(), Color::White(), {-118, 0}, {86, 86},
                           MenuArt::Icon(MenuIcon::Coin, 86))
        ->raycastTarget = false;
    // The coin ends at x = -118 + 43 = -75 and this box starts at 38 - 110 = -72, so they do not
    // overlap. Long amounts shrink from size 50 down to 20 to stay in the box. The label is
    // returned for the caller to set the amount.
    Text* label = Label(pill->GetTransform(), "Coins", "0", 50, {38, 0}, {220, 90}, MenuColors::Gold, true,
                        TextAnchor::MiddleRight);
    label->horizontalOverflow = HorizontalWrapMode::Overflow;
    label->resizeTextForBestFit = true;
    label->resizeTextMinSize = 20;
    label->resizeTextMaxSize = 50;
    return label;
}

Image* MenuWidgets::IconImage(Transform* parent, const std::string& name, MenuIcon icon, Vector2 position,
                              float size, Color color) {
    Image* image =
        UiFactory::CreateImage(name, parent, color, position, {size, size}, MenuArt::Icon(icon, size));
    image->raycastTarget = false;
    return image;
}

zv::Button* MenuWidgets::Button(Transform* parent, const std::string& name, const std::string& label,
                                Vector2 position, Vector2 size, Color color, int fontSize,
                                std::optional<MenuIcon> icon, Color textColor) {
    const float radius = std::min(size.y * 0.32f, 40.0f);
    RectTransform* root = UiFactory::CreateRect(name, parent, position, size);
    // The lip is a darker copy 8 units lower, and the strip showing below the face makes the
    // button look raised. Just the face is the button's target graphic, so the lip keeps its
    // colour when pressed.
    Image* lip = Panel(root->GetTransform(), "Lip", {0, -8}, size, Darker(color), radius);
    lip->raycastTarget = false;
    Image* face = Panel(root->GetTransform(), "Face", {0, 0}, size, color, radius);
    auto* button = root->GetGameObject()->AddComponent<zv::Button>();
    StyleSelectable(button, face);
    // The icon and the label sit side by side as one group in the middle of the face.
    const float iconSize = icon ? std::min(size.y * 0.56f, static_cast<float>(fontSize) * 1.15f) : 0.0f;
    Text* text = nullptr;
    float textWidth = 0;
    // The text is made before the icon is placed, because its measured width decides where both
    // go. With an empty label and no icon nothing is added, which TileButton relies on.
    if (!label.empty()) {
        text = Label(root->GetTransform(), "Text", label, fontSize, {0, 0}, {size.x - 24, size.y}, textColor);
        text->horizontalOverflow = HorizontalWrapMode::Overflow;
        // Caps the width so that text, icon and a margin of 24 fit the face, before the gap is
        // counted.
        textWidth = std::min(text->PreferredSize().x, size.x - 24 - iconSize);
    }
    const float gap = icon && text ? static_cast<float>(fontSize) * 0.35f : 0.0f;
    // Example: size 400 x 100, font 40, text 150 wide. The icon is min(56, 46) = 46 and the gap
    // 14, so the group is 210 wide; the icon centres at -105 + 23 = -82 and the text at 105 - 75 =
    // 30.
    const float group = iconSize + gap + textWidth;
    if (icon)
        IconImage(root->GetTransform(), "Icon", *icon, {-group * 0.5f + iconSize * 0.5f, 0}, iconSize,
                  textColor);
    if (text) {
        RectTransform* r = text->GetRectTransform();
        r->SetSizeDelta({textWidth + 8, size.y});
        r->SetAnchoredPosition({group * 0.5f - textWidth * 0.5f, 2});
    }
    return button;
}

// Same build as Button, but with discs; lip and face ask for the same size and so share one cached
// sprite. The icon's box is 0.56 of the diameter, so its diagonal of about 0.79 stays inside the
// circle.
zv::Button* MenuWidgets::RoundButton(Transform* parent, const std::string& name, MenuIcon icon,
                                     Vector2 position, float diameter, Color color, Color iconColor) {
    RectTransform* root = UiFactory::CreateRect(name, parent, position, {diameter, diameter});
    Image* lip = UiFactory::CreateImage("Lip", root->GetTransform(), Darker(color), {0, -7},
                                        {diameter, diameter}, MenuArt::Disc(diameter));
    lip->raycastTarget = false;
    Image* face = UiFactory::CreateImage("Face", root->GetTransform(), color, {0, 0}, {diameter, diameter},
                                         MenuArt::Disc(diameter));
    auto* button = root->GetGameObject()->AddComponent<zv::Button>();
    StyleSelectable(button, face);
    IconImage(root->GetTransform(), "Icon", icon, {0, 0}, diameter * 0.56f, iconColor);
    return button;
}

zv::Button* MenuWidgets::TileButton(Transform* parent, const std::string& name, const std::string& caption,
                                    MenuIcon icon, Vector2 position, Vector2 size, Color color) {
    // Passes no label or icon, since Button would set them side by side and a tile stacks them.
    // For a height of 200 the icon is 92 high, centred at 24, and the caption is centred at -62,
    // so they stay apart.
    zv::Button* button = Button(parent, name, "", position, size, color, 28);
    IconImage(button->GetTransform(), "Icon", icon, {0, size.y * 0.12f}, size.y * 0.46f);
    Text* label = Label(button->GetTransform(), "Text", caption, 24, {0, -size.y * 0.31f}, {size.x - 10, 40});
    label->horizontalOverflow = HorizontalWrapMode::Overflow;
    return button;
}

// Adds a MyButton beside the existing button and returns that same button, so the call can wrap a
// creating one. It adds one per call, so call it once for each button.
zv::Button* MenuWidgets::Clickable(zv::Button* button) {
    button->GetGameObject()->AddComponent<MyButton>();
    return button;
}

// The badge's label is a private template field, so the badge is built as a tree.
Component* MenuWidgets::Badge(Transform* parent, const std::string& name, Vector2 position, float size) {
    const Color red = MenuColors::Red;
    // MenuPicture is given no size, so its disc takes the rectangle's height, which is `size`. The
    // Indicator refers to its text by the child's name, so "Label" must read the same in both
    // places. The font size is cut to a whole number: 40 gives 21.
    Json node = {
        {"name", name},
        {"components",
         Json::array({{{"type", "RectTransform"},
                       {"sizeDelta", {size, size}},
                       {"anchoredPosition", {position.x, position.y}}},
                      {{"type", "Image"}, {"color", {red.r, red.g, red.b, 1}}, {"raycastTarget", false}},
                      {{"type", "MenuPicture"}, {"shape", "disc"}},
                      {{"type", "Indicator"}, {"_text", "Label"}}})},
        {"children",
         Json::array({{{"name", "Label"},
                       {"components", Json::array({{{"type", "RectTransform"}, {"sizeDelta", {size, size}}},
                                                   {{"type", "Text"},
                                                    {"text", "0"},
                                                    {"fontSize", static_cast<int>(size * 0.53f)},
                                                    {"fontStyle", 1},
                                                    {"alignment", 4},
                                                    {"color", {1, 1, 1, 1}},
                                                    {"raycastTarget", false}}})}}})}};
    GameObject* badge = ObjectTree::Build(node, parent, name);
    // The component is fetched by type name, hence the plain Component return type; null when the
    // tree could not be built.
    return badge ? badge->GetComponent("Indicator") : nullptr;
}

// Relies on the child name "Face" that Button and RoundButton give; a button without such a child
// yields null.
Image* MenuWidgets::Face(zv::Button* button) {
    if (!button) return nullptr;
    Transform* face = button->GetTransform()->Find("Face");
    return face ? face->GetGameObject()->GetComponent<Image>() : nullptr;
}

void MenuWidgets::Anchor(RectTransform* rect, Vector2 anchor, Vector2 offset) {
    // The pivot stays in the middle, so a turn or a pulse keeps the element in place.
    rect->SetAnchors(anchor, anchor);
    const Vector2 size = rect->SizeDelta();
    // Moves the centre inward by half the size so that `offset` measures from the anchor to the
    // matching edge or corner. For the coin counter, anchor (1, 1), offset (-36, -34) and size 340
    // x 100 give (-206, -84), so its right edge is at -206 + 170 = -36. Set the size before
    // calling, as later changes do not move the element.
    rect->SetAnchoredPosition({offset.x + (0.5f - anchor.x) * size.x, offset.y + (0.5f - anchor.y) * size.y});
}

}  // namespace zorvane
