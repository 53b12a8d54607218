#pragma once
// The run's replay recorder as the effect components see it: sounds and particles name
// themselves by their path in the scene and note an event while the game scene's recorder
// records. The run controller connects its recorder for as long as it lives; with nothing
// connected (menu, editor, replay scene) nothing is recorded.
#include <functional>
#include <string>

#include "engine/core/MethodArg.h"
#include "engine/core/Ref.h"

namespace zv {
class Object;
class Transform;
}  // namespace zv

namespace zorvane {

class ReplayEventLink {
  public:
    struct Recorder {
        std::function<bool()> isRecording;
        std::function<void(const std::string& path, const std::string& method,
                           const zv::MethodArg& parameter)>
            addEvent;
    };

    // `owner` is the recorder's object: the link lapses when it is destroyed.
    static void Connect(zv::Object* owner, Recorder recorder);
    // Drops the link that `owner` made (or one whose owner is gone); another owner's stays.
    static void Disconnect(const zv::Object* owner);

    // True while a connected recorder records.
    static bool IsRecording();
    // Notes the event when recording; otherwise nothing.
    static void AddEvent(const std::string& path, const std::string& method, const zv::MethodArg& parameter);

    // The names from below the topmost ancestor down to the object, joined by "/"; an
    // object without a parent gives its own name.
    static std::string GetGameObjectPath(const zv::Transform* transform);
};

}  // namespace zorvane
