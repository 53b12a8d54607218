#pragma once
// Records the run's score, and shows the score played back: in the game scene it reads the
// run's score panel; in the replay scene playback writes `_score` and the element writes it
// into its label every frame. It sits on an object of the same name below the root in both.
#include <string>

#include "engine/core/Ref.h"
#include "game/replay/BaseReplayElement.h"

namespace zv {
class Text;
}

namespace zorvane {

class ScorePanel;

class ScoreReplayElement : public BaseReplayElement {
    ZV_COMPONENT(ScoreReplayElement, BaseReplayElement)
  public:
    static constexpr const char* kObjectName = "Score";

    ScoreReplayElement();

    float _score = 0;
    // The run's panel (the game scene's, when none is set).
    zv::Ref<ScorePanel> _scorePanel;
    zv::Ref<zv::Text> _scoreReplayText;

    void PrepareToRecord() override;
    void Update() override;

  private:
    std::string _scoreText;
};

}  // namespace zorvane
