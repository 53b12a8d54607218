#pragma once
// An older wheel of eight 45-degree luck sectors that no screen uses: SpinLucky turns it in
// steps of 11.25 degrees, fast in the middle and slower at the end, and shows the sector it
// stopped in.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace zv {
class Text;
}

namespace zorvane {

class LuckySpin : public zv::Component {
    ZV_COMPONENT(LuckySpin, zv::Component)
  public:
    static constexpr float kStep = 11.25f;

    zv::Ref<zv::Text> winText;

    void SpinLucky();
    bool IsSpinning() const { return _spinning.IsRunning(); }

    // The text of the sector at a z angle in degrees.
    static std::string SectorText(float zDegrees);
    // The wait after step `index` of `count` steps: 0.1 s, 0.02 s past half of them and
    // 0.04 s past 85 % (both bounds rounded half to even).
    static float StepWait(int index, int count);

  private:
    zv::Sequence Spin();
    zv::SequenceHandle _spinning;
};

}  // namespace zorvane
