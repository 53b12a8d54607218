/*
 * Ties the selected item's buttons and speed slider to the editor. Clone and delete presses go out
 * through the panel's two actions; nothing here changes the item for them. SetItem binds the
 * slider to one LevelItem at a time, after which a move of the slider writes the speed to that
 * item and refreshes the label. The collider is refitted in Update because the layout decides the
 * panel's width.
 */
#include "game/editor/LevelEditorItemPropertiesPanel.h"

#include <cmath>

#include "engine/core/FloatText.h"
#include "engine/core/GameObject.h"
#include "engine/core/ObjectTree.h"
#include "engine/physics/BoxCollider.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/data/Sl.h"
#include "game/physics/LevelItem.h"

namespace zorvane {

using namespace zv;

ZV_REGISTER(LevelEditorItemPropertiesPanel) {
    t.Field("_slider", &LevelEditorItemPropertiesPanel::_slider)
        .Field("_sliderText", &LevelEditorItemPropertiesPanel::_sliderText)
        .Field("_cloneButton", &LevelEditorItemPropertiesPanel::_cloneButton)
        .Field("_deleteButton", &LevelEditorItemPropertiesPanel::_deleteButton);
}

void LevelEditorItemPropertiesPanel::Awake() {
    _collider = GetComponent<BoxCollider>();
    _rectTransform = GetComponent<RectTransform>();
    Ref<LevelEditorItemPropertiesPanel> self(this);
    if (Button* clone = _cloneButton.Get()) {
        _cloneHook = clone->onClick.Add([self] {
            if (self && !self->OnCloneItemClicked.Empty()) self->OnCloneItemClicked.Invoke();
        });
    }
    if (Button* del = _deleteButton.Get()) {
        _deleteHook = del->onClick.Add([self] {
            if (self && !self->OnDeleteItemClicked.Empty()) self->OnDeleteItemClicked.Invoke();
        });
    }
}

void LevelEditorItemPropertiesPanel::OnDestroy() {
    if (Button* clone = _cloneButton.Get()) clone->onClick.Remove(_cloneHook);
    if (Button* del = _deleteButton.Get()) del->onClick.Remove(_deleteHook);
}

void LevelEditorItemPropertiesPanel::Update() {
    // The panel's box spans its width to the left of its pivot, whatever the layout gives it.
    BoxCollider* box = _collider.Get();
    RectTransform* rect = _rectTransform.Get();
    if (!box || !rect) return;
    const float width = rect->Size().x;
    const Vector3 c = box->Center();
    const Vector3 s = box->Size();
    // A width of 300 puts the centre at x = -150, so the box runs from -300 to 0. Only x is
    // derived; y and z keep their values.
    box->SetCenter({-0.5f * width, c.y, c.z});
    box->SetSize({width, s.y, s.z});
}

void LevelEditorItemPropertiesPanel::ShowSpeed(int speed) {
    if (Text* label = _sliderText.Get()) label->SetText(Sl::GetValue("SPEED:") + " " + FormatInt(speed));
}

void LevelEditorItemPropertiesPanel::SetItem(LevelItem* item) {
    Slider* slider = _slider.Get();
    if (!item || !slider) return;
    if (item->MaxSpeed() == 0) {
        slider->GetGameObject()->SetActive(false);
        return;
    }
    // Emptied before the range changes, so the previous item's listener cannot run and write a
    // speed to that item. This drops every listener on the slider, not just this panel's.
    slider->onValueChanged.Clear();
    slider->GetGameObject()->SetActive(true);
    const float bound = static_cast<float>(item->MaxSpeed());
    slider->SetMinValue(-bound);
    slider->SetMaxValue(bound);
    slider->SetValueWithoutNotify(static_cast<float>(item->CurrentSpeed));
    ShowSpeed(item->CurrentSpeed);
    Ref<LevelItem> selected(item);
    Ref<LevelEditorItemPropertiesPanel> self(this);
    slider->onValueChanged.Add([selected, self](float v) {
        LevelItem* it = selected.Get();
        if (!it) return;
        // The fraction is cut toward zero: 2.9 gives 2 and -2.9 gives -2. The label then shows the
        // speed read back from the item.
        it->SetCurrentSpeed(static_cast<int>(std::trunc(v)));
        if (self) self->ShowSpeed(it->CurrentSpeed);
    });
}

}  // namespace zorvane
