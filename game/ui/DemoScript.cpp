/*
 * Builds its own canvas, box and text in Start, then refits the box in every LateUpdate, so a
 * resized window needs no event. Area works in pixels counted down from the top, and LateUpdate
 * turns its result into canvas units.
 */
#include "game/ui/DemoScript.h"

#include "engine/core/GameObject.h"
#include "engine/core/ObjectTree.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "game/ui/MenuArt.h"

namespace zorvane {

using namespace zv;

ZV_REGISTER(DemoScript) {}

// On a screen 1280 wide x is 540, so the box spans 540 to 740. Below a width of 200, x goes
// negative.
void DemoScript::Area(int screenWidth, int& x, int& y, int& width, int& height) {
    x = screenWidth / 2 - 100;
    y = 50;
    width = 200;
    height = 30;
}

void DemoScript::Start() {
    Canvas* canvas = UiFactory::CreateCanvas("DemoScript", 3000, 0.5f, GetTransform());
    _canvas = canvas->GetGameObject();
    Image* box = UiFactory::CreateImage("TextArea", canvas->GetTransform(), {0.12f, 0.12f, 0.12f, 0.85f});
    box->raycastTarget = false;
    _area = box->GetRectTransform();
    // Anchors and pivot all sit at the top-left corner, so the anchored position is that corner's
    // offset. Its y axis points up, which is why LateUpdate negates y.
    _area->SetAnchors({0, 1}, {0, 1});
    _area->SetPivot({0, 1});
    Text* text = UiFactory::CreateText("Text", box->GetTransform(), kText, 14, {0, 0}, {200, 30},
                                       TextAnchor::MiddleLeft, {0.9f, 0.9f, 0.9f, 1});
    text->raycastTarget = false;
    text->GetRectTransform()->Stretch();
    _text = text;
    // Places and sizes the box at once instead of leaving that to the next LateUpdate.
    LateUpdate();
}

void DemoScript::LateUpdate() {
    RectTransform* area = _area.Get();
    if (!area) return;
    int x = 0, y = 0, w = 0, h = 0;
    Area(Screen::Width(), x, y, w, h);
    // Screen pixels into the canvas's units.
    const float scale = MenuArt::PixelScale();
    area->SetAnchoredPosition({static_cast<float>(x) / scale, -static_cast<float>(y) / scale});
    area->SetSizeDelta({static_cast<float>(w) / scale, static_cast<float>(h) / scale});
    // Rounds to the nearest whole size: a scale of 1.5 turns 14 into 9.33, hence 9.
    if (Text* text = _text.Get()) text->fontSize = static_cast<int>(14.0f / scale + 0.5f);
}

void DemoScript::OnDestroy() {
    if (GameObject* canvas = _canvas.Get()) Object::Destroy(canvas);
}

}  // namespace zorvane
