#pragma once
// Object trees as descriptions: templates are built from them, and a live tree is copied
// by describing it and building the description again.
//
// A node:
//   { "name": "Doll", "tag": "Player", "layer": 8, "active": true,
//     "position": [x, y, z], "rotation": [ex, ey, ez], "scale": [x, y, z],
//     "components": [ { "type": "Rigidbody", "enabled": true, "mass": 2.5, ... } ],
//     "children": [ node, ... ],
//     "template": "Props/Crate" }      // this node is an instance of another template;
//                                      // its own keys override the template's root
// A reference field holds a path of names below the tree's root ("Body/Head"), or
// {"index": [0, 2]} (child indices), or {"id": n} (an object outside the tree); to reach a
// component, {"path": ..., "n": k} picks the k-th component of the field's type.
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/FieldTraits.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace zv {

class ObjectTree {
public:
    // Finds the description of a template by path (set by the resources module).
    using TemplateResolver = std::function<const Json*(const std::string& path)>;
    static void SetTemplateResolver(TemplateResolver resolver);

    // Builds a tree below `parent`. Every component gets Awake and OnEnable once the whole
    // tree exists and its references are set. `where` names the source in log lines.
    static GameObject* Build(const Json& node, Transform* parent, const std::string& where = "");
    // Describes a live tree (only registered fields are kept).
    static Json Capture(const GameObject& root);
    // A copy of a live tree, at the original's local pose unless a pose is given.
    static GameObject* Clone(const GameObject& original, Transform* parent, const Vector3* position = nullptr,
                             const Quaternion* rotation = nullptr);

    // For reference fields: the k-th component of type T on an object.
    template <class T>
    static T* Pick(GameObject* g, int n) {
        if (!g) return nullptr;
        if constexpr (std::is_same_v<T, GameObject>) {
            return g;
        } else if constexpr (std::is_same_v<T, Transform>) {
            return g->GetTransform();
        } else {
            auto all = g->GetComponents<T>();
            return n >= 0 && n < static_cast<int>(all.size()) ? all[static_cast<size_t>(n)] : nullptr;
        }
    }
    template <class T>
    static int IndexOf(const T* c) {
        if constexpr (std::is_same_v<T, GameObject> || std::is_same_v<T, Transform>) {
            return 0;
        } else {
            auto all = c->GetGameObject()->template GetComponents<T>();
            for (size_t i = 0; i < all.size(); ++i) {
                if (all[i] == c) return static_cast<int>(i);
            }
            return 0;
        }
    }
};

template <class T>
struct FieldTraits<Ref<T>> {
    static void Read(Ref<T>& v, const Json& j, FieldContext& ctx) {
        if (j.is_null()) {
            v = nullptr;
            return;
        }
        const int n = j.is_object() && j.contains("n") && j["n"].is_number_integer() ? j["n"].get<int>() : 0;
        Ref<T>* target = &v;
        Json ref = j;
        ctx.Defer([target, ref, n, &ctx] { *target = Ref<T>(ObjectTree::Pick<T>(ctx.ResolveObject(ref), n)); });
    }
    static Json Write(const Ref<T>& v, FieldContext& ctx) {
        T* p = v.Get();
        if (!p) return nullptr;
        const GameObject* g;
        if constexpr (std::is_same_v<T, GameObject>) g = p;
        else g = p->GetGameObject();
        Json r = ctx.RefOf(g);
        const int n = ObjectTree::IndexOf<T>(p);
        if (n != 0) {
            if (!r.is_object()) r = Json{{"path", r}};
            r["n"] = n;
        }
        return r;
    }
};

}  // namespace zv
