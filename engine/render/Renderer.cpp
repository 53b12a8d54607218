/*
 * Keeps a registry of the living renderers, which cameras walk through, and handles the switch
 * from a shared material to a private copy.
 */
#include "engine/render/Renderer.h"

#include <algorithm>

#include "engine/core/Transform.h"
#include "engine/render/Material.h"

namespace zv {

namespace {
// Built on first use, so it exists before the first renderer registers.
std::vector<Renderer*>& Registry() {
    static std::vector<Renderer*> all;
    return all;
}
uint64_t g_nextOrder = 0;
}  // namespace

ZV_REGISTER(Renderer) {
    t.Field("sortingLayer", &Renderer::sortingLayer)
        .Field("sortingOrder", &Renderer::sortingOrder)
        .Field("material", &Renderer::sharedMaterial);
}

Renderer::Renderer() : _order(g_nextOrder++) {
    Registry().push_back(this);
}

Renderer::~Renderer() {
    auto& all = Registry();
    auto it = std::find(all.begin(), all.end(), this);
    // Erasing shifts the rest down and so keeps creation order.
    if (it != all.end()) all.erase(it);
}

const std::vector<Renderer*>& Renderer::All() {
    return Registry();
}

// The first call swaps the shared material for a clone, or a new one if there was none; later
// calls return that copy until SetMaterial clears the flag.
std::shared_ptr<Material> Renderer::GetMaterial() {
    if (!_ownMaterial) {
        sharedMaterial = sharedMaterial ? sharedMaterial->Clone() : Material::Create();
        _ownMaterial = true;
    }
    return sharedMaterial;
}

void Renderer::SetMaterial(std::shared_ptr<Material> material) {
    sharedMaterial = std::move(material);
    _ownMaterial = false;
}

Vector3 Renderer::SortingPoint() const {
    return GetTransform()->Position();
}

}  // namespace zv
