/*
 * Adds a turn scaled by the frame time on each update, so speed does not depend on frame rate.
 */
#include "game/ui/RotateImage.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace zorvane {

ZV_REGISTER(RotateImage) {
    t.Field("rotationSpeed", &RotateImage::rotationSpeed);
}

void RotateImage::Update() {
    GetTransform()->Rotate({0, 0, rotationSpeed * zv::Time::DeltaTime()});
}

}  // namespace zorvane
