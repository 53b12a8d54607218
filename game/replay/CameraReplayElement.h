#pragma once
// Records its camera's zoom: the orthographic size of an orthographic camera, the field of
// view of a perspective one (as the camera is when the recording starts).
#include "engine/core/Ref.h"
#include "game/replay/BaseReplayElement.h"

namespace zv {
class Camera;
}

namespace zorvane {

class CameraReplayElement : public BaseReplayElement {
    ZV_COMPONENT(CameraReplayElement, BaseReplayElement)
  public:
    void Awake() override;
    void PrepareToRecord() override;

  private:
    zv::Ref<zv::Camera> _camera;
};

}  // namespace zorvane
