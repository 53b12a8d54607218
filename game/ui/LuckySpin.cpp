/*
 * Turns the object by a random number of fixed steps and writes the text of the sector it ends in.
 * SpinLucky starts the Spin sequence and ignores calls while one is running. Spin takes its pauses
 * from StepWait and reads the angle only after the last step.
 */
#include "game/ui/LuckySpin.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/core/ObjectTree.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/ui/Text.h"

namespace zorvane {

using namespace zv;

ZV_REGISTER(LuckySpin) {
    t.Field("winText", &LuckySpin::winText).Method("SpinLucky", &LuckySpin::SpinLucky);
}

namespace {
// Entry i covers the angles from 45 * i up to the next multiple of 45.
constexpr const char* kSectors[8] = {"You Luck 5%",  "You Luck 10%", "You Luck 12%", "You Luck 30%",
                                     "You Luck 43%", "You Luck 66%", "You Luck 70%", "You Luck 99%"};

int RoundHalfEven(float v) {
    return static_cast<int>(std::nearbyint(v));
}

// The z angle in [0, 360), rounded to a whole degree.
int RoundedZ(const Transform* t) {
    // The second fmod brings negative angles into range: -11.25 becomes 348.75, which rounds to
    // 349.
    const float z = std::fmod(std::fmod(t->EulerAngles().z, 360.0f) + 360.0f, 360.0f);
    return RoundHalfEven(z) % 360;
}
}  // namespace

std::string LuckySpin::SectorText(float zDegrees) {
    // The remainder is taken after rounding, so 359.6 becomes 360 and then 0, keeping the index
    // below 8.
    const int z = ((RoundHalfEven(zDegrees) % 360) + 360) % 360;
    return kSectors[z / 45];
}

float LuckySpin::StepWait(int index, int count) {
    // The later bound is tested first, as it also satisfies the other test. For 20 steps, indices
    // 0 to 10 wait 0.1 s, 11 to 17 wait 0.02 s and 18 to 19 wait 0.04 s.
    if (index > RoundHalfEven(static_cast<float>(count) * 0.85f)) return 0.04f;
    if (index > RoundHalfEven(static_cast<float>(count) * 0.5f)) return 0.02f;
    return 0.1f;
}

void LuckySpin::SpinLucky() {
    if (_spinning.IsRunning()) return;
    _spinning = StartSequence(Spin());
}

Sequence LuckySpin::Spin() {
    Transform* t = GetTransform();
    const int count = Random::Range(20, 30);
    for (int i = 0; i < count; ++i) {
        t->Rotate({0, 0, kStep});
        co_await WaitSeconds(StepWait(i, count));
    }
    // An angle off the sector bounds gets one more step, for example from 33.75 to 45, and the
    // text is read after it.
    if (RoundedZ(t) % 45 != 0) t->Rotate({0, 0, kStep});
    if (Text* text = winText.Get()) text->SetText(SectorText(static_cast<float>(RoundedZ(t))));
}

}  // namespace zorvane
