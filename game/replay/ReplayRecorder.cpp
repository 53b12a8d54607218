// The recorder side of ReplayManager: what the game scene's run does while it is recorded.
#include <algorithm>
#include <vector>

#include "engine/core/FloatText.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "game/replay/BaseReplayElement.h"
#include "game/replay/ReplayElement.h"
#include "game/replay/ReplayManager.h"

namespace zorvane {

using namespace zv;

ZV_REGISTER(ReplayManager) {
    t.Field("IsEventsEnabled", &ReplayManager::IsEventsEnabled).Method("PlayEvent", &ReplayManager::PlayEvent);
}

ReplayManager::ReplayManager() = default;
ReplayManager::~ReplayManager() = default;

void ReplayManager::StartRecord(const CustomLevel* customLevel, int framerate, float startTime) {
    if (_isRecording) StopRecord();
    _recordingReplay = std::make_shared<zorvane::Replay>(customLevel);
    _replayElements.clear();
    _startTime = Time::NowPrecise() - static_cast<double>(startTime);
    _lastRecordTime = startTime;
    // Whatever moves by physics is recorded; a body the scene gave no element gets one.
    for (Rigidbody* body : GetComponentsInChildren<Rigidbody>(true)) ReplayElement::AddForBody(body->GetGameObject());
    for (BaseReplayElement* element : GetComponentsInChildren<BaseReplayElement>(true)) Prepare(element);
    _isRecording = true;
    // A rate of nothing or less would never wait; the default rate stands in for it.
    const int rate = framerate > 0 ? std::min(framerate, 60) : kDefaultFramerate;
    Log::Message("START RECORD " + FormatInt(rate) + " samples a second, " +
                 FormatInt(static_cast<long long>(_replayElements.size())) + " elements, " +
                 FormatInt(static_cast<long long>(_recordingReplay->Curves().size())) + " curves");
    StartSequence(Record(rate));
}

void ReplayManager::Prepare(BaseReplayElement* element) {
    if (!element) return;
    for (const Sampled& s : _replayElements) {
        if (s.element.Get() == element) return;  // prepared already
    }
    element->PrepareToRecord();
    auto& curves = _recordingReplay->Curves();
    Sampled sampled{element, curves.size(), element->GetCurves().size()};
    curves.insert(curves.end(), element->GetCurves().begin(), element->GetCurves().end());
    _replayElements.push_back(std::move(sampled));
}

float ReplayManager::RecordTime() const {
    if (!_isRecording) return _lastRecordTime;
    return static_cast<float>(Time::NowPrecise() - _startTime);
}

void ReplayManager::AddElement(BaseReplayElement* element) {
    if (!_isRecording || !element) return;
    Prepare(element);
}

void ReplayManager::AddEvent(const std::string& path, const std::string& method, const MethodArg& parameter) {
    if (!_isRecording) {
        Log::Warning("Cant add " + path + " method " + method + ". Record is not started");
        return;
    }
    Log::Debug("Add event success");
    _recordingReplay->Events().emplace_back(RecordTime(), path, method, parameter);
}

std::shared_ptr<zorvane::Replay> ReplayManager::StopRecord() {
    if (!_isRecording) return nullptr;
    _lastRecordTime = RecordTime();
    _isRecording = false;
    StopAllSequences();
    _replayElements.clear();
    Log::Message("STOP RECORD");
    return std::move(_recordingReplay);
}

void ReplayManager::Sample() {
    const float time = RecordTime();
    auto& curves = _recordingReplay->Curves();
    for (const Sampled& s : _replayElements) {
        // The element of an object destroyed during the run keeps what it recorded so far.
        if (!s.element) continue;
        for (size_t i = s.first; i < s.first + s.count; ++i) curves[i].AddKey(time);
        Log::Debug("Record In Game");
    }
}

Sequence ReplayManager::Record(int framerate) {
    const double frameTime = 1.0 / framerate;
    for (;;) {
        Sample();
        co_await WaitSeconds(frameTime);
    }
}

std::string ReplayManager::GetGameObjectPath(const Transform* transform) {
    if (!transform) return {};
    std::vector<const Transform*> chain;
    for (const Transform* t = transform; t; t = t->Parent()) chain.push_back(t);
    if (chain.size() == 1) return transform->GetGameObject()->Name();
    std::string path;
    for (size_t i = chain.size() - 1; i-- > 0;) {  // the topmost ancestor is left out
        if (!path.empty()) path += '/';
        path += chain[i]->GetGameObject()->Name();
    }
    return path;
}

}  // namespace zorvane
