/*
 * Connects one tile of the replay list to the panel that owns it. Awake finds the tile's
 * components and hooks its clicks, and Init then supplies the owner, name and record and fills in
 * the texts. Opening and deleting are passed on to the owner, so the tile changes neither the list
 * nor the stored replays itself. Each frame Update compares the tile's place with the screen and
 * switches its content on or off.
 */
#include "game/ui/ReplayScrollElement.h"

#include "engine/core/FloatText.h"
#include "engine/core/GameObject.h"
#include "engine/core/ObjectTree.h"
#include "engine/render/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/data/DismountData.h"
#include "game/data/Sl.h"
#include "game/ui/MessageBox.h"
#include "game/ui/ReplaySelectPanel.h"

namespace zorvane {

using namespace zv;

ZV_REGISTER(ReplayScrollElement) {
    t.Field("_nameText", &ReplayScrollElement::_nameText)
        .Field("_descText", &ReplayScrollElement::_descText)
        .Field("_removeButton", &ReplayScrollElement::_removeButton)
        .Field("_content", &ReplayScrollElement::_content);
}

void ReplayScrollElement::Awake() {
    _rectTransform = GetComponent<RectTransform>();
    _button = GetComponent<zv::Button>();
    const Ref<ReplayScrollElement> self(this);
    if (zv::Button* button = _button.Get()) {
        // The owner is looked up at the click, not captured, because Init sets it after this hook
        // may have been made. A click with no owner does nothing.
        _clickHook = button->onClick.Add([self] {
            ReplayScrollElement* tile = self.Get();
            if (tile && tile->_owner) tile->_owner->PerformElementClick(tile);
        });
    }
    if (zv::Button* remove = _removeButton.Get()) {
        _removeHook = remove->onClick.Add([self] {
            if (ReplayScrollElement* tile = self.Get()) tile->AskToDelete();
        });
    }
}

void ReplayScrollElement::OnDestroy() {
    // The buttons are tested again because they can be destroyed before the tile.
    if (zv::Button* button = _button.Get()) button->onClick.Remove(_clickHook);
    if (zv::Button* remove = _removeButton.Get()) remove->onClick.Remove(_removeHook);
}

void ReplayScrollElement::Init(ReplaySelectPanel* owner, const std::string& replayName,
                               std::shared_ptr<DismountData> data) {
    _owner = owner;
    _replayName = replayName;
    _replayData = std::move(data);
    if (Text* name = _nameText.Get()) name->SetText(replayName);
    // A null record is how an unreadable replay arrives. The name is set before this test, so such
    // a tile still shows which replay it stands for.
    if (!_replayData) {
        MarkUnreadable();
        return;
    }
    if (Text* desc = _descText.Get()) desc->SetText(Describe(*_replayData));
}

void ReplayScrollElement::MarkUnreadable() {
    _unreadable = true;
    if (Text* desc = _descText.Get()) desc->SetText(Sl::GetValue("ReplayUnreadable"));
    // Needs _button, which Awake fetches; before that the tile would stay clickable. The remove
    // button is not touched.
    if (zv::Button* button = _button.Get()) button->SetInteractable(false);
}

std::string ReplayScrollElement::Describe(const DismountData& data) {
    // Level and vehicle names are themselves keys for Sl. A run without a vehicle gives two lines,
    // level and score, and the score comes last without a line break.
    std::string text = Sl::GetValue("Level") + ": " + Sl::GetValue(data.LevelName()) + "\n";
    if (!data.VehicleName().empty()) text += Sl::GetValue("Vehicle") + ": " + Sl::GetValue(data.VehicleName()) + "\n";
    return text + Sl::GetValue("Score") + ": " + FormatInt(data.Score());
}

bool ReplayScrollElement::IsOnScreen(float x, float width, float screenWidth, bool shown) {
    // The margin exceeds half the width, so content appears shortly before its edge enters. A tile
    // 200 wide on a screen 1000 wide has margin 120: a middle at -119 or 1120 is drawn, at -120 or
    // 1121 not.
    const float margin = 0.6f * width;
    if (shown) return !(x <= -margin || x > screenWidth + margin);
    return -margin < x && x <= screenWidth + margin;
}

void ReplayScrollElement::Update() {
    GameObject* content = _content.Get();
    const RectTransform* rect = _rectTransform.Get();
    if (!content || !rect) return;
    const Rect r = rect->WorldRect();
    const bool shown = content->ActiveSelf();
    const bool onScreen =
        IsOnScreen(r.x + r.width * 0.5f, r.width, static_cast<float>(Screen::Width()), shown);
    // Switches the content and not the tile, whose Update must keep running to bring it back, and
    // does so only on a change.
    if (onScreen != shown) content->SetActive(onScreen);
}

void ReplayScrollElement::AskToDelete() {
    const Ref<ReplayScrollElement> self(this);
    MessageBox::Show(Sl::Format(Sl::GetValue("ReplayDeleteDialog"), _replayName),
                     MessageBoxConfig().SetCancelButton(true).SetOkAction([self](const std::string&) {
                         ReplayScrollElement* tile = self.Get();
                         if (tile && tile->_owner) tile->_owner->Delete(tile);
                     }));
}

}  // namespace zorvane
