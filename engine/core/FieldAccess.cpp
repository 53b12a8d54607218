/*
 * Finds a field's registered entry by name through the component's runtime type, then runs that
 * entry's own read or write function with a short-lived context.
 */
#include "engine/core/FieldAccess.h"

#include "engine/core/Component.h"

namespace zv {

namespace {
// Scalar and vector fields never name other objects, so this context has nothing to resolve.
class DetachedContext final : public FieldContext {
  public:
    GameObject* ResolveObject(const Json&) override { return nullptr; }
    // Runs at once, since the context is gone when Get or Set returns and nothing would run queued
    // work later.
    void Defer(std::function<void()> fn) override { fn(); }
    // The nullptr becomes a Json null.
    Json RefOf(const GameObject*) const override { return nullptr; }
};
}  // namespace

std::optional<Json> FieldAccess::Get(const Component& component, std::string_view field) {
    const TypeInfo::Field* f = component.GetType().FindField(field);
    if (!f) return std::nullopt;
    DetachedContext ctx;
    return f->write(component, ctx);
}

bool FieldAccess::Set(Component& component, std::string_view field, const Json& value) {
    const TypeInfo::Field* f = component.GetType().FindField(field);
    if (!f) return false;
    DetachedContext ctx;
    try {
        f->read(component, value, ctx);
    } catch (const FieldError&) {
        return false;
    } catch (const Json::exception&) {
        return false;
    }
    return true;
}

bool FieldAccess::Has(const Component& component, std::string_view field) {
    return component.GetType().FindField(field) != nullptr;
}

}  // namespace zv
