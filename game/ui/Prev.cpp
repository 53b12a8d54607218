/*
 * Drives the dial by swapping attachments in named skeleton slots and playing one-shot animations
 * on track 0. The public methods go through SetAttachment for looks and Play for motion, and both
 * tolerate a missing graphic. The ownership marks come from the window's BuyStatusList, starting
 * at startElementIndex, so whoever turns the page must set that index before asking for the marks
 * or an animation that redraws them.
 */
#include "game/ui/Prev.h"

#include <array>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/ObjectTree.h"
#include "engine/ui/Skeleton.h"
#include "engine/ui/SkeletonAnimationState.h"
#include "engine/ui/SkeletonGraphic.h"
#include "game/physics/Level.h"
#include "game/ui/Window.h"

namespace zorvane {

using namespace zv;

ZV_REGISTER(Prev) {
    t.Field("sp", &Prev::sp)
        .Method("SetActiveAnim", &Prev::SetActiveAnim)
        .Method("PlayTurnOnChildElementAnimation", &Prev::PlayTurnOnChildElementAnimation)
        .Method("PlayTurnOffChildElementAnimation", &Prev::PlayTurnOffChildElementAnimation)
        .Method("PlayDialbuttonsNextPage", &Prev::PlayDialbuttonsNextPage)
        .Method("TurnOffAllButtons", &Prev::TurnOffAllButtons);
}

namespace {
// The owned and not-owned marks of item slot k are letter k + "1" and letter k + "2".
constexpr std::array<char, 7> kMarkLetters = {'A', 'B', 'C', 'D', 'E', 'F', 'G'};
}  // namespace

void Prev::Awake() {
    s_instance = this;
}

void Prev::Start() {
    if (!sp) Log::Error("The item dial has no skeletal graphic");
    startElementIndex = 0;
}

void Prev::OnDestroy() {
    // A newer dial may already be the instance, and destroying an older one must not unregister
    // it.
    if (s_instance.Get() == this) s_instance = nullptr;
}

// An empty attachment name clears the slot. If the skeleton, the slot or the named attachment is
// missing, the result is false and the slot keeps what it showed.
bool Prev::SetAttachment(const std::string& slot, const std::string& attachment) {
    SkeletonGraphic* graphic = sp.Get();
    Skeleton* skeleton = graphic ? graphic->GetSkeleton() : nullptr;
    if (!skeleton) return false;
    Skeleton::Slot* s = skeleton->FindSlot(slot);
    if (!s) return false;
    if (attachment.empty()) {
        s->SetAttachment(nullptr);
        return true;
    }
    const SkeletonAttachment* a = skeleton->GetAttachment(slot, attachment);
    if (!a) return false;
    s->SetAttachment(a);
    return true;
}

std::string Prev::Attachment(const std::string& slotName) const {
    SkeletonGraphic* graphic = sp.Get();
    Skeleton* skeleton = graphic ? graphic->GetSkeleton() : nullptr;
    Skeleton::Slot* s = skeleton ? skeleton->FindSlot(slotName) : nullptr;
    return s && s->Attachment() ? s->Attachment()->name : std::string();
}

// The name is remembered even when there is no graphic to play it, so LastAnimation tells what was
// asked for, not what is running.
void Prev::Play(const char* animation) {
    _lastAnimation = animation;
    SkeletonGraphic* graphic = sp.Get();
    if (SkeletonAnimationState* state = graphic ? graphic->AnimationState() : nullptr)
        state->SetAnimation(0, animation, false);
}

// Slot 2 with `value` true puts "C1" into "Select_3", and with false "C2". The range check also
// keeps the letter lookup inside its array.
void Prev::SetUpSelection(int caseValue, bool value) {
    if (caseValue < 0 || caseValue > 6) return;
    const char letter = kMarkLetters[static_cast<size_t>(caseValue)];
    SetAttachment("Select_" + std::to_string(caseValue + 1), std::string(1, letter) + (value ? "1" : "2"));
}

// Entries past 19 are read as entry 19 and go to slot 6, so the list is not read beyond index 19.
// For a page from 14, slots 0 to 5 show entries 14 to 19 and slot 6 shows entry 19 again. Without
// a window, the marks are set to not owned.
void Prev::SetUpOpacity(int startValue) {
    const Window* window = Window::instance();
    for (int i = 0; i < 7; ++i) {
        const int a = startValue + i;
        const int entry = a <= 19 ? a : 19;
        const int slot = a <= 19 ? i : 6;
        const bool owned = window && entry >= 0 && window->BuyStatusList[static_cast<size_t>(entry)];
        SetUpSelection(slot, owned);
    }
}

// For example, "PROPS" shows "PROPS_1" when active and "PROPS_2" otherwise, so the slot and its
// attachments must share the name.
void Prev::SetActiveButton(const std::string& MainButtonName, bool active) {
    SetAttachment(MainButtonName, MainButtonName + (active ? "_1" : "_2"));
}

void Prev::TurnOnButton(const std::string& slotName, const std::string& attachmentName) {
    SetAttachment(slotName, attachmentName);
}

void Prev::TurnOffButton(const std::string& Name) {
    SetAttachment(Name, "");
}

// Clears the seven item marks; "Select_8", the next-page mark, is left alone.
void Prev::TurnOffAllButtons() {
    for (int i = 1; i <= 7; ++i) SetAttachment("Select_" + std::to_string(i), "");
}

void Prev::PlayTurnOnChildElementAnimation() {
    SetAttachment("Select_8", "NEXT_1");
    SetUpOpacity(startElementIndex);
    Play(kFadeIn);
}

void Prev::PlayTurnOffChildElementAnimation() {
    Play(kCancel);
    if (Level* level = Level::Instance()) level->canClick = true;
}

void Prev::PlayDialbuttonsNextPage() {
    SetUpOpacity(startElementIndex);
    Play(kNextPage);
}

void Prev::PlayDialbuttonsMainButtonOnly() {
    Play(kMainButtonsOnly);
}

void Prev::PlayDialbuttonsIdle() {
    Play(kIdle);
    TurnOffAllButtons();
}

// The marks stay for 0.65 seconds while the cancel animation plays, then go. PlayDialbuttonsIdle,
// in contrast, clears them at once.
Sequence Prev::PlayTurnOffAnim() {
    Play(kCancel);
    co_await WaitSeconds(0.65);
    TurnOffAllButtons();
}

void Prev::SetActiveAnim(bool value) {
    GetGameObject()->SetActive(value);
}

}  // namespace zorvane
