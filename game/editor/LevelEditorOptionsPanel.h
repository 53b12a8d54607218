#pragma once
// The editor's options pop-up: the level's name with play, rename and exit. Play and a
// confirmed exit have the editor save the level (OnSaveLevelClicked) and then leave for the
// game scene or the menu. A rename changes only the name shown until the next save.
#include <string>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"

namespace zv {
class Button;
class Image;
class Text;
class Transform;
}  // namespace zv

namespace zorvane {

class LevelEditorOptionsPanel : public zv::Component {
    ZV_COMPONENT(LevelEditorOptionsPanel, zv::Component)
  public:
    static constexpr float kShowTime = 0.35f;
    static constexpr float kBackTime = 0.25f;
    static constexpr float kHideTime = 0.2f;
    static constexpr float kHiddenScale = 0.25f;

    zv::Action OnSaveLevelClicked;

    // Set on the scene object.
    zv::Ref<zv::Transform> _content;
    zv::Ref<zv::Image> _back;
    zv::Ref<zv::Text> _levelName;
    zv::Ref<zv::Button> _playButton, _renameButton, _exitButton;

    void Show(const std::string& levelName, bool canPlay);
    void Hide();
    void RenameDialog();
    // The name the label shows now (a rename's pending name until the pop-up shows again).
    std::string LevelName() const;
    bool IsShowing() const;
    // The save that play or exit asked for could not be written: the player is told, and
    // the scene changes once the message is closed.
    void ReportSaveFailed() { _saveFailed = true; }

    void Awake() override;
    void OnDestroy() override;

  private:
    void Play();
    void Leave(const std::string& sceneName);
    void ExitDialog();

    zv::Color _backColor{0, 0, 0, 0.6f};
    zv::Tween _tween;
    bool _saveFailed = false;
    int _playHook = 0, _renameHook = 0, _exitHook = 0;
};

}  // namespace zorvane
