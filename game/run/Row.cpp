/*
 * Subscribes the reel to the machine's static start event in Start and unsubscribes it in
 * OnDestroy; the notification clears the stopped slot and runs a sequence that only waits one
 * frame.
 */
#include "game/run/Row.h"

#include "engine/core/ObjectTree.h"
#include "engine/core/Ref.h"
#include "game/run/SlotMachineController.h"

namespace zorvane {

using namespace zv;

ZV_REGISTER(Row) {
    t.Field("rowStopped", &Row::rowStopped)
        .Field("stoppedSlot", &Row::stoppedSlot)
        .Field("randomValue", &Row::randomValue)
        .Field("TimeInterval", &Row::TimeInterval)
        .Method("StartRotating", &Row::StartRotating);
}

void Row::Start() {
    rowStopped = true;
    Ref<Row> self(this);
    _onStart = SlotMachineController::OnStart.Add([self] {
        if (Row* row = self.Get()) row->StartRotating();
    });
}

void Row::OnDestroy() {
    // 0 means no subscription, as when the reel is destroyed before Start ran.
    if (_onStart != 0) SlotMachineController::OnStart.Remove(_onStart);
    _onStart = 0;
}

void Row::StartRotating() {
    stoppedSlot.clear();
    StartSequence(Rotate());
}

Sequence Row::Rotate() {
    co_await NextFrame();
}

}  // namespace zorvane
