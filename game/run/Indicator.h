#pragma once
// A small number badge on a button: how many items the player can afford now. The badge
// shows only while the number is above 0.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace zv {
class Text;
}

namespace zorvane {

class Indicator : public zv::Component {
    ZV_COMPONENT(Indicator, zv::Component)
  public:
    int Value() const { return _value; }
    void SetValue(int value);

  private:
    int _value = 0;
    zv::Ref<zv::Text> _text;
};

}  // namespace zorvane
