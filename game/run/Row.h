#pragma once
// A reel of the slot machine's board. The slot machine moves it through its transform; the
// reel itself only listens to the machine's start notification, which nothing raises.
#include <string>

#include "engine/core/Component.h"

namespace zorvane {

class Row : public zv::Component {
    ZV_COMPONENT(Row, zv::Component)
  public:
    bool rowStopped = false;
    std::string stoppedSlot;
    int randomValue = 0;
    float TimeInterval = 0;

    void StartRotating();

    void Start() override;
    void OnDestroy() override;

  private:
    zv::Sequence Rotate();
    int _onStart = 0;
};

}  // namespace zorvane
