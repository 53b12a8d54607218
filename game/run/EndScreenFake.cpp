/*
 * Shows the result of a match between the player's doll and its opponent, with the names and
 * scores taken from GameData and Game. OnEnable plays the entrance and calls EndGame, which reads
 * the scores at that moment, so they must be final before the object is activated. Start hooks the
 * home button and OnDestroy undoes that hook and the entrance tween.
 */
#include "game/run/EndScreenFake.h"

#include "engine/core/FloatText.h"
#include "engine/core/GameObject.h"
#include "engine/core/ObjectTree.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/data/GameData.h"
#include "game/run/Game.h"
#include "game/ui/Loading.h"

namespace zorvane {

using namespace zv;

namespace {
void Show(const Ref<Text>& label, const std::string& text) {
    if (Text* t = label.Get()) t->SetText(text);
}
void Show(const Ref<Text>& label, float value) {
    // Scores are floats and are written with up to seven significant digits, so 1234.5 keeps its
    // fraction.
    Show(label, FormatFloatG7(value));
}
}  // namespace

ZV_REGISTER(EndScreenFake) {
    t.Field("animatorEndScreenFake", &EndScreenFake::animatorEndScreenFake)
        .Field("winlabelP1", &EndScreenFake::winlabelP1)
        .Field("winlabelP2", &EndScreenFake::winlabelP2)
        .Field("_homeButton", &EndScreenFake::_homeButton)
        .Method("EndGame", &EndScreenFake::EndGame);
}

void EndScreenFake::OnEnable() {
    if (Transform* t = animatorEndScreenFake.Get()) {
        // Starts at 0.6 of the size and grows to full in 0.4 seconds, on unscaled time so that a
        // slowed or stopped game does not hold it up.
        t->SetLocalScale({0.6f, 0.6f, 1});
        Tweens::Scale(t, Vector3{1, 1, 1}, 0.4f).SetEase(Ease::BackOut).SetUpdate(UpdateType::Unscaled);
    }
    EndGame();
}

void EndScreenFake::Start() {
    // The returned handle is kept so that OnDestroy removes this handler alone.
    if (Button* home = _homeButton.Get()) _homeHook = home->onClick.Add([] { Loading::Load("Menu"); });
}

void EndScreenFake::OnDestroy() {
    // Stops an entrance still running, so it does not go on driving a transform that is being
    // destroyed.
    if (Transform* t = animatorEndScreenFake.Get()) Tweens::Kill(t);
    if (Button* home = _homeButton.Get()) home->onClick.Remove(_homeHook);
}

void EndScreenFake::EndGame() {
    const Game* game = Game::Instanse();
    const std::string player = GameData::nameDoll();
    Show(nameP1, player.empty() ? "No Name" : player);
    Show(nameP2, GameData::nameDollFake);
    // Without a Game both totals read 0, the lines by kind keep their old text, and the opponent
    // gets the mark, as 0 is not above 0.
    const float p1 = game ? game->GetTotalScoreDoll() : 0.0f;
    const float p2 = game ? game->GetTotalScoreDollFake() : 0.0f;
    Show(totalScoreP1, p1);
    Show(totalScoreP2, p2);
    if (game) {
        Show(damageScoreP1, game->GetDamageScoreDoll());
        Show(airTimeScoreP1, game->GetAirTimeScoreDoll());
        Show(flipScoreP1, game->GetFlipScoreDoll());
        Show(boneBreakingP1, game->GetBoneBreakingDoll());
        Show(vehicleBreakingP1, game->GetVehicleBreakingDoll());
        Show(damageScoreP2, game->GetDamageScoreDollFake());
        Show(airTimeScoreP2, game->GetAirTimeScoreDollFake());
        Show(flipScoreP2, game->GetFlipScoreDollFake());
        Show(boneBreakingP2, game->GetBoneBreakingDollFake());
        Show(vehicleBreakingP2, game->GetVehicleBreakingDollFake());
    }
    // Only a higher total wins; a tie goes to the opponent.
    const bool playerWins = p1 > p2;
    // The marks are set to opposite states, so exactly one side is shown as the winner: 150
    // against 150 marks the second.
    if (GameObject* mark = winlabelP1.Get()) mark->SetActive(playerWins);
    if (GameObject* mark = winlabelP2.Get()) mark->SetActive(!playerWins);
}

}  // namespace zorvane
