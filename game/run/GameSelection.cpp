// The choices before the push: the doll's pose, a prop on each slot, the vehicle and the
// character (picked, or bought, in the selection window), and manual driving.
#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "game/data/App.h"
#include "game/data/GameData.h"
#include "game/data/Sl.h"
#include "game/data/UserData.h"
#include "game/physics/CameraFollow.h"
#include "game/physics/Doll.h"
#include "game/physics/DollPose.h"
#include "game/physics/Level.h"
#include "game/physics/PropPlaceholder.h"
#include "game/physics/Vehicle.h"
#include "game/run/Game.h"
#include "game/ui/GuiShop.h"
#include "game/ui/MessageBox.h"
#include "game/ui/MyButton.h"
#include "game/ui/ScrollElement.h"
#include "game/ui/Window.h"

namespace zorvane {

using namespace zv;

// ------------------------------------------------------------------ poses

void Game::ApplyPose(int index) {
    // An index may come from anywhere: a missing doll, an empty set, an index out of range or a
    // null entry leaves the doll as it is. The index is not stored here; PrevPose() and NextPose()
    // keep _poseIndex.
    zorvane::Doll* doll = _doll.Get();
    const PoseSet& poses = CurrentPoses();
    if (!doll || poses.empty() || index < 0 || static_cast<size_t>(index) >= poses.size()) return;
    if (const DollPose* pose = poses[static_cast<size_t>(index)].get()) doll->SetPose(*pose);
}

void Game::PrevPose() {
    if (IsPushed()) return;
    // With four poses last is 3, so stepping back from 0 gives -1 and wraps to 3. With an empty
    // set last is -1 and the index settles at 0, which ApplyPose() then refuses.
    const int last = static_cast<int>(CurrentPoses().size()) - 1;
    _poseIndex -= 1;
    // Below the first: the last (and an index carried from a longer set: its last, too).
    if (_poseIndex < 0 || _poseIndex > last) _poseIndex = std::max(last, 0);
    ApplyPose(_poseIndex);
}

void Game::NextPose() {
    if (IsPushed()) return;
    const int last = static_cast<int>(CurrentPoses().size()) - 1;
    _poseIndex += 1;
    // With four poses 3 becomes 4 and wraps to 0. Other methods lean on this step: setting
    // _poseIndex to -1 first makes NextPose() show pose 0, and taking 1 off first makes it apply
    // the current index again.
    if (_poseIndex > last || _poseIndex < 0) _poseIndex = 0;
    ApplyPose(_poseIndex);
}

void Game::NextPoseInit() {
    if (IsPushed()) return;
    ApplyPose(0);
}

Sequence Game::SetPoseInit() {
    co_await WaitSeconds(0.2);
    NextPoseInit();
}

// ------------------------------------------------------------------ the selection window

void Game::OnPropPlaceholderClick(PropPlaceholder* propPlaceholder) {
    zorvane::Window* window = _window.Get();
    if (!propPlaceholder || !window || window->IsVisible()) return;
    // The window reports only its type and the tile, so the slot is kept here for
    // SelectWindowElement() to read.
    _propPlaceholder = propPlaceholder;
    Vector2 at;
    if (const CameraFollow* follow = _cameraFollow.Get(); follow && follow->Camera()) {
        // The slot stands in the world, so its position goes through the camera to place the
        // window; without a camera the default Vector2 is used.
        const Vector3 screen =
            follow->Camera()->WorldToScreenPoint(propPlaceholder->GetTransform()->Position());
        at = {screen.x, screen.y};
    }
    window->Show(WindowType::Props, at);
}

void Game::OpenItemWindow(WindowType type, Button* from) {
    zorvane::Window* window = _window.Get();
    if (!window) return;
    const Vector3 p = from ? from->GetTransform()->Position() : Vector3{};
    window->Show(type, {p.x, p.y});
}

void Game::WindowOnElementClick(WindowType windowType, ScrollElement* scrollElement) {
    if (!scrollElement) return;
    // An unlocked tile is selected at once. A locked one leads to the purchase dialog only if the
    // coins cover the price: 100 coins pass for a price of 100, while 99 do nothing and the window
    // stays open.
    if (!scrollElement->IsLocked()) {
        SelectWindowElement(windowType, scrollElement);
        return;
    }
    if (App::UserData().Coins().Value() < scrollElement->Price()) return;
    BuyElement(windowType, scrollElement);
}

void Game::BuyElement(WindowType windowType, ScrollElement* element) {
    std::string text = Sl::GetValue("BuyDialog");
    if (const size_t at = text.find("{0}"); at != std::string::npos) text.replace(at, 3, element->GetName());
    // The answer comes after this method has returned, so the callback holds refs and gives up,
    // with nothing charged, if the game or the tile is gone by then.
    Ref<Game> self(this);
    Ref<ScrollElement> tile(element);
    MessageBox::Show(text, MessageBoxConfig().SetCancelButton(true).SetOkAction(
                               [self, tile, windowType](const std::string&) {
                                   Game* game = self.Get();
                                   ScrollElement* e = tile.Get();
                                   if (!game || !e) return;
                                   const int balance = App::UserData().Coins().Value();
                                   // The balance may have changed while the dialog showed.
                                   if (balance < e->Price()) return;
                                   // Payment, unlock and saving come before the selection: 200
                                   // coins and a price of 80 leave 120, and the item stays bought
                                   // even if SelectWindowElement() then can't build it.
                                   GuiShop::SetBalance(balance - e->Price());
                                   e->SetIsLocked(false);
                                   App::UserData().SetAndSaveItemBuyStatus(e->Name(), true);
                                   game->RefreshIndicators();
                                   game->SelectWindowElement(windowType, e);
                                   if (GuiShop* wallet = GuiShop::instance()) wallet->CheckValueData();
                               }));
}

void Game::SelectWindowElement(WindowType windowType, ScrollElement* scrollElement) {
    if (!scrollElement) return;
    const std::string& name = scrollElement->Name();
    switch (windowType) {
        case WindowType::Doll:
            // The doll already in play is not rebuilt, and when ReplaceDoll() fails the old one
            // stays with its name, so nothing is logged.
            if (name != _dollName && ReplaceDoll(name)) {
                StartSequence(SetPoseInit());
                LogChoice("Play_doll_", _dollName);
            }
            break;
        case WindowType::Vehicles:
            // An empty _vehicleName means no vehicle, so None picked in that state changes
            // nothing.
            if (name != _vehicleName && !(name == "None" && _vehicleName.empty())) {
                if (zorvane::Vehicle* vehicle = _vehicle.Get()) Object::Destroy(vehicle->GetGameObject());
                _vehicle = nullptr;
                _vehicleName = name;
                if (name == "None") {
                    _vehicleName.clear();
                    if (_isManualMode) ChangeManualMode();
                } else {
                    _vehicle = CreateVehicle(name);
                    if (!_vehicle) _vehicleName.clear();
                }
                if (Button* mode = _changeModeButton.Get())
                    mode->GetGameObject()->SetActive(_vehicle != nullptr);
                _poseIndex = -1;
                NextPose();
                LogChoice("Play_vehicle_", _vehicleName);
            }
            break;
        case WindowType::Props: {
            const PropPlaceholder* slot = _propPlaceholder.Get();
            // The slot comes from the last placeholder click. A break here, for a lost slot or an
            // index outside the list, still reaches the Hide() below.
            if (!slot || !_propNames) break;
            const int i = slot->Index();
            if (i < 0 || static_cast<size_t>(i) >= _propNames->size()) break;
            if (name != (*_propNames)[static_cast<size_t>(i)]) {
                // _props and _propNames share the slot index, so the old object goes and both
                // entries are replaced together.
                if (GameObject* old = _props[static_cast<size_t>(i)].Get()) Object::Destroy(old);
                (*_propNames)[static_cast<size_t>(i)] = name;
                _props[static_cast<size_t>(i)] = CreateProp(i, name);
            }
            break;
        }
    }
    if (zorvane::Window* window = _window.Get()) window->Hide();
}

bool Game::ReplaceDoll(const std::string& dollName) {
    zorvane::Doll* old = _doll.Get();
    // The new doll is built before the old one is touched, so a failed load returns false with the
    // old doll, its name and its hooks intact.
    zorvane::Doll* doll = CreateDoll(dollName);
    if (!doll) return false;
    if (old) {
        // Unhooked while the old doll still exists, since the handlers are removed through the
        // doll itself.
        UnsubscribeDoll(old);
        Object::Destroy(old->GetGameObject());
    }
    _dollName = dollName;
    _doll = doll;
    if (CameraFollow* camera = _cameraFollow.Get()) camera->SetTarget(doll->TransformToFollow());
    // Applies the current pose to the new doll: index 2 goes to 1 and NextPose() brings it back to
    // 2. This needs _doll set already, as ApplyPose() works on it.
    _poseIndex -= 1;
    NextPose();
    SubscribeDoll(doll);
    // The vehicle credits its breaks to its rider, in every mode (the old rider is gone).
    if (zorvane::Vehicle* vehicle = _vehicle.Get()) vehicle->SetDoll(doll);
    return true;
}

void Game::ChangeDoll(const std::string& dollName) {
    const std::vector<std::string>& names = App::DollNames();
    if (std::find(names.begin(), names.end(), dollName) == names.end()) return;
    if (!ReplaceDoll(dollName)) return;
    NextPoseInit();
    LogChoice("Play_doll_", _dollName);
}

// ------------------------------------------------------------------ manual driving

void Game::ChangeManualMode() {
    // The flag flips at once, while the images swap only when the button has shrunk to nothing.
    _isManualMode = !_isManualMode;
    const bool manual = _isManualMode;
    if (Button* mode = _changeModeButton.Get()) {
        // Blocked until the button has grown back, 0.25 + 0.5 = 0.75 seconds later, so a second
        // click can't start another swap in the middle of this one.
        mode->interactable = false;
        Transform* t = mode->GetTransform();
        Ref<Button> toggle(mode);
        Ref<GameObject> autoImage(_autoModeImage), manualImage(_manualModeImage);
        Tweens::Kill(t);
        Tweens::Scale(t, 0.0f, 0.25f)
            .SetUpdate(UpdateType::Unscaled)
            .OnComplete([toggle, autoImage, manualImage, manual] {
                if (GameObject* a = autoImage.Get()) a->SetActive(manual);
                if (GameObject* m = manualImage.Get()) m->SetActive(!manual);
                if (!toggle) return;
                Tweens::Scale(toggle->GetTransform(), 1.0f, 0.5f)
                    .SetEase(Ease::BackOut)
                    .SetUpdate(UpdateType::Unscaled)
                    .OnComplete([toggle] {
                        if (toggle) toggle->interactable = true;
                    });
            });
    } else {
        if (GameObject* a = _autoModeImage.Get()) a->SetActive(manual);
        if (GameObject* m = _manualModeImage.Get()) m->SetActive(!manual);
    }
    if (manual) {
        HideTip();
        if (MyButton* play = _playButton.Get()) App::TweenToRight(play->GetTransform());
        for (MyButton* pedal : {_accelerateButton.Get(), _stopButton.Get()}) {
            if (pedal) App::TweenFromBottom(pedal->GetTransform(), true);
        }
    } else {
        ShowTip();
        if (MyButton* play = _playButton.Get()) App::TweenFromRight(play->GetTransform(), true);
        for (MyButton* pedal : {_accelerateButton.Get(), _stopButton.Get()}) {
            if (pedal && pedal->GetGameObject()->ActiveSelf()) App::TweenToBottom(pedal->GetTransform());
        }
    }
}

// ------------------------------------------------------------------ try-a-hero

void Game::TurnOffTryHeroesPopUpButton() {
    if (Button* hero = _heroesPopUpButton.Get()) hero->GetGameObject()->SetActive(false);
    if (features.turnOffTryHeroPopUp) features.turnOffTryHeroPopUp();
}

void Game::TurnOnTryHeroPopUpButton() {
    if (Button* hero = _heroesPopUpButton.Get()) hero->GetGameObject()->SetActive(true);
}

}  // namespace zorvane
