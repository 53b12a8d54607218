#pragma once
// The end of a rewarded-ad request: the completed or the failed actions run, and both lists
// are let go first, so a later close (of an ad shown before a newer request) runs nothing.
#include <memory>

#include "engine/core/Event.h"

namespace zorvane {

inline void RunRewardOutcome(bool completed, std::shared_ptr<zv::Action>& onCompleted,
                             std::shared_ptr<zv::Action>& onFailed) {
    const std::shared_ptr<zv::Action> list = completed ? onCompleted : onFailed;
    onCompleted.reset();
    onFailed.reset();
    if (list) list->Invoke();
}

}  // namespace zorvane
