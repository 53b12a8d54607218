#pragma once
// The run's scoreboard on the game scene's HUD: the total, the total per kind and the
// level's best score. Everything that scores calls AddScore; the panel also passes the
// amounts on to the goal progress and the score achievement.
#include <map>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/physics/ScoreType.h"

namespace zv {
class Text;
}

namespace zorvane {

class ScorePanel : public zv::Component {
    ZV_COMPONENT(ScorePanel, zv::Component)
  public:
    ScorePanel();

    // Adds points of a kind; totals never fall below 0. `desc` and `withElement` are taken
    // and not used (the air and flip bonuses pass their description).
    void AddScore(int amount, ScoreType type, const std::string& desc, bool withElement);
    // The best label reads "Best: <n>".
    void SetBestScore(int bestScore);
    // The total back to 0; the per-kind totals and the best score stay.
    void ClearScore();

    int Score() const { return _score; }
    int BestScore() const { return _best; }
    const std::map<ScoreType, int>& Scores() const { return _scores; }
    bool IsDisabled() const { return _isDisabled; }
    void SetIsDisabled(bool disabled) { _isDisabled = disabled; }

    zv::Text* MainScoreLabel() const { return _mainScore.Get(); }
    // The labels of the total and of the best score (the scene sets them).
    void SetLabels(zv::Text* mainScore, zv::Text* bestScore);
    zv::Text* BestScoreLabel() const { return _bestScore.Get(); }

  private:
    void ShowScore();

    int _score = 0;
    int _best = 0;
    std::map<ScoreType, int> _scores;
    bool _isDisabled = false;
    std::string _scoreText;
    zv::Ref<zv::Text> _mainScore;
    zv::Ref<zv::Text> _bestScore;
};

}  // namespace zorvane
