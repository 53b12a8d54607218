/*
 * Runs the editor's options pop-up and the ways out of the editor. Show and Hide animate it and
 * share one tween, which also blocks a second request while the first still moves. Play and a
 * confirmed exit meet in Leave, which takes the name from the label, has the level saved through
 * OnSaveLevelClicked and then loads the scene. RenameDialog only rewrites that label, so the label
 * is what carries a new name to the next save.
 */
#include "game/editor/LevelEditorOptionsPanel.h"

#include "engine/core/GameObject.h"
#include "engine/core/ObjectTree.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/App.h"
#include "game/data/CustomLevel.h"
#include "game/data/CustomLevelsManager.h"
#include "game/data/Sl.h"
#include "game/data/StoredName.h"
#include "game/ui/Loading.h"
#include "game/ui/MessageBox.h"
#include "game/ui/NameSaveDialog.h"

namespace zorvane {

using namespace zv;

ZV_REGISTER(LevelEditorOptionsPanel) {
    t.Field("_content", &LevelEditorOptionsPanel::_content)
        .Field("_back", &LevelEditorOptionsPanel::_back)
        .Field("_levelName", &LevelEditorOptionsPanel::_levelName)
        .Field("_playButton", &LevelEditorOptionsPanel::_playButton)
        .Field("_renameButton", &LevelEditorOptionsPanel::_renameButton)
        .Field("_exitButton", &LevelEditorOptionsPanel::_exitButton)
        .Method("RenameDialog", &LevelEditorOptionsPanel::RenameDialog)
        .Method("Hide", &LevelEditorOptionsPanel::Hide);
}

namespace {

// Adds a click listener that reaches the panel through a Ref, so a click after the panel is gone
// does nothing. Returns the id that OnDestroy needs for removal, or 0 when there is no button.
template <class F>
int Hook(Button* button, LevelEditorOptionsPanel* panel, F action) {
    if (!button) return 0;
    Ref<LevelEditorOptionsPanel> self(panel);
    return button->onClick.Add([self, action] {
        if (LevelEditorOptionsPanel* p = self.Get()) action(*p);
    });
}


}  // namespace

void LevelEditorOptionsPanel::Awake() {
    _playHook = Hook(_playButton.Get(), this, [](LevelEditorOptionsPanel& p) { p.Play(); });
    _renameHook = Hook(_renameButton.Get(), this, [](LevelEditorOptionsPanel& p) { p.RenameDialog(); });
    _exitHook = Hook(_exitButton.Get(), this, [](LevelEditorOptionsPanel& p) { p.ExitDialog(); });
    // Starts in the hidden pose, small and with a clear backdrop, which is where the animation in
    // Show begins. The backdrop's own colour is stored first, as Show fades back to it.
    if (Transform* content = _content.Get()) content->SetLocalScale(Vector3::One() * kHiddenScale);
    if (Image* back = _back.Get()) {
        _backColor = back->GetColor();
        back->SetColor(_backColor.WithAlpha(0));
    }
}

void LevelEditorOptionsPanel::OnDestroy() {
    if (Button* b = _playButton.Get()) b->onClick.Remove(_playHook);
    if (Button* b = _renameButton.Get()) b->onClick.Remove(_renameHook);
    if (Button* b = _exitButton.Get()) b->onClick.Remove(_exitHook);
}

bool LevelEditorOptionsPanel::IsShowing() const {
    return GetGameObject()->ActiveSelf();
}

void LevelEditorOptionsPanel::Show(const std::string& levelName, bool canPlay) {
    // Ignored while the panel is active or its scale tween runs, so a call made during closing is
    // dropped, not queued. When it is accepted, the label is overwritten and a rename that was not
    // saved is lost.
    if (GetGameObject()->ActiveSelf() || _tween.IsActive()) return;
    if (Text* label = _levelName.Get()) label->SetText(levelName);
    GetGameObject()->SetActive(true);
    if (Button* play = _playButton.Get()) play->SetInteractable(canPlay);
    if (Transform* content = _content.Get())
        _tween = Tweens::Scale(content, Vector3::One(), kShowTime).SetEase(Ease::BackOut);
    if (Image* back = _back.Get()) {
        Ref<Image> image(back);
        Tweens::ToColor(
            back, "color", [image] { return image ? image->GetColor() : Color{}; },
            [image](const Color& c) {
                if (image) image->SetColor(c);
            },
            _backColor, kBackTime);
    }
}

// Ignored when already hidden or while the scale tween runs, including the one started by Show.
// With content, the object stays active until the shrink completes, so IsShowing remains true for
// those 0.2 seconds; without content there is nothing to wait for and it is switched off at once.
void LevelEditorOptionsPanel::Hide() {
    if (!GetGameObject()->ActiveSelf() || _tween.IsActive()) return;
    Ref<GameObject> self(GetGameObject());
    if (Transform* content = _content.Get()) {
        _tween = Tweens::Scale(content, Vector3::One() * kHiddenScale, kHideTime)
                     .SetEase(Ease::CubicIn)
                     .OnComplete([self] {
                         if (GameObject* go = self.Get()) go->SetActive(false);
                     });
    } else {
        GetGameObject()->SetActive(false);
    }
    if (Image* back = _back.Get()) {
        Ref<Image> image(back);
        // Takes as long as the shrink, so the backdrop is not cut off early when the object is
        // switched off. This tween is not kept in _tween and does not count in the guards.
        Tweens::ToAlpha(
            back, "color", [image] { return image ? image->GetColor() : Color{}; },
            [image](const Color& c) {
                if (image) image->SetColor(c);
            },
            0.0f, kHideTime);
    }
}

std::string LevelEditorOptionsPanel::LevelName() const {
    const Text* label = _levelName.Get();
    return label ? label->GetText() : std::string();
}

void LevelEditorOptionsPanel::Play() {
    Leave("Game");
}

void LevelEditorOptionsPanel::Leave(const std::string& sceneName) {
    // A name that is another stored level's asks before that level is replaced; declined,
    // the player stays to choose another name.
    const std::shared_ptr<CustomLevel>& level = App::CustomLevel();
    // Filled only when the current level is already stored under its name, so the dialog can tell
    // that name from another level's.
    const std::string own = level && CustomLevelsManager::CheckLevelExist(level->Name()) ? level->Name() : "";
    std::string typed = LevelName();
    // An unusable label falls back to the level's present name; with no current level the typed
    // text goes on unchanged.
    if (!StoredName::IsUsable(StoredName::Correct(typed)) && level) typed = level->Name();
    Ref<LevelEditorOptionsPanel> self(this);
    NameSaveDialog::Save(
        NameSaveDialog::Kind::Level, typed,
        [self] {
            LevelEditorOptionsPanel* p = self.Get();
            if (!p) return false;
            // Reset before the action runs, so an earlier failure does not count again. The editor
            // must call ReportSaveFailed during Invoke, because the flag is read as soon as Invoke
            // returns. A panel that has gone counts as a failed save.
            p->_saveFailed = false;
            if (!p->OnSaveLevelClicked.Empty()) p->OnSaveLevelClicked.Invoke();
            return !p->_saveFailed;
        },
        [sceneName](NameSaveDialog::Outcome outcome) {
            // Only a declined save keeps the player in the editor. This callback holds the scene
            // name and not the panel, so the scene can load even if the panel has gone by then.
            if (outcome == NameSaveDialog::Outcome::Declined) return;
            if (outcome == NameSaveDialog::Outcome::Saved) {
                Loading::Load(sceneName);
                return;
            }
            // The player is told before the scene changes.
            MessageBox::Show(Sl::GetValue("NotEnoughMemoryDialog"),
                             MessageBoxConfig().SetOnHideEndAction(
                                 [sceneName](bool, const std::string&) { Loading::Load(sceneName); }));
        },
        own);
}


// Asks for a name and, if it is unusable or already stored, explains why and opens itself again
// once that message has closed. The loop ends when a name is accepted or the player cancels.
void LevelEditorOptionsPanel::RenameDialog() {
    Ref<LevelEditorOptionsPanel> self(this);
    MessageBox::Show(
        Sl::GetValue("RenameLevelDialog"),
        MessageBoxConfig().SetCancelButton(true).SetInputField(true).SetOnHideEndAction(
            [self](bool ok, const std::string& input) {
                LevelEditorOptionsPanel* panel = self.Get();
                if (!ok || !panel) return;
                if (!StoredName::IsUsable(StoredName::Correct(input))) {
                    MessageBox::Show(Sl::GetValue("LevelEmptyDialog"),
                                     MessageBoxConfig().SetOnHideEndAction([self](bool, const std::string&) {
                                         if (self) self->RenameDialog();
                                     }));
                } else if (!CustomLevelsManager::CheckLevelExist(input)) {
                    // The corrected form goes to the label, where LevelName finds it for the next
                    // save. The stored level is not touched here.
                    if (Text* label = panel->_levelName.Get())
                        label->SetText(CustomLevelsManager::CorrectName(input));
                } else {
                    MessageBox::Show(Sl::Format(Sl::GetValue("LevelExistsDialog"), input),
                                     MessageBoxConfig().SetOnHideEndAction([self](bool, const std::string&) {
                                         if (self) self->RenameDialog();
                                     }));
                }
            }));
}

void LevelEditorOptionsPanel::ExitDialog() {
    Ref<LevelEditorOptionsPanel> self(this);
    // The save runs once the question has gone, so that a failure can be told.
    MessageBox::Show(Sl::GetValue("ExitLevelEditorDialog"),
                     MessageBoxConfig()
                         .SetCancelButton(true)
                         .SetOkButtonText(Sl::GetValue("Exit"))
                         .SetOnHideEndAction([self](bool ok, const std::string&) {
                             if (LevelEditorOptionsPanel* p = self.Get(); p && ok) p->Leave("Menu");
                         }));
}

}  // namespace zorvane
