/*
 * Holds a replay element's curves and keys them all at the same time, skipping curves without a
 * property name.
 */
#include "game/replay/BaseReplayElement.h"

namespace zorvane {

ZV_REGISTER(BaseReplayElement) {}

void BaseReplayElement::AddCurve(ReplayCurve curve) {
    if (curve.PropertyName.empty()) return;
    _curves.push_back(std::move(curve));
}

void BaseReplayElement::AddKey(float time) {
    for (ReplayCurve& curve : _curves) curve.AddKey(time);
}

}  // namespace zorvane
