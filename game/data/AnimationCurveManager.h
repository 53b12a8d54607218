#pragma once
// Keeps animation curves as plain records grouped by clip, and rebuilds a live curve on
// request. One registered instance for the whole process: the first one created (or made
// on first use of Instance) survives scene changes; later ones stay unregistered.
//
// The records come only from what is put into ClipCurves; the shipped data file
// "AnimationCurves.dat" is read when the list is empty, but its text is not turned into
// records, so a lookup of a list that nothing filled logs that no curves are loaded.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimationCurve.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace zorvane {

class AnimationCurveManager : public zv::Component {
    ZV_COMPONENT(AnimationCurveManager, zv::Component)
  public:
    struct KeyFrameInfo {
        float Value = 0;
        float InTangent = 0;
        float InWeight = 0;
        float OutTangent = 0;
        float OutWeight = 0;
        float Time = 0;
        zv::WeightedMode WeightedMode = zv::WeightedMode::None;

        KeyFrameInfo() = default;
        explicit KeyFrameInfo(const zv::Keyframe& keyframe);
    };
    struct CurveInfo {
        std::string PathKey;
        std::vector<KeyFrameInfo> Keys;
        zv::WrapMode PreWrapMode = zv::WrapMode::Default;
        zv::WrapMode PostWrapMode = zv::WrapMode::Default;

        CurveInfo() = default;
        CurveInfo(std::string pathKey, const zv::AnimationCurve& curve);
    };
    struct ClipInfo {
        int ClipInstanceID = 0;
        std::vector<CurveInfo> CurveInfos;

        ClipInfo() = default;
        ClipInfo(const zv::AnimationClip& clip, std::vector<CurveInfo> curveInfos);
    };

    // The registered instance; found among the scene's objects, or made, when there is none.
    static AnimationCurveManager* Instance();

    // A new curve for the clip and the curve key, or nothing (logged).
    std::optional<zv::AnimationCurve> GetCurve(const zv::AnimationClip& clip, const std::string& pathToObject,
                                               const std::string& typeName, const std::string& propertyName);

    void Awake() override;

    std::vector<std::shared_ptr<zv::AnimationClip>> clips;
    std::vector<ClipInfo> ClipCurves;
    std::string filePath;

    // "path:type:property".
    static std::string CurveKey(const std::string& pathToObject, const std::string& typeName,
                                const std::string& propertyName);

    // Forgets the registered instance (tests).
    static void ForgetInstance() { _instance.Reset(); }

  private:
    void LoadClipCurves();
    static inline zv::Ref<AnimationCurveManager> _instance;
};

}  // namespace zorvane
