/*
 * Builds the replay scene from nothing: particles, camera, controls, then the object that plays
 * the run back. The widgets come first, kept in local pointers, because the ReplayScene component
 * added near the end is handed nearly all of them. ReplayManager and ReplayScene sit on the same
 * root object, and the controller gets the player as a field. The score text is shared: both the
 * score element and the controller write to or hold the same label. All but the particle effects
 * is made between BeginBuild and EndBuild.
 */
#include "game/scenes/ReplayScene.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/Utf8.h"
#include "game/data/App.h"
#include "game/data/Sl.h"
#include "game/physics/CameraFollow.h"
#include "game/physics/ParticlesManager.h"
#include "game/replay/ReplayManager.h"
#include "game/run/ScoreReplayElement.h"
#include "game/ui/CustomCanvasScalerMatch.h"
#include "game/ui/MenuWidgets.h"
#include "game/ui/MyButton.h"
#include "game/ui/ReplayScene.h"

namespace zorvane {

using namespace zv;

namespace {

using W = MenuWidgets;
using C = MenuColors;

constexpr float kCameraSize = 6.5f;
// The camera is orthographic, so this distance does not change how large things look; kCameraSize
// alone sets that.
constexpr float kCameraZ = -10.0f;

// The slider component sits on the track, with two stretched areas below it: one holds the fill,
// the other the handle. Keep that nesting, since the slider moves both parts relative to their
// parent areas.
Slider* MakeTimeSlider(Transform* canvas) {
    Image* track = W::Panel(canvas, "TimeSlider", {0, 0}, {1200, 26}, C::Ink.WithAlpha(0.75f), 13);
    W::Anchor(track->GetRectTransform(), {0.5f, 1}, {0, -44});
    RectTransform* area = UiFactory::CreateRect("Fill Area", track->GetTransform(), {0, 0}, {1200, 26});
    // Stretching ties the area to the track, so a new track size needs no second change for the
    // fill.
    area->Stretch();
    // The width starts at 0, an empty bar, and the slider sizes it through fillRect.
    Image* fill = W::Panel(area->GetTransform(), "Fill", {0, 0}, {0, 26}, C::Orange, 13);
    fill->raycastTarget = false;
    RectTransform* handleArea = UiFactory::CreateRect("Handle Slide Area", track->GetTransform(), {0, 0}, {1200, 26});
    handleArea->Stretch();
    Image* handle = UiFactory::CreateImage("Handle", handleArea->GetTransform(), C::White, {0, 0}, {44, 44},
                                           MenuArt::Disc(44));
    handle->raycastTarget = false;
    auto* slider = track->GetGameObject()->AddComponent<Slider>();
    slider->fillRect = fill->GetRectTransform();
    slider->handleRect = handle->GetRectTransform();
    // It shows the time; scrubbing is the rewind and fast-forward buttons' job.
    slider->SetInteractable(false);
    return slider;
}

}  // namespace

void BuildReplayScene() {
    App::Init();
    Engine& engine = Engine::Current();
    // A missing template costs only the effects: the warning is logged and the scene is still
    // built.
    if (!Resources::Instantiate(ParticlesManager::kTemplate))
        Log::Warning("The replay scene has no particle effects");
    engine.BeginBuild();

    GameObject* cameraObject = GameObject::Create("Main Camera");
    cameraObject->SetTag("MainCamera");
    cameraObject->GetTransform()->SetPosition({0, 0, kCameraZ});
    auto* camera = cameraObject->AddComponent<Camera>();
    camera->orthographic = true;
    camera->orthographicSize = kCameraSize;
    auto* cameraFollow = cameraObject->AddComponent<CameraFollow>();
    cameraFollow->SetIsFollowTarget(true);

    // The controls.
    Canvas* canvas = UiFactory::CreateCanvas("ReplayCanvas", 0);
    canvas->GetGameObject()->AddComponent<CustomCanvasScalerMatch>();
    Transform* c = canvas->GetTransform();
    Slider* slider = MakeTimeSlider(c);

    // The word comes from the translation table and may hold letters outside ASCII, so it is
    // raised with the UTF-8 helper and not byte by byte.
    Button* exit = W::Button(c, "ExitButton", Utf8::ToUpper(Sl::GetValue("Exit")), {0, 0}, {260, 110}, C::Red, 40,
                             MenuIcon::Close);
    W::Anchor(exit->GetComponent<RectTransform>(), {1, 1}, {-40, -100});
    // Right-aligned at the right edge, so a longer score grows to the left and not off the screen.
    Text* score = W::Label(c, "ScoreText", Sl::GetValue("SCORE") + ": 0", 52, {0, 0}, {560, 80}, C::White, true,
                           TextAnchor::MiddleRight);
    W::Anchor(score->GetRectTransform(), {1, 1}, {-40, -230});
    Button* save = W::Button(c, "SaveButton", Utf8::ToUpper(Sl::GetValue("Save")), {0, 0}, {280, 110}, C::Teal, 40,
                             MenuIcon::Backup);
    W::Anchor(save->GetComponent<RectTransform>(), {0, 1}, {40, -100});
    // A child of the canvas and not of the controls panel, so it stays in reach while the panel is
    // hidden.
    Button* showHide = W::RoundButton(c, "ShowHideButton", MenuIcon::ChevronDown, {0, 0}, 110, C::Ink);
    W::Anchor(showHide->GetComponent<RectTransform>(), {0, 0}, {40, 40});

    Image* panel = W::Panel(c, "Controls", {0, 0}, {980, 230}, C::Ink.WithAlpha(0.85f), 40);
    W::Anchor(panel->GetRectTransform(), {0.5f, 0}, {0, 30});
    Transform* p = panel->GetTransform();
    // The five buttons mirror each other around play, at 0, 200 and 390 to either side. At y = -22
    // the largest, 150 across, reaches up to 53, and the speed text above starts at 84 - 22 = 62,
    // so they do not touch.
    Button* speedDown = W::RoundButton(p, "SpeedDownButton", MenuIcon::Minus, {-390, -22}, 100, C::Blue);
    Button* backwards = W::Clickable(W::RoundButton(p, "BackwardsButton", MenuIcon::Rewind, {-200, -22}, 120, C::Panel));
    Button* play = W::RoundButton(p, "PlayButton", MenuIcon::Play, {0, -22}, 150, C::Orange);
    // This relies on RoundButton naming its picture child "Icon"; the result of Find is used at
    // once, so a new name there must be followed here.
    GameObject* playImage = play->GetTransform()->Find("Icon")->GetGameObject();
    // The pause picture lies over the play picture in the same button. It starts hidden, and the
    // two are meant to take turns, which is why the controller gets both objects.
    GameObject* pauseImage = W::IconImage(play->GetTransform(), "PauseIcon", MenuIcon::Pause, {0, 0}, 70)->GetGameObject();
    pauseImage->SetActive(false);
    Button* forwards = W::Clickable(W::RoundButton(p, "ForwardsButton", MenuIcon::FastForward, {200, -22}, 120, C::Panel));
    Button* speedUp = W::RoundButton(p, "SpeedUpButton", MenuIcon::Plus, {390, -22}, 100, C::Blue);
    // The number is appended straight to the translated text, so any space or colon between them
    // has to come from the translation.
    Text* speed = W::Label(p, "SpeedText", Sl::GetValue("ReplaySpeed") + "1", 30, {0, 84}, {420, 44}, C::Paper);

    // The root of the rebuilt run: the player and the controller, and the score the replay
    // writes, under the name it has below the game scene's root.
    GameObject* root = GameObject::Create("Replay");
    auto* player = root->AddComponent<ReplayManager>();
    player->_debug = Log::DebugLines();  // the playback overlay of a --debug run
    // What a custom level is moved with, as below the game scene's root.
    GameObject* floor = GameObject::Create("Floor", root->GetTransform());
    GameObject* scoreObject = GameObject::Create(ScoreReplayElement::kObjectName, root->GetTransform());
    scoreObject->AddComponent<ScoreReplayElement>()->_scoreReplayText = score;
    // The controller is added last, when the player, floor and score objects already stand under
    // the root. Its fields are all filled before EndBuild.
    auto* scene = root->AddComponent<ReplayScene>();
    scene->_replayManager = player;
    scene->_cameraFollow = cameraFollow;
    scene->_scoreText = score;
    scene->_floor = floor->GetTransform();
    // This is the panel's own transform, so moving or hiding it takes the five buttons and the
    // speed text along.
    scene->_controls = p;
    scene->_showHideButton = showHide;
    scene->_exitButton = exit;
    scene->_playButton = play;
    scene->_speedDownButton = speedDown;
    scene->_speedUpButton = speedUp;
    scene->_saveButton = save;
    // These two are stored as MyButton, unlike the plain Button fields above, so the component
    // must be present on both objects.
    scene->_backwardsButton = backwards->GetComponent<MyButton>();
    scene->_forwardsButton = forwards->GetComponent<MyButton>();
    scene->_playImage = playImage;
    scene->_pauseImage = pauseImage;
    scene->_slider = slider;
    scene->_timescaleText = speed;
    engine.EndBuild();
}

}  // namespace zorvane
