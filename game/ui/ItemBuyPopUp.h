#pragma once
// Where a plain tile of an item the player does not own sends its click: the selection
// window's buy pop-up, prepared for that item. The selection window sets the opener while it
// exists; without one the click is logged and goes nowhere.
#include <functional>

namespace zorvane {

class ScrollElement;

class ItemBuyPopUp {
  public:
    static void SetOpener(std::function<void(ScrollElement*)> opener);
    static void Open(ScrollElement* element);
};

}  // namespace zorvane
