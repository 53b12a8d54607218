#pragma once
// The base of everything cameras draw (sprites, particles, ...). Within a camera, renderers
// draw by sorting layer, then sorting order, then from far to near, then in creation order.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Vector3.h"

namespace zv {

class DrawContext;
class Material;

class Renderer : public Component {
    ZV_COMPONENT(Renderer, Component)
  public:
    Renderer();
    ~Renderer() override;

    int sortingLayer = 0;
    int sortingOrder = 0;
    // The material shared with every renderer that names it (a swap replaces it).
    std::shared_ptr<Material> sharedMaterial;

    // This renderer's own material: a copy of the shared one made on first use, so changing
    // it (a grid's tiling) leaves other renderers alone.
    std::shared_ptr<Material> GetMaterial();
    void SetMaterial(std::shared_ptr<Material> material);

    virtual void Draw(DrawContext& context) { (void)context; }
    virtual bool HasSomethingToDraw() const { return true; }
    // The world point whose distance from the camera orders it among equal sorting orders.
    virtual Vector3 SortingPoint() const;

    // Every renderer alive, in creation order.
    static const std::vector<Renderer*>& All();
    uint64_t CreationOrder() const { return _order; }

  private:
    uint64_t _order;
    bool _ownMaterial = false;
};

}  // namespace zv
