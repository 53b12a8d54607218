/*
 * Fills a scrolling list with one tile per stored replay and takes tiles out again when their
 * replays are deleted. Init copies the template for each index entry and gives the new element
 * this panel, so that its clicks can come back through PerformElementClick to whoever listens to
 * ElementClick. Delete keeps files, index, _elements and scene in step.
 */
#include "game/ui/ReplaySelectPanel.h"

#include <iterator>

#include "engine/core/FloatText.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/ObjectTree.h"
#include "engine/core/Transform.h"
#include "game/data/App.h"
#include "game/replay/ReplayManager.h"
#include "game/ui/ReplayScrollElement.h"

namespace zorvane {

using namespace zv;

ZV_REGISTER(ReplaySelectPanel) {
    t.Field("_elementPrefab", &ReplaySelectPanel::_elementPrefab)
        .Field("_content", &ReplaySelectPanel::_content)
        .Method("Init", &ReplaySelectPanel::Init);
}

void ReplaySelectPanel::Init() {
    const auto& index = App::ReplaysData().Entries();
    _elements.clear();
    GameObject* prefab = _elementPrefab.Get();
    Transform* content = _content.Get();
    if (!prefab || !content) {
        Log::Error("The replay list has no tile template or no content to put tiles in");
        return;
    }
    // The index runs oldest first; the list shows the newest first.
    for (auto it = index.rbegin(); it != index.rend(); ++it) {
        // The template is kept inactive, so each copy has to be switched on, and its scale is set
        // to 1 whatever the template carries.
        GameObject* tile = Object::Instantiate(prefab, content);
        tile->GetTransform()->SetLocalScale({1, 1, 1});
        tile->SetActive(true);
        auto* element = tile->GetComponent<ReplayScrollElement>();
        // A copy without the component is not listed, so the logged count covers only initialised
        // elements.
        if (!element) continue;
        _elements.emplace_back(element);
        element->Init(this, it->first, it->second);
    }
    Log::Message("Replay list: " + FormatInt(static_cast<long long>(_elements.size())) + " replays");
}

void ReplaySelectPanel::PerformElementClick(ReplayScrollElement* element) {
    if (!ElementClick.Empty()) ElementClick.Invoke(element);
}

void ReplaySelectPanel::Delete(ReplayScrollElement* element) {
    if (!element) return;
    // The name is taken first because both deletions need it and the tile goes last.
    const std::string name = element->ReplayName();
    ReplayManager::DeleteReplay(name);
    App::ReplaysData().Remove(name);
    // References whose object is already gone are dropped in the same pass.
    std::erase_if(_elements, [element](const Ref<ReplayScrollElement>& e) { return !e || e.Get() == element; });
    Object::Destroy(element->GetGameObject());
}

}  // namespace zorvane
