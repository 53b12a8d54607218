#pragma once
// The replay list's tiles: one per stored replay of the index, newest first, and the clicks
// on them passed on.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace zv {
class GameObject;
class Transform;
}  // namespace zv

namespace zorvane {

class ReplayScrollElement;

class ReplaySelectPanel : public zv::Component {
    ZV_COMPONENT(ReplaySelectPanel, zv::Component)
  public:
    // Set on the scene object: the tile template (kept inactive) and the scrolling content.
    zv::Ref<zv::GameObject> _elementPrefab;
    zv::Ref<zv::Transform> _content;

    zv::Event<ReplayScrollElement*> ElementClick;

    // Builds the tiles from the replay index as it is now.
    void Init();
    void PerformElementClick(ReplayScrollElement* element);
    // Deletes the tile's replay: its files, its index entry and the tile itself.
    void Delete(ReplayScrollElement* element);

    const std::vector<zv::Ref<ReplayScrollElement>>& Elements() const { return _elements; }

  private:
    std::vector<zv::Ref<ReplayScrollElement>> _elements;
};

}  // namespace zorvane
