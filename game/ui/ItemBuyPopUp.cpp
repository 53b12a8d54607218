/*
 * Forwards a clicked tile to one replaceable callback, or logs the tile's name when none is set.
 */
#include "game/ui/ItemBuyPopUp.h"

#include "engine/core/Log.h"
#include "game/ui/ScrollElement.h"

namespace zorvane {

namespace {
// Built on first use, so SetOpener works even during static initialisation.
std::function<void(ScrollElement*)>& Opener() {
    static std::function<void(ScrollElement*)> opener;
    return opener;
}
}  // namespace

void ItemBuyPopUp::SetOpener(std::function<void(ScrollElement*)> opener) {
    Opener() = std::move(opener);
}

void ItemBuyPopUp::Open(ScrollElement* element) {
    if (Opener()) {
        Opener()(element);
        return;
    }
    zv::Log::Message("No selection window is open to sell " + (element ? element->Name() : std::string("?")));
}

}  // namespace zorvane
