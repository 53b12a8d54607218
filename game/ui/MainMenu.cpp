/*
 * Runs the menu scene behind the buttons. Awake registers the instance, seeds the random
 * generator, picks one prop set and mutes the demo; Start then raises the time scale, sets the
 * demo going, shows the main screen and starts the music. StartDemo uses the prop index that Awake
 * left in numSelect, so Awake has to run first. The time scale is global, which is why both load
 * methods ease it back before they hand over to Loading.
 */
#include "game/ui/MainMenu.h"

#include <chrono>

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/ObjectTree.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"
#include "engine/tween/Tweens.h"
#include "game/data/App.h"
#include "game/data/CustomLevel.h"
#include "game/data/UserData.h"
#include "game/physics/CameraFollow.h"
#include "game/physics/Doll.h"
#include "game/physics/DollPose.h"
#include "game/physics/TimeScaleDependedAudio.h"
#include "game/physics/Vehicle.h"
#include "game/ui/LevelColors.h"
#include "game/ui/Loading.h"
#include "game/ui/MainScreen.h"
#include "game/ui/MenuScreensManager.h"
#include "game/ui/MusicManager.h"

namespace zorvane {

using namespace zv;

ZV_REGISTER(MainMenu) {
    t.Field("_level", &MainMenu::_level)
        .Field("_cameraFollow", &MainMenu::_cameraFollow)
        .Field("_doll", &MainMenu::_doll)
        .Field("_vehicle", &MainMenu::_vehicle)
        .Field("_props", &MainMenu::_props);
}

namespace {

// The time scale, read and written through the demo doll when there is one.
Tween TimeScaleTween(Object* target, float to, float duration) {
    // Reads and writes the global time scale directly; the target is only handed on to the tween.
    return Tweens::ToFloat(
        target, "TimeScale", [] { return Time::TimeScale(); }, [](float v) { Time::SetTimeScale(v); }, to,
        duration);
}

}  // namespace

void MainMenu::ResetForTests() {
    s_instance = nullptr;
    s_firstTime = true;
    KMNotificate::ResetForTests();
}

void MainMenu::Awake() {
    s_instance = this;
    App::Init();
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    // The seed is the clock's millisecond part, 0 to 999, and must be set before the prop draw
    // below and the power draw in StartDemo.
    Random::InitState(
        static_cast<int32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(now).count() % 1000));
    if (!_props.empty()) {
        // With three sets the draw has to give 0, 1 or 2, because the result indexes _props here
        // and again in StartDemo.
        const int a = Random::Range(0, static_cast<int32_t>(_props.size()));
        for (size_t i = 0; i < _props.size(); ++i) {
            if (GameObject* set = _props[i].Get()) set->SetActive(static_cast<int>(i) == a);
        }
        numSelect = a;
    }
    // The demo plays silently.
    for (TimeScaleDependedAudio* sound : Engine::Current().FindObjectsOfType<TimeScaleDependedAudio>(true)) {
        if (AudioSource* source = sound->AudioSource()) source->mute = true;
    }
    // So does the rider's scream, a plain source of its own (it would squeal at ten times pitch).
    for (zv::Component* rider :
         {static_cast<zv::Component*>(_doll.Get()), static_cast<zv::Component*>(_vehicle.Get())}) {
        if (!rider) continue;
        for (AudioSource* source : rider->GetComponentsInChildren<AudioSource>(true)) source->mute = true;
    }
}

void MainMenu::OnDestroy() {
    // A newer menu may already have registered itself, and its entry must survive the end of this
    // one.
    if (s_instance.Get() == this) s_instance = nullptr;
}

void MainMenu::Start() {
    TimeScaleTween(this, kDemoTimeScale, 0.0f).SetUpdate(UpdateType::Unscaled);
    StartDemo();
    if (MenuScreensManager* stack = MenuScreensManager::Instanse()) stack->Show<MainScreen>();

    MusicManager::Init();
    MusicManager::SetIsTimeScaleDepended(false);
    MusicManager::SetMusicVolume(1.0f);
    if (App::UserData().Sound().Value())
        MusicManager::PlayMenuMusic();
    else
        MusicManager::StopMusic(true);
    if (s_firstTime) {
        MusicManager::SetMusicVolume(1.0f);
        StartSequence(NotificationsRoutine());
    }
    // Cleared whatever the request brings, so a later menu in the same process does not ask for
    // notifications again.
    s_firstTime = false;
    LevelColors::Apply(_cameraFollow ? _cameraFollow->Camera() : nullptr, _level.Get());
}

void MainMenu::StartDemo() {
    zorvane::Doll* doll = _doll.Get();
    zorvane::Vehicle* vehicle = _vehicle.Get();
    if (doll) {
        doll->IsUseBehaviour = false;
        // The check for an empty list matters: front() on an empty vector is undefined.
        if (vehicle && !vehicle->Poses().empty()) doll->SetPose(*vehicle->Poses().front());
        doll->isSlow = false;
        doll->StartSimulate(0.0f);
        doll->GetTransform()->SetPosition(kDemoDollPosition);
        doll->SetDollVehicle();
    }
    if (vehicle) vehicle->StartSimulate(Random::Range(kDemoPowerMin, kDemoPowerMax), false);
    if (!_props.empty()) {
        // numSelect still holds Awake's draw, so the bodies released here belong to the set left
        // visible.
        if (GameObject* set = _props[static_cast<size_t>(numSelect)].Get()) {
            for (Rigidbody* body : set->GetComponentsInChildren<Rigidbody>(true)) body->isKinematic = false;
        }
    }
}

void MainMenu::DollOnPartHit(DollPart*, int) {
    // The first hit takes the scale from 10 to 1, below this threshold, so further hits during the
    // slow motion return here and do not restart it.
    if (Time::TimeScale() < kDemoTimeScale) return;
    Time::SetTimeScale(1.0f);
    // Runs on unscaled time; otherwise the tween would slow itself down as the scale nears 0.01.
    TimeScaleTween(this, 0.01f, 1.0f).SetEase(Ease::ExpoOut).SetUpdate(UpdateType::Unscaled);
    if (CameraFollow* follow = _cameraFollow.Get())
        Tweens::ShakePosition(follow->GetTransform(), 0.25f, Vector3{1, 1, 0})
            .SetUpdate(UpdateType::Unscaled);
}

void MainMenu::EaseTimeScaleBack() {
    // Lasts as long as the fade, so the speed change is hidden under the overlay.
    TimeScaleTween(this, 1.0f, Loading::FadeTime()).SetEase(Ease::ExpoOut).SetUpdate(UpdateType::Unscaled);
    MusicManager::SetMusicVolume(0.25f);
}

void MainMenu::LoadLevel(const std::string& levelName) {
    EaseTimeScaleBack();
    App::SetCurrentLevelName(levelName);
    // Drops the custom level a previous LoadCustomLevel may have stored, so that a normal run does
    // not inherit it.
    App::SetCustomLevel(nullptr);
    Loading::Load("Game");
}

void MainMenu::LoadCustomLevel(std::shared_ptr<CustomLevel> level) {
    EaseTimeScaleBack();
    App::SetCurrentLevelName("Custom");
    App::SetCustomLevel(std::move(level));
    Loading::Load("Game");
}

}  // namespace zorvane
