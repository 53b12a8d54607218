// The recorder side of ReplayManager: what the run's objects call while a run is recorded.
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "game/replay/ReplayManager.h"

namespace zorvane {

using namespace zv;

ZV_REGISTER(ReplayManager) {}

void ReplayManager::StartRecord(const CustomLevel* customLevel, int frameRate, float startTime) {
    (void)customLevel;
    (void)frameRate;
    (void)startTime;
}

std::shared_ptr<Replay> ReplayManager::StopRecord() {
    return nullptr;
}

void ReplayManager::AddEvent(const std::string& path, const std::string& method, const MethodArg& parameter) {
    (void)parameter;
    if (!_isRecording) {
        Log::Warning("Cant add " + path + " method " + method + ". Record is not started");
        return;
    }
    Log::Message("Add event success");
}

// Gives the path that Perform later resolves from the player's root. For a chain Run, Body, Head
// the result is "Body/Head", so recorder and player may sit on roots with different names. A null
// transform gives an empty path, for which Perform finds no target.
std::string ReplayManager::GetGameObjectPath(const Transform* transform) {
    if (!transform) return {};
    std::vector<const Transform*> chain;
    for (const Transform* t = transform; t; t = t->Parent()) chain.push_back(t);
    if (chain.size() == 1) return transform->GetGameObject()->Name();
    std::string path;
    // The chain runs from the object upwards, so it is read backwards; the decrement in the
    // condition skips the topmost entry before the first pass.
    for (size_t i = chain.size() - 1; i-- > 0;) {  // the topmost ancestor is left out
        if (!path.empty()) path += '/';
        path += chain[i]->GetGameObject()->Name();
    }
    return path;
}

}  // namespace zorvane
