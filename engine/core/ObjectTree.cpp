/*
 * Turns JSON descriptions into live object trees and back. Build creates the objects and
 * components at once but queues reference fields, because a reference may point to an object that
 * comes later in the description. The outermost Build runs that queue when the tree is complete,
 * and only then calls EndBuild. Clone is Capture followed by Build, so a copy holds just what the
 * description can express. A resolver must be set before a description with a "template" key is
 * built.
 */
#include "engine/core/ObjectTree.h"

#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/TypeInfo.h"

namespace zv {

namespace {

// A function-local static is constructed on first use, so a resolver can be set even during static
// initialization of another source file.
ObjectTree::TemplateResolver& Resolver() {
    static ObjectTree::TemplateResolver r;
    return r;
}

// Linear search over the engine's objects; a slot in that list may be null. Returns null when no
// object has the id, for example because it is gone since the capture.
GameObject* FindById(int id) {
    for (const auto& go : Engine::Current().Objects()) {
        if (go && go->GetInstanceID() == id) return go.get();
    }
    return nullptr;
}

// All deferred work of one outermost build.
struct BuildSession {
    // A queued reference read holds the address of the field it fills and of its context, so
    // neither may move or die before it has run.
    std::vector<std::function<void()>> deferred;
    std::vector<std::unique_ptr<FieldContext>> contexts;  // nested templates' contexts
};

// The context of one description: it resolves references from that description's own root and
// passes deferred work to the shared session. Equal name paths in two templates can therefore lead
// to different objects.
class BuildContext final : public FieldContext {
public:
    BuildContext(BuildSession& s, std::string where) : _session(s), _where(std::move(where)) {}
    GameObject* root = nullptr;

