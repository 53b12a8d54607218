#pragma once
// Turns its object about z at a steady speed, in degrees per second of scaled time (the rays
// behind the lucky wheel).
#include "engine/core/Component.h"

namespace zorvane {

class RotateImage : public zv::Component {
    ZV_COMPONENT(RotateImage, zv::Component)
  public:
    float rotationSpeed = 100.0f;

    void Update() override;
};

}  // namespace zorvane
