/*
 * Passes a component's requests on: name, tag and transform come from its game object, so
 * components on one object share them, while sequences and delayed calls go to the current engine.
 * The calls that read through the object need the component to be attached first. CallMethod finds
 * its target among the methods registered for the type.
 */
#include "engine/core/Component.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"

namespace zv {

const TypeInfo& Component::StaticType() {
    static const TypeInfo& info = TypeRegistry::Define<Component>("Component");
    return info;
}
void Component::Describe(TypeBuilder<Component>&) {}

Component::~Component() = default;

Transform* Component::GetTransform() const { return _gameObject->GetTransform(); }
const std::string& Component::Name() const { return _gameObject->Name(); }
void Component::SetName(std::string name) { _gameObject->SetName(std::move(name)); }
const std::string& Component::Tag() const { return _gameObject->Tag(); }
bool Component::CompareTag(std::string_view tag) const { return _gameObject->CompareTag(tag); }

void Component::SetEnabled(bool enabled) {
    if (_enabled == enabled) return;
    _enabled = enabled;
    // Before Awake only the flag changes; the engine reads it after Awake.
    if (_awoken) Engine::Current().OnEnabledChanged(this);
}

bool Component::IsActiveAndEnabled() const { return _enabled && _gameObject->ActiveInHierarchy(); }

SequenceHandle Component::StartSequence(Sequence sequence) { return Engine::Current().Start(this, std::move(sequence)); }

void Component::StopSequence(const SequenceHandle& handle) {
    auto st = handle.State();
    // A handle to another component's sequence is ignored.
    if (!st || st->owner != this) return;
    st->cancelled = true;
    // A sequence that stops itself is still running, and destroying its frame now would pull it
    // from under its own code; Engine::Resume sees the flag and destroys it afterwards.
    if (!st->running && st->top) {
        st->top.destroy();
        st->top = {};
    }
    std::erase(_sequences, st);
}

void Component::StopAllSequences() { Engine::Current().StopSequencesOf(this); }

size_t Component::RunningSequenceCount() const { return _sequences.size(); }

// The negative period marks a single call.
void Component::Invoke(std::string_view method, float delay) { Engine::Current().AddInvoke(this, method, delay, -1.0f); }

void Component::InvokeRepeating(std::string_view method, float delay, float period) {
    Engine::Current().AddInvoke(this, method, delay, period);
}

// With the last argument true the empty name is not compared.
void Component::CancelInvoke() { Engine::Current().CancelInvokes(this, {}, true); }
void Component::CancelInvoke(std::string_view method) { Engine::Current().CancelInvokes(this, method, false); }
bool Component::IsInvoking(std::string_view method) const { return Engine::Current().HasInvoke(this, method, false); }
bool Component::IsInvoking() const { return Engine::Current().HasInvoke(this, {}, true); }

bool Component::CallMethod(std::string_view method, const MethodArg& arg) {
    const TypeInfo::Method* m = GetType().FindMethod(method);
    if (!m) return false;
    m->call(*this, arg);
    return true;
}

}  // namespace zv
