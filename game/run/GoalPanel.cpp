/*
 * Fills a panel with a goal's text and reward, then slides it in from above, holds it and slides
 * it out again on one tween chain. The chain runs on unscaled time, and its callbacks hold refs,
 * because the panel may go while it runs. ShowAndHide() replaces a chain still running, and
 * OnDestroy() stops what is left.
 */
#include "game/run/GoalPanel.h"

#include "engine/core/GameObject.h"
#include "engine/core/ObjectTree.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Text.h"
#include "game/data/Goal.h"

namespace zorvane {

ZV_REGISTER(GoalPanel) {
    t.Field("_text", &GoalPanel::_text).Field("_rewardText", &GoalPanel::_rewardText);
}

void GoalPanel::ShowAndHide(float delay, float time, const Goal* goal) {
    if (!goal) return;
    zv::GameObject* panel = GetGameObject();
    zv::Transform* t = GetTransform();
    panel->SetActive(false);

    std::string text = goal->Description();
    // A goal that isn't met in one dismount gets a second line with the amount.
    if (!goal->InOneDismount()) {
        text += '\n';
        text += goal->GetAmountDescription();
    }
    if (_text) _text->SetText(text);
    if (_rewardText) _rewardText->SetText(std::to_string(goal->Reward()));

    const zv::Vector3 shown = t->Position();
    const zv::Vector3 above = shown + zv::Vector3{0, 200, 0};
    _chain.Kill();
    zv::Ref<zv::GameObject> self(panel);
    zv::Ref<zv::Transform> transform(t);
    // With a time of 2 the panel is gone 3 seconds after the delay: 0.5 in, 2 held, 0.5 out.
    _chain = zv::Tweens::Chain()
                 .AppendInterval(delay)
                 .AppendCallback([self, transform, above] {
                     if (!self || !transform) return;
                     transform->SetPosition(above);
                     self->SetActive(true);
                 })
                 .Append(zv::Tweens::Move(t, shown, 0.5f).SetEase(zv::Ease::BackOut))
                 .AppendInterval(time)
                 .Append(zv::Tweens::Move(t, above, 0.5f).SetEase(zv::Ease::BackIn))
                 .SetUpdate(zv::UpdateType::Unscaled)
                 .SetTarget(this)
                 .OnComplete([self] {
                     if (self) self->SetActive(false);
                 });
}

void GoalPanel::OnDestroy() {
    _chain.Kill();
    zv::Tweens::Kill(GetTransform());
    zv::Tweens::Kill(this);
}

}  // namespace zorvane
