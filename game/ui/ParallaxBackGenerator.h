#pragma once
// The settings of a background generator that scatters parallax pictures over a zone; it
// holds them for a scene and makes nothing itself.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Vector2.h"

namespace zorvane {

class ParallaxBackGenerator : public zv::Component {
    ZV_COMPONENT(ParallaxBackGenerator, zv::Component)
  public:
    std::string _paralaxElementPrefab;
    zv::Vector2 _zone{10, 10};
    float _zoneCoeff = 0.2f;
    float _zCoeff = 10.0f;
    float _min = 0.5f;
    float _max = 0.9f;
    int _count = 100;
};

}  // namespace zorvane
