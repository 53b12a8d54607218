#pragma once
// One tile of the custom level list: the level's thumbnail and name. Tapping it plays the
// level (only a valid one), its edit button opens it in the editor and its delete button
// deletes it after a confirmation. A level that is not valid shows a marker.
#include <memory>

#include "engine/core/Ref.h"
#include "game/ui/ScrollElement.h"

namespace zorvane {

class CustomLevel;

class CustomLevelScrollElement : public ScrollElement {
    ZV_COMPONENT(CustomLevelScrollElement, ScrollElement)
  public:
    // The tile template's name: its tiles pass every click to their owner.
    static constexpr const char* kTemplateName = "CustomeLevelScrollElement";

    std::shared_ptr<CustomLevel> Level;

    // Set on the template.
    zv::Ref<zv::GameObject> _content;
    zv::Ref<zv::Button> _editButton, _deleteButton;
    zv::Ref<zv::GameObject> _invalid;

    void Init(IClickPerformable* owner, std::shared_ptr<CustomLevel> level);

    void EditAction();
    void DeleteAction();

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

  private:
    int _editHook = 0, _deleteHook = 0;
};

}  // namespace zorvane
