#pragma once
// The look of the network check's no-connection panel: a dimmed screen with a note and a
// button that hides the panel again. Built on the check's "InternetPanel" object, once.
namespace zv {
class GameObject;
}

namespace zorvane {

class NoConnectionPanel {
  public:
    // Gives the panel object its canvas and content when it has none yet.
    static void Build(zv::GameObject* panel);
};

}  // namespace zorvane
