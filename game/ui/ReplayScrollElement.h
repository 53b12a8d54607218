#pragma once
// One tile of the replay list: the replay's name and a short description of its run (level,
// vehicle when there was one, score), a click to open it, and a delete button that asks
// first. A replay whose record could not be read shows as unreadable; it can still be
// deleted but not opened. Off the screen's sides the tile's content is not drawn.
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace zv {
class Button;
class GameObject;
class RectTransform;
class Text;
}  // namespace zv

namespace zorvane {

class DismountData;
class ReplaySelectPanel;

class ReplayScrollElement : public zv::Component {
    ZV_COMPONENT(ReplayScrollElement, zv::Component)
  public:
    // Set on the tile template.
    zv::Ref<zv::Text> _nameText;
    zv::Ref<zv::Text> _descText;
    zv::Ref<zv::Button> _removeButton;
    zv::Ref<zv::GameObject> _content;

    zv::Button* Button() const { return _button.Get(); }
    const std::string& ReplayName() const { return _replayName; }
    const std::shared_ptr<DismountData>& ReplayData() const { return _replayData; }
    ReplaySelectPanel* Owner() const { return _owner.Get(); }
    bool IsUnreadable() const { return _unreadable; }

    void Init(ReplaySelectPanel* owner, const std::string& replayName, std::shared_ptr<DismountData> data);
    // Shows the tile as a replay that cannot be opened.
    void MarkUnreadable();
    // The description lines of a run's record.
    static std::string Describe(const DismountData& data);
    // Whether a tile at horizontal screen position `x` (its middle), `width` wide, is drawn on
    // a screen `screenWidth` wide; `shown` is whether it is drawn now.
    static bool IsOnScreen(float x, float width, float screenWidth, bool shown);

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

  private:
    void AskToDelete();

    zv::Ref<zv::Button> _button;
    zv::Ref<zv::RectTransform> _rectTransform;
    std::string _replayName;
    std::shared_ptr<DismountData> _replayData;
    zv::Ref<ReplaySelectPanel> _owner;
    bool _unreadable = false;
    int _clickHook = 0, _removeHook = 0;
};

}  // namespace zorvane
