/*
 * Binds "_price" to its field, so a template can replace the default.
 */
#include "game/data/BaseShopElement.h"

namespace zorvane {

ZV_REGISTER(BaseShopElement) {
    t.Field("_price", &BaseShopElement::_price);
}

}  // namespace zorvane
