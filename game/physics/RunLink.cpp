/*
 * Holds the one current run together with its owner, and hands the run out only while that owner
 * is alive and not being destroyed.
 */
#include "game/physics/RunLink.h"

#include "engine/core/Object.h"
#include "game/replay/ReplayManager.h"

namespace zorvane {

namespace {
struct Current {
    RunLink* run = nullptr;
    zv::Ref<const zv::Object> owner;
};
Current& TheCurrent() {
    static Current current;
    return current;
}
}  // namespace

RunLink* RunLink::Current() {
    // The `struct` keyword is needed because the member function Current hides the type's name
    // here.
    const struct Current& c = TheCurrent();
    const zv::Object* owner = c.owner.Get();
    return owner && !owner->IsDestroying() ? c.run : nullptr;
}

ReplayManager* RunLink::Recorder() {
    RunLink* run = Current();
    zorvane::ReplayManager* recorder = run ? run->ReplayManager() : nullptr;
    return recorder && recorder->IsRecording() ? recorder : nullptr;
}

void RunLink::SetCurrent(RunLink* run, const zv::Object* owner) {
    struct Current& c = TheCurrent();
    c.run = owner ? run : nullptr;
    c.owner = run ? owner : nullptr;
    if (c.run) c.run->_owner = owner;
}

void RunLink::EndCurrent(const RunLink* run) {
    // A run that ends late must not clear a newer one that has already taken its place.
    if (TheCurrent().run == run) SetCurrent(nullptr, nullptr);
}

}  // namespace zorvane
