#pragma once
// The owner of item tiles (the selection window, the level list, the custom-level list):
// told when one of its tiles is clicked, and decides what the click means.
namespace zorvane {

class ScrollElement;

class IClickPerformable {
  public:
    virtual ~IClickPerformable() = default;
    virtual void PerformElementClick(ScrollElement* element) = 0;
};

}  // namespace zorvane
