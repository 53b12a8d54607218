#pragma once
// An integer label that counts to each new value and pulses: coin counters and reward
// amounts. The count and the pulse run on unscaled time, so they move during the menu's
// fast demo and while a run is paused.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"

namespace zv {
class Text;
}

namespace zorvane {

class DynamicText : public zv::Component {
    ZV_COMPONENT(DynamicText, zv::Component)
  public:
    float ChangeTime = 1.0f;
    zv::Ease EaseType = zv::Ease::ExpoOut;
    bool IsScaleChange = true;
    float ScaleChangeTime = 0.5f;
    float ScaleChangeValue = 1.25f;

    // The value counted to.
    int Value() const { return _value; }
    // Counts from the value shown now to `value` (lost before the label has been created).
    void SetValue(int value);
    // The value shown now.
    int CurrentValue() const { return _currentValue; }
    // Shows `value` at once, with no count.
    void Clear(int value);

    void Awake() override;
    void OnDestroy() override;

  private:
    void Show();

    zv::Ref<zv::Text> _text;
    zv::Vector3 _originScale{1, 1, 1};
    bool _inited = false;
    int _value = 0;
    int _currentValue = 0;
    zv::Tween _count;
};

}  // namespace zorvane
