/*
 * Copies animation curves into plain records and builds curves back from them. GetCurve searches
 * ClipCurves for the clip by instance ID, then that clip's curves for the key CurveKey composes,
 * and gives nothing when either is missing. Instance and Awake share _instance, which decides
 * which manager is the registered one.
 */
#include "game/data/AnimationCurveManager.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "engine/storage/AtomicFile.h"

namespace zorvane {

ZV_REGISTER(AnimationCurveManager) {}

AnimationCurveManager::KeyFrameInfo::KeyFrameInfo(const zv::Keyframe& keyframe)
    : Value(keyframe.value),
      InTangent(keyframe.inTangent),
      InWeight(keyframe.inWeight),
      OutTangent(keyframe.outTangent),
      OutWeight(keyframe.outWeight),
      Time(keyframe.time),
      WeightedMode(keyframe.weightedMode) {}

AnimationCurveManager::CurveInfo::CurveInfo(std::string pathKey, const zv::AnimationCurve& curve)
    : PathKey(std::move(pathKey)), PreWrapMode(curve.preWrapMode), PostWrapMode(curve.postWrapMode) {
    for (const zv::Keyframe& k : curve.Keys()) Keys.emplace_back(k);
}

// The clip is remembered by its instance ID alone, and GetCurve compares that number, so a clip of
// the same name with another ID does not match.
AnimationCurveManager::ClipInfo::ClipInfo(const zv::AnimationClip& clip, std::vector<CurveInfo> curveInfos)
    : ClipInstanceID(clip.GetInstanceID()), CurveInfos(std::move(curveInfos)) {}

AnimationCurveManager* AnimationCurveManager::Instance() {
    // When the reference yields no object, the search and then the creation below replace it.
    if (AnimationCurveManager* live = _instance.Get()) return live;
    if (zv::Engine::Exists()) {
        if (auto* found = zv::Engine::Current().FindObjectOfType<AnimationCurveManager>(true)) {
            _instance = found;
            return found;
        }
    }
    // Adding the component registers it.
    auto* made = zv::GameObject::Create("AnimationCurveManager")->AddComponent<AnimationCurveManager>();
    // Sets the same object that Awake registers, so the reference holds here whether or not Awake
    // has run by now.
    _instance = made;
    return made;
}

void AnimationCurveManager::Awake() {
    // Set before the duplicate check, so an ignored manager also has its path should GetCurve be
    // called on it.
    filePath = zv::Resources::Root() + "/AnimationCurves.dat";
    if (AnimationCurveManager* live = _instance.Get(); live && live != this) {
        zv::Log::Warning("Multiple Instances of AnimationCurveManager! Will ignore this one!");
        return;
    }
    _instance = this;
    // A manager under a parent is not marked, so its lifetime follows that parent's.
    if (!GetGameObject()->ParentObject()) zv::Object::DontDestroyOnLoad(GetGameObject());
    LoadClipCurves();
}

// Path "Body/Arm", type "Transform" and property "x" give "Body/Arm:Transform:x". Records must be
// stored under keys of this form, or GetCurve does not find them.
std::string AnimationCurveManager::CurveKey(const std::string& pathToObject, const std::string& typeName,
                                            const std::string& propertyName) {
    std::string key = pathToObject;
    key += ':';
    key += typeName;
    key += ':';
    key += propertyName;
    return key;
}

void AnimationCurveManager::LoadClipCurves() {
    if (!zv::AtomicFile::Exists(filePath)) {
        zv::Log::Error("File \"" + filePath + "\" not found!");
        return;
    }
    // The file's text is read whole; no records are made from it.
    (void)zv::AtomicFile::Read(filePath);
}

std::optional<zv::AnimationCurve> AnimationCurveManager::GetCurve(const zv::AnimationClip& clip,
                                                                  const std::string& pathToObject,
                                                                  const std::string& typeName,
                                                                  const std::string& propertyName) {
    if (ClipCurves.empty()) LoadClipCurves();
    if (ClipCurves.empty()) {
        zv::Log::Error("Apparantly no clipCurves loaded!");
        return std::nullopt;
    }
    const ClipInfo* info = nullptr;
    for (const ClipInfo& c : ClipCurves) {
        // The first record with the ID wins; a later duplicate is not reached.
        if (c.ClipInstanceID == clip.GetInstanceID()) {
            info = &c;
            break;
        }
    }
    if (!info) {
        zv::Log::Error("The clip \"" + clip.Name() + "\" was not found in clipCurves!");
        return std::nullopt;
    }
    const std::string key = CurveKey(pathToObject, typeName, propertyName);
    const CurveInfo* curveInfo = nullptr;
    for (const CurveInfo& c : info->CurveInfos) {
        if (c.PathKey == key) {
            curveInfo = &c;
            break;
        }
    }
    if (!curveInfo) {
        zv::Log::Error("The key \"" + key + "\" was not found for clip \"" + clip.Name() + "\"");
        return std::nullopt;
    }
    std::vector<zv::Keyframe> keys;
    keys.reserve(curveInfo->Keys.size());
    for (const KeyFrameInfo& k : curveInfo->Keys) {
        // The constructor takes time first and both tangents before the weights, unlike the order
        // of the record's fields. All six are floats, so a swapped pair would still compile.
        zv::Keyframe f(k.Time, k.Value, k.InTangent, k.OutTangent, k.InWeight, k.OutWeight);
        f.weightedMode = k.WeightedMode;
        keys.push_back(f);
    }
    zv::AnimationCurve curve(std::move(keys));
    // The wrap modes are not among the keys, so they are copied separately. The caller gets its
    // own curve, and changing it leaves the record as it was.
    curve.postWrapMode = curveInfo->PostWrapMode;
    curve.preWrapMode = curveInfo->PreWrapMode;
    return curve;
}

}  // namespace zorvane