    GameObject* ResolveObject(const Json& ref) override {
        if (ref.is_string()) return ByNames(ref.get<std::string>());
        if (ref.is_object()) {
            // The forms are tried in the order id, index, path. An id is looked up among all the
            // engine's objects, not just below the root.
            if (ref.contains("id") && ref["id"].is_number_integer()) return FindById(ref["id"].get<int>());
            if (ref.contains("index") && ref["index"].is_array()) {
                GameObject* g = root;
                // Each number goes one level down: [0, 2] is the third child of the root's first
                // child. An empty list yields the root itself, which is how a captured reference
                // to the root comes back.
                for (const auto& i : ref["index"]) {
                    if (!g || !i.is_number_integer()) return nullptr;
                    Transform* t = g->GetTransform()->GetChild(i.get<int>());
                    g = t ? t->GetGameObject() : nullptr;
                }
                return g;
            }
            // A wrapper written to carry "n" as well; the inner value may have any of the
            // reference forms. The component number itself is handled by the field's reader.
            if (ref.contains("path")) return ResolveObject(ref["path"]);
        }
        return nullptr;
    }
    void Defer(std::function<void()> fn) override { _session.deferred.push_back(std::move(fn)); }
    Json RefOf(const GameObject*) const override { return nullptr; }
    const std::string& Where() const { return _where; }

private:
    GameObject* ByNames(const std::string& path) {
        if (!root) return nullptr;
        // An empty path means the root itself, without a search or a warning.
        if (path.empty()) return root;
        Transform* t = root->GetTransform()->Find(path);
        if (!t) Log::Warning("Reference '" + path + "' not found in " + _where);
        return t ? t->GetGameObject() : nullptr;
    }
    BuildSession& _session;
    std::string _where;
};

// The context for describing a live tree. It only has to write references, so resolving yields
// null and deferred work runs at once.
class CaptureContext final : public FieldContext {
public:
    explicit CaptureContext(const GameObject& root) : _root(root) {}
    GameObject* ResolveObject(const Json&) override { return nullptr; }
    void Defer(std::function<void()> fn) override { fn(); }
    // Climbs from the object towards the top and notes sibling indices. If it meets the captured
    // root, the reference becomes relative, so in a copy it points into the copy; otherwise it
    // keeps the id and the copy shares the outside object. The object must not be null, since its
    // id is read at the end.
    Json RefOf(const GameObject* object) const override {
        std::vector<int> path;
        for (const GameObject* g = object; g; g = g->ParentObject()) {
            if (g == &_root) {
                Json index = Json::array();
                // The climb collects indices from the bottom up, so they are reversed: [2, 0] is
                // written as [0, 2].
                for (auto it = path.rbegin(); it != path.rend(); ++it) index.push_back(*it);
                return Json{{"index", index}};
            }
            path.push_back(g->GetTransform()->GetSiblingIndex());
        }
        return Json{{"id", object->GetInstanceID()}};
    }

private:
    const GameObject& _root;
};

// Points to the outermost Build's local session while one is running, and is null otherwise. It
// has no locking, so trees must not be built on two threads at once.
BuildSession* g_session = nullptr;

// Only keys that are present touch the transform, so a template instance keeps the template's
// values for the rest. A value that throws ends the whole step: with a bad rotation, the position
// stays applied and the scale is skipped.
void ApplyTransformKeys(const Json& node, Transform* t, FieldContext& ctx, const std::string& where) {
    try {
        if (auto it = node.find("position"); it != node.end()) {
            Vector3 v;
            FieldTraits<Vector3>::Read(v, *it, ctx);
            t->SetLocalPosition(v);
        }
        if (auto it = node.find("rotation"); it != node.end()) {
            Vector3 v;
            FieldTraits<Vector3>::Read(v, *it, ctx);
            t->SetLocalEulerAngles(v);
        }
        if (auto it = node.find("scale"); it != node.end()) {
            Vector3 v{1, 1, 1};
            FieldTraits<Vector3>::Read(v, *it, ctx);
            t->SetLocalScale(v);
        }
    } catch (const std::exception& e) {
        Log::Error("Bad transform in " + where + ": " + e.what());
    }
}

void ApplyObjectKeys(const Json& node, GameObject* go) {
    if (auto it = node.find("name"); it != node.end() && it->is_string()) go->SetName(it->get<std::string>());
    if (auto it = node.find("tag"); it != node.end() && it->is_string()) go->SetTag(it->get<std::string>());
    if (auto it = node.find("layer"); it != node.end() && it->is_number_integer()) go->SetLayer(it->get<int>());
}

void ApplyFields(Component* c, const Json& entry, BuildContext& ctx) {
    const TypeInfo& type = c->GetType();
    for (auto it = entry.begin(); it != entry.end(); ++it) {
        const std::string& key = it.key();
        if (key == "type") continue;
        if (key == "enabled") {
            if (it->is_boolean()) c->SetEnabled(it->get<bool>());
            continue;
        }
        const TypeInfo::Field* f = type.FindField(key);
        if (!f) {
            Log::Warning("Unknown field " + type.Name() + "." + key + " in " + ctx.Where());
            continue;
        }
        // Caught per field, so one bad value is logged and the component's other fields are still
        // read.
        try {
            f->read(*c, *it, ctx);
        } catch (const std::exception& e) {
            Log::Error("Bad value of " + type.Name() + "." + key + " in " + ctx.Where() + ": " + e.what());
        }
    }
}

GameObject* BuildNode(const Json& node, Transform* parent, BuildContext& ctx, BuildSession& session, int depth);

void BuildContents(const Json& node, GameObject* go, BuildContext& ctx, BuildSession& session, int depth) {
    if (auto comps = node.find("components"); comps != node.end() && comps->is_array()) {
        for (const Json& entry : *comps) {
            if (!entry.is_object() || !entry.contains("type") || !entry["type"].is_string()) {
                Log::Error("Component without a type in " + ctx.Where());
                continue;
            }
            const std::string typeName = entry["type"].get<std::string>();
            Component* c = nullptr;
            // The object already has its transform, so the entry's fields go to that one instead
            // of adding a component.
            if (typeName == "Transform") {
                c = go->GetTransform();
            } else if (const TypeInfo* type = TypeInfo::Find(typeName)) {
                c = go->AddComponent(*type);
            } else {
                Log::Error("Unknown component type " + typeName + " in " + ctx.Where());
                continue;
            }
            if (c) ApplyFields(c, entry, ctx);
        }
    }
    if (auto children = node.find("children"); children != node.end() && children->is_array()) {
        for (const Json& child : *children) {
            // The result is not needed: a child that fails to build is logged there and its
            // siblings are still built.
            if (child.is_object()) BuildNode(child, go->GetTransform(), ctx, session, depth + 1);
        }
    }
}

GameObject* BuildNode(const Json& node, Transform* parent, BuildContext& ctx, BuildSession& session, int depth) {
    // Depth grows with children and with nested templates alike, so a template that names itself
    // ends here instead of exhausting the stack.
    if (depth > 64) {
        Log::Error("Object tree too deep in " + ctx.Where());
        return nullptr;
    }
    GameObject* go = nullptr;
    if (auto tpl = node.find("template"); tpl != node.end() && tpl->is_string()) {
        const std::string path = tpl->get<std::string>();
        // The returned description is read throughout the recursive build, so it must stay valid
        // even while the resolver is called again for templates inside it.
        const Json* desc = Resolver() ? Resolver()(path) : nullptr;
        if (!desc) {
            Log::Error("Template " + path + " not found (used in " + ctx.Where() + ")");
            return nullptr;
        }
        // The nested template resolves its own references against its own root.
        auto nested = std::make_unique<BuildContext>(session, path);
        BuildContext* nestedCtx = nested.get();
        go = BuildNode(*desc, parent, *nestedCtx, session, depth + 1);
        // Queued references point to this context, so the session keeps it until they have run.
        // Moving the unique_ptr leaves the context's address unchanged.
        session.contexts.push_back(std::move(nested));
        if (!go) return nullptr;
        ApplyObjectKeys(node, go);
        ApplyTransformKeys(node, go->GetTransform(), ctx, ctx.Where());
        BuildContents(node, go, ctx, session, depth);
    } else {
        go = GameObject::Create("GameObject", parent);
        // Set before the contents are built, or the first child to be created would become the
        // root for references.
        if (!ctx.root) ctx.root = go;
        ApplyObjectKeys(node, go);
        ApplyTransformKeys(node, go->GetTransform(), ctx, ctx.Where());
        BuildContents(node, go, ctx, session, depth);
    }
    if (!ctx.root) ctx.root = go;
    if (auto it = node.find("active"); it != node.end() && it->is_boolean() && !it->get<bool>()) go->SetActive(false);
    return go;
}

// Leaves out a tag of "Untagged", layer 0 and an active state of true, but always writes the pose.
// Components and children already marked for destruction are not described.
Json CaptureNode(const GameObject& go, CaptureContext& ctx) {
    Json node;
    node["name"] = go.Name();
    if (go.Tag() != "Untagged") node["tag"] = go.Tag();
    if (go.Layer() != 0) node["layer"] = go.Layer();
    if (!go.ActiveSelf()) node["active"] = false;
    const Transform* t = go.GetTransform();
    node["position"] = FieldTraits<Vector3>::Write(t->LocalPosition(), ctx);
    node["rotation"] = FieldTraits<Vector3>::Write(t->LocalEulerAngles(), ctx);
    node["scale"] = FieldTraits<Vector3>::Write(t->LocalScale(), ctx);
    Json comps = Json::array();
    for (const auto& c : go.Components()) {
        // The transform is skipped because its pose is already in the node's own keys.
        if (c.get() == t || c->IsDestroying()) continue;
        Json entry;
        entry["type"] = c->GetType().Name();
        if (!c->Enabled()) entry["enabled"] = false;
        for (const TypeInfo::Field* f : c->GetType().AllFields()) entry[f->name] = f->write(*c, ctx);
        comps.push_back(std::move(entry));
    }
    if (!comps.empty()) node["components"] = std::move(comps);
    Json children = Json::array();
    for (const GameObject* child : go.ChildObjects()) {
        if (!child->IsDestroying()) children.push_back(CaptureNode(*child, ctx));
    }
    if (!children.empty()) node["children"] = std::move(children);
    return node;
}

}  // namespace

void ObjectTree::SetTemplateResolver(TemplateResolver resolver) { Resolver() = std::move(resolver); }

GameObject* ObjectTree::Build(const Json& node, Transform* parent, const std::string& where) {
    Engine& engine = Engine::Current();
    BuildSession local;
    // A Build started while another is running joins its session, and its queued references wait
    // for the outermost call.
    BuildSession* session = g_session ? g_session : &local;
    const bool outermost = !g_session;
    if (outermost) g_session = session;
    engine.BeginBuild();
    GameObject* root = nullptr;
    {
        BuildContext ctx(*session, where.empty() ? "an object tree" : where);
        if (node.is_object()) root = BuildNode(node, parent, ctx, *session, 0);
        else Log::Error("Object tree is not an object: " + ctx.Where());
        if (outermost) {
            // References resolve while every context is still alive.
            for (size_t i = 0; i < session->deferred.size(); ++i) session->deferred[i]();
            session->deferred.clear();
        }
    }
    // Cleared before EndBuild, so that a Build started from there opens its own session instead of
    // queueing work in this finished one.
    if (outermost) g_session = nullptr;
    engine.EndBuild();
    return root;
}

Json ObjectTree::Capture(const GameObject& root) {
    CaptureContext ctx(root);
    return CaptureNode(root, ctx);
}

GameObject* ObjectTree::Clone(const GameObject& original, Transform* parent, const Vector3* position,
                              const Quaternion* rotation) {
    Json desc = Capture(original);
    GameObject* copy = Build(desc, parent, "a copy of " + original.Name());
    // The given pose is set after Build has returned, so code run during the build sees the
    // captured local pose.
    if (copy && position) copy->GetTransform()->SetPosition(*position);
    if (copy && rotation) copy->GetTransform()->SetRotation(*rotation);
    return copy;
}

}  // namespace zv
