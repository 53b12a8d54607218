/*
 * Shows the palette of items that can be placed and slides it in and out of view. The editor calls
 * AddItemIcon once for each template, which copies the template icon and hooks its click; a click
 * then travels back by name to LevelEditor::AddLevelItem. The slide button works apart from this
 * and is locked while a slide is running.
 */
#include "game/editor/LevelEditorItemPanel.h"

#include "engine/core/FloatText.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/ObjectTree.h"
#include "engine/core/Transform.h"
#include "engine/render/Sprite.h"
#include "engine/resources/Resources.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "game/editor/LevelEditor.h"
#include "game/editor/LevelItemIcon.h"
#include "game/physics/LevelItem.h"

namespace zorvane {

using namespace zv;

ZV_REGISTER(LevelEditorItemPanel) {
    t.Field("_itemsParent", &LevelEditorItemPanel::_itemsParent)
        .Field("_item", &LevelEditorItemPanel::_item)
        .Field("_levelEditor", &LevelEditorItemPanel::_levelEditor)
        .Field("_showHideButton", &LevelEditorItemPanel::_showHideButton)
        .Field("_border", &LevelEditorItemPanel::_border)
        .Method("OnItemIconClicked", &LevelEditorItemPanel::OnItemIconClicked);
}

void LevelEditorItemPanel::Start() {
    Log::Message("Height: " + FormatFloatG7(_slideDistance));
    if (Button* button = _showHideButton.Get()) {
        Ref<LevelEditorItemPanel> self(this);
        _slideHook = button->onClick.Add([self] {
            if (self) self->Slide();
        });
    }
}

void LevelEditorItemPanel::OnDestroy() {
    // _iconHooks and _levelItemsIcons run in step, as AddItemIcon adds to both, so one index
    // serves an icon and its hook.
    for (size_t i = 0; i < _levelItemsIcons.size(); ++i) {
        if (LevelItemIcon* icon = _levelItemsIcons[i].Get()) icon->OnClicked.Remove(_iconHooks[i]);
    }
    if (Button* button = _showHideButton.Get()) button->onClick.Remove(_slideHook);
}

// The target is worked out from the border's present position, so the button is locked until the
// tween ends; a click halfway would shift the resting place. With a distance of 300 the border
// moves by +300 when shown and -300 when hidden.
void LevelEditorItemPanel::Slide() {
    Button* button = _showHideButton.Get();
    Transform* border = _border.Get();
    if (!button || !border) return;
    button->SetInteractable(false);
    const float by = _isShown ? _slideDistance : -_slideDistance;
    Tweens::LocalMove(border, border->LocalPosition() + Vector3{0, by, 0}, kSlideTime).SetEase(Ease::BackOut);
    Ref<Button> handle(button);
    Tweens::LocalRotate(button->GetTransform(), _isShown ? Vector3{0, 0, -180} : Vector3{0, 0, 0}, kSlideTime)
        .SetEase(Ease::BackOut)
        .OnComplete([handle] {
            if (Button* b = handle.Get()) b->SetInteractable(true);
        });
    // Flipped at once rather than on completion, but after both tweens have read the old value.
    _isShown = !_isShown;
}

void LevelEditorItemPanel::AddItemIcon(const std::string& itemName) {
    LevelItemIcon* templateIcon = _item.Get();
    Transform* parent = _itemsParent.Get();
    if (!templateIcon || !parent) return;
    const std::string path = std::string(kIconsFolder) + itemName;
    // A missing picture is not fatal: the icon is still added, without a sprite, and can be
    // clicked.
    std::shared_ptr<Sprite> sprite = Resources::FindFile(path, {".png", ".json"}) ? Sprite::Load(path) : nullptr;
    if (!sprite) Log::Warning("The editor item " + itemName + " has no palette icon");
    GameObject* made = Object::Instantiate(templateIcon->GetGameObject(), parent);
    made->SetName(itemName + "Icon");
    auto* icon = made->GetComponent<LevelItemIcon>();
    if (!icon) return;
    icon->SetItemIcon(sprite);
    // Switched on after its picture is set, and needed in case the template icon itself is kept
    // inactive.
    made->SetActive(true);
    Ref<LevelEditorItemPanel> self(this);
    _iconHooks.push_back(icon->OnClicked.Add([self](const std::string& name) {
        if (self) self->OnItemIconClicked(name);
    }));
    _levelItemsIcons.emplace_back(icon);
}

// The name must be that of an item template, since the editor looks it up by that name; an unknown
// one only logs a warning.
void LevelEditorItemPanel::OnItemIconClicked(const std::string& name) {
    if (LevelEditor* editor = _levelEditor.Get()) editor->AddLevelItem(name);
}

}  // namespace zorvane
