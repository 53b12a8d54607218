/*
 * Turns each scoring event into updates of several totals. AddScore first changes the per-kind
 * total and the overall one, redraws the label and lifts the best score when it is passed. It then
 * hands the same amount to the goal's progress, if the goal is of a scoring type, and in normal
 * mode to GameData's score point. Unset labels are skipped, so scoring works without them.
 */
#include "game/run/ScorePanel.h"

#include <algorithm>
#include <limits>

#include "engine/core/FloatText.h"
#include "engine/core/ObjectTree.h"
#include "engine/ui/Text.h"
#include "game/data/App.h"
#include "game/data/GameData.h"
#include "game/data/Goal.h"
#include "game/data/Sl.h"
#include "game/data/UserData.h"
#include "game/physics/Vehicle.h"
#include "game/run/Game.h"

namespace zorvane {

using namespace zv;

ZV_REGISTER(ScorePanel) {
    t.Field("_mainScore", &ScorePanel::_mainScore)
        .Field("_bestScore", &ScorePanel::_bestScore)
        .Property("IsDisabled", &ScorePanel::IsDisabled, &ScorePanel::SetIsDisabled);
}

namespace {
// Sums held in 32 bits: a hostile or runaway amount saturates instead of wrapping.
int AddClamped(int total, int amount) {
    // Added in 64 bits, where two ints can't overflow, then cut to range: 2147483647 + 1 stays
    // 2147483647, and 30 - 50 gives 0.
    const long long sum = static_cast<long long>(total) + amount;
    return static_cast<int>(std::clamp<long long>(sum, 0, std::numeric_limits<int>::max()));
}
}  // namespace

ScorePanel::ScorePanel() : _scoreText(Sl::GetValue("Score")) {
    // Enters each kind at 0, so readers of Scores() also find kinds that never scored.
    for (int i = 0; i < kScoreTypeCount; ++i) _scores[static_cast<ScoreType>(i)] = 0;
}

void ScorePanel::AddScore(int amount, ScoreType type, const std::string& desc, bool withElement) {
    (void)desc;
    (void)withElement;
    // A disabled panel drops the points altogether: goal progress and score point get nothing
    // either.
    if (_isDisabled) return;
    int& ofType = _scores[type];
    ofType = AddClamped(ofType, amount);
    _score = AddClamped(_score, amount);
    ShowScore();
    if (_score > _best) SetBestScore(_score);

    if (const Game* game = Game::Instanse()) {
        if (const Goal* goal = game->Goal()) {
            // A vehicle that is switched off counts as none.
            const bool noVehicle = !game->Vehicle() || !game->Vehicle()->IsActiveAndEnabled();
            if (goal->Type() == GoalType::Score ||
                (goal->Type() == GoalType::ScoreWithoutVehicle && noVehicle)) {
                App::UserData().GoalValue().Add(static_cast<float>(amount));
            }
        }
    }
    if (GameData::mode == GameMode::Normal)
        GameData::scorePoint(GameData::scorePoint() + static_cast<float>(amount));
}

void ScorePanel::SetLabels(Text* mainScore, Text* bestScore) {
    _mainScore = mainScore;
    _bestScore = bestScore;
}

void ScorePanel::SetBestScore(int bestScore) {
    _best = bestScore;
    if (Text* label = _bestScore.Get()) label->SetText(Sl::GetValue("Best") + ": " + FormatInt(_best));
}

void ScorePanel::ClearScore() {
    _score = 0;
    if (Text* label = _mainScore.Get()) label->SetText(Sl::GetValue("Score") + ": " + FormatInt(_score));
}

void ScorePanel::ShowScore() {
    if (Text* label = _mainScore.Get()) label->SetText(_scoreText + ": " + FormatInt(_score));
}

}  // namespace zorvane
