/*
 * Registers a curve that samples the score panel while recording, and prints `_score` into the
 * label each frame; the curve names its target by object path, type and field, so those names must
 * stay in step.
 */
#include "game/run/ScoreReplayElement.h"

#include <cmath>

#include "engine/core/FloatText.h"
#include "engine/core/ObjectTree.h"
#include "engine/ui/Text.h"
#include "game/data/Sl.h"
#include "game/replay/ReplayBindings.h"
#include "game/replay/ReplayManager.h"
#include "game/run/Game.h"
#include "game/run/ScorePanel.h"

namespace zorvane {

using namespace zv;

ZV_REGISTER(ScoreReplayElement) {
    t.Field("_score", &ScoreReplayElement::_score)
        .Field("_scorePanel", &ScoreReplayElement::_scorePanel)
        .Field("_scoreReplayText", &ScoreReplayElement::_scoreReplayText);
}

ScoreReplayElement::ScoreReplayElement() : _scoreText(Sl::GetValue("SCORE")) {}

void ScoreReplayElement::PrepareToRecord() {
    BaseReplayElement::PrepareToRecord();
    ClearCurves();
    if (!_scorePanel) {
        if (Game* game = Game::Instanse()) _scorePanel = game->ScorePanel();
    }
    // The curve holds a Ref, not a raw pointer, so sampling after the panel is gone gives 0.
    const Ref<ScorePanel> panel = _scorePanel;
    AddCurve(ReplayCurve(ReplayManager::GetGameObjectPath(GetTransform()),
                         ReplayBindings::GameType("ScoreReplayElement"), "_score",
                         [panel] { return panel ? static_cast<float>(panel->Score()) : 0.0f; }));
}

void ScoreReplayElement::Update() {
    Text* label = _scoreReplayText.Get();
    if (!label) return;
    // Converting NaN or an infinity to an integer is undefined, so those show as 0; 12.9 shows as
    // 12.
    const float score = std::isfinite(_score) ? std::trunc(_score) : 0.0f;
    label->SetText(_scoreText + ": " + FormatInt(static_cast<long long>(score)));
}

}  // namespace zorvane
