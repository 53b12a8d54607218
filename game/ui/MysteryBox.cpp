/*
 * Plays the box's wobble and notes when the player touches it. RunAnimation starts the Wobble
 * sequence, which starts tweens on the box's transform; StopAnimation has to end both, because
 * stopping the sequence leaves its tweens running. OnDestroy kills the tweens, whose callbacks
 * hold the bare transform.
 */
#include "game/ui/MysteryBox.h"

#include "engine/core/GameObject.h"
#include "engine/core/ObjectTree.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/tween/Tweens.h"

namespace zorvane {

using namespace zv;

ZV_REGISTER(MysteryBox) {
    t.Field("CanRunAnim", &MysteryBox::CanRunAnim)
        .Field("BoxHolder", &MysteryBox::BoxHolder)
        .Method("RunAnimation", &MysteryBox::RunAnimation);
}

void MysteryBox::Start() {
    CanRunAnim = true;
}

void MysteryBox::OnDestroy() {
    Tweens::Kill(GetTransform());
}

void MysteryBox::OnTriggerEnter(Collider* other) {
    if (_collected || !other || !other->GetGameObject()->CompareTag("Player")) return;
    // Set before the callback, so a trigger entered again is not reported twice.
    _collected = true;
    if (collectedInRun) collectedInRun();
    if (GameObject* holder = BoxHolder.Get()) holder->SetActive(false);
}

void MysteryBox::RunAnimation() {
    CanRunAnim = true;
    // Two loops on one transform would kill each other's tweens.
    if (_wobble.IsRunning()) StopSequence(_wobble);
    _wobble = StartSequence(Wobble());
}

void MysteryBox::StopAnimation() {
    CanRunAnim = false;
    if (_wobble.IsRunning()) StopSequence(_wobble);
    Tweens::Kill(GetTransform());
    GetTransform()->SetLocalScale({1, 1, 1});
}

Sequence MysteryBox::Wobble() {
    Transform* t = GetTransform();
    auto swell = [t](const Vector3& to) {
        Tweens::Scale(t, to, 1.0f).SetEase(Ease::BackOut).OnComplete([t] { t->SetLocalScale({1, 1, 1}); });
    };
    auto turn = [t](float z) { Tweens::LocalRotate(t, Vector3{0, 0, z}, 0.1f).SetEase(Ease::Linear); };
    while (CanRunAnim) {
        // A pass lasts 0.1 + 0.1 + 0.1 + 0.5 = 0.8 seconds and a frame, while a swell takes 1
        // second, so the last one is still running and must be cut here.
        Tweens::Kill(t);
        t->SetLocalScale({1, 1, 1});
        swell({1.1f, 1.1f, 1});
        co_await WaitSeconds(0.1);
        turn(15);
        co_await WaitSeconds(0.1);
        swell({1, 1, 1});
        turn(-15);
        co_await WaitSeconds(0.1);
        turn(0);
        co_await WaitSeconds(0.5);
        co_await NextFrame();
    }
}

}  // namespace zorvane
