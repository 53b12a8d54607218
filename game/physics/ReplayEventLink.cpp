/*
 * Keeps one process-wide link to a recorder and forwards events to it while it records. Connect
 * replaces the link, every query first passes through Live, and a link whose owner is gone counts
 * as unconnected without any Disconnect.
 */
#include "game/physics/ReplayEventLink.h"

#include <utility>
#include <vector>

#include "engine/core/Transform.h"

namespace zorvane {

using namespace zv;

namespace {
struct Link {
    Ref<Object> owner;
    bool connected = false;
    ReplayEventLink::Recorder recorder;
};
Link& Current() {
    static Link link;
    return link;
}
// Also requires the isRecording callback to be set, since calling an empty std::function throws.
bool Live() {
    const Link& l = Current();
    return l.connected && l.owner && l.recorder.isRecording;
}
}  // namespace

void ReplayEventLink::Connect(Object* owner, Recorder recorder) {
    Link& l = Current();
    l.owner = owner;
    l.connected = owner != nullptr;
    l.recorder = std::move(recorder);
}

void ReplayEventLink::Disconnect(const Object* owner) {
    Link& l = Current();
    // A live link of another owner stays; one whose owner has gone is cleared whoever asks.
    if (l.owner.Get() != owner && l.owner) return;
    l = Link{};
}

bool ReplayEventLink::IsRecording() {
    return Live() && Current().recorder.isRecording();
}

void ReplayEventLink::AddEvent(const std::string& path, const std::string& method,
                               const MethodArg& parameter) {
    if (!IsRecording() || !Current().recorder.addEvent) return;
    Current().recorder.addEvent(path, method, parameter);
}

std::string ReplayEventLink::GetGameObjectPath(const Transform* transform) {
    if (!transform) return {};
    std::vector<const Transform*> chain;
    for (const Transform* t = transform; t; t = t->Parent()) chain.push_back(t);
    if (chain.size() == 1) return transform->Name();
    // chain.back() is the topmost ancestor, which the path leaves out.
    std::string path;
    // Runs from just below the root down to the object: for Root, Arm, Hand it gives "Arm/Hand".
    for (size_t i = chain.size() - 1; i-- > 0;) {
        if (!path.empty()) path += '/';
        path += chain[i]->Name();
    }
    return path;
}

}  // namespace zorvane
