#pragma once
// The online match's search panel of the menu: the player's name (editable), the challenge
// button that checks the device is online, names the opponent, pretends to search for a few
// seconds and starts the match in the game scene, and the exit button. Offline, the
// no-connection panel shows and the panel says why; nothing searches.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace zv {
class Button;
class GameObject;
class InputField;
class Text;
}  // namespace zv

namespace zorvane {

class FindMatchScreen : public zv::Component {
    ZV_COMPONENT(FindMatchScreen, zv::Component)
  public:
    // Set on the scene object.
    zv::Ref<zv::Button> _challengeButton, _exitButton;
    // The player's name; when `_nameField` is set, nameP1 is that field's text.
    zv::Ref<zv::Text> nameP1;
    zv::Ref<zv::InputField> _nameField;
    zv::Ref<zv::GameObject> _spineLoading, _cautionLabel;
    // The well-known public page whose answer tells that the device is online.
    std::string probeUrl;

    bool isMatch = false;

    // Whether the page answered (the web probe, bounded by its time-out).
    static bool IsConnected(const std::string& hostedURL);
    // The player's name as shown (the field's text when there is one).
    std::string ShownName() const;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    void ChallengeClick();
    void ExitClick();
    zv::Sequence MatchSequence();

    zv::SequenceHandle courotine;
    int _challengeHook = 0, _exitHook = 0;
};

}  // namespace zorvane
