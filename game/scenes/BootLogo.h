#pragma once
// The game's logo, drawn from shapes: the name in rounded strokes over a ski-jump ramp, with
// a stick figure flying off its end. World units: the letters stand 1 unit tall.
#include <memory>

namespace zv {
class Sprite;
}

namespace zorvane {

std::shared_ptr<zv::Sprite> MakeBootLogo(float pixelsPerUnit);

}  // namespace zorvane
