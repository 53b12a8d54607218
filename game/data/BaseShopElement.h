#pragma once
// The priced base of the level, prop, vehicle and character templates: the catalogues are
// sorted by this price, and anything priced below 1 is owned from the first launch.
#include "engine/core/Component.h"

namespace zorvane {

class BaseShopElement : public zv::Component {
    ZV_COMPONENT(BaseShopElement, zv::Component)
  public:
    // The price a template gives when it sets none.
    static constexpr int kDefaultPrice = 1000;
    int Price() const { return _price; }

  protected:
    int _price = kDefaultPrice;  // coins
};

}  // namespace zorvane
