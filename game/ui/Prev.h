#pragma once
// The item chooser's dial on the run's set-up screen: a skeletal graphic whose main buttons
// ("PREV POSE", "NEXT POSE", "VEHICLES", "CHARACTER", "PROPS") show an active or an inactive
// look, and around which the selection window's tiles stand seven at a time, each with an
// owned or not-owned mark behind it ("Select_1" ... "Select_7") and the next-page mark
// ("Select_8"). It plays the dial's animations when the window opens, turns a page and closes.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"

namespace zv {
class SkeletonAnimationState;
class SkeletonGraphic;
}  // namespace zv

namespace zorvane {

class Prev : public zv::Component {
    ZV_COMPONENT(Prev, zv::Component)
  public:
    static constexpr const char* kIdle = "0_Dialbuttons_Idle";
    static constexpr const char* kFadeIn = "1_Dialbuttons_FadeIn";
    static constexpr const char* kNextPage = "2_Dialbuttons_NextPage";
    static constexpr const char* kCancel = "3_Dialbuttons_Cancel";
    static constexpr const char* kMainButtonsOnly = "4_Dialbuttons_Mainbuttonsonly";

    static Prev* Instance() { return s_instance.Get(); }

    // Set on the scene object: the dial's graphic.
    zv::Ref<zv::SkeletonGraphic> sp;
    // The first item of the page shown.
    int startElementIndex = 0;

    // Item slot `caseValue` (0 to 6) shows the owned mark (`value`) or the not-owned one.
    void SetUpSelection(int caseValue, bool value);
    // The seven marks of the page that begins at `startValue`, from the window's ownership list.
    void SetUpOpacity(int startValue);
    // A main button's look: name + "_1" (active) or name + "_2".
    void SetActiveButton(const std::string& MainButtonName, bool active);
    void TurnOnButton(const std::string& slotName, const std::string& attachmentName);
    void TurnOffButton(const std::string& Name);
    void TurnOffAllButtons();
    void PlayTurnOnChildElementAnimation();
    // The cancel animation; the level accepts prop-slot taps again.
    void PlayTurnOffChildElementAnimation();
    void PlayDialbuttonsNextPage();
    void PlayDialbuttonsMainButtonOnly();
    void PlayDialbuttonsIdle();
    zv::Sequence PlayTurnOffAnim();
    void SetActiveAnim(bool value);
    void SetStartElementIndex(int value) { startElementIndex = value; }

    // The animation last asked for ("" before any).
    const std::string& LastAnimation() const { return _lastAnimation; }
    // The attachment a slot shows ("" for none or a missing slot).
    std::string Attachment(const std::string& slotName) const;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

  private:
    bool SetAttachment(const std::string& slot, const std::string& attachment);
    void Play(const char* animation);

    static inline zv::Ref<Prev> s_instance;
    std::string _lastAnimation;
};

}  // namespace zorvane
