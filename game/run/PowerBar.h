#pragma once
// The push-power meter beside the play button: a filled image whose fill is the bar's value,
// growing and turning from red to yellow as it fills. While the play button is held it
// swings from empty to full and back once a second; its value on release is the push power.
#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace zv {
class Image;
}

namespace zorvane {

class PowerBar : public zv::Component {
    ZV_COMPONENT(PowerBar, zv::Component)
  public:
    // Half a second from the current value to full (quadratic ease-in), and back.
    static constexpr float kSwingSeconds = 0.5f;

    float Value() const;
    // Clamped to 0..1: the fill, the scale (1 to `_scale`) and the colour follow.
    void SetValue(float value);
    // Both colours fully transparent (the HUD-hiding key).
    void SetColorBar();

    // The swing while the play button is held; starting it again while it runs does nothing.
    void StartSwing();
    bool IsSwinging() const;
    // Stops the swing where it is.
    void StopSwing();

    void Awake() override;

  private:
    zv::Ref<zv::Image> _image;
    float _scale = 1.25f;
    zv::Color _minColor{0.75f, 0.25f, 0.25f, 1};
    zv::Color _maxColor{0.75f, 0.75f, 0.25f, 1};
};

}  // namespace zorvane
