/*
 * Keeps one connectivity checker alive across scenes and drives the no-connection panel from its
 * result. Awake settles which object is the instance, and EnsureConnected goes through that
 * instance to test the network and show the panel. Each pause or resume tests again and shows or
 * hides the panel to match.
 */
#include "game/services/CheckNetwork.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/ObjectTree.h"
#include "engine/net/Reachability.h"

namespace zorvane {

using namespace zv;

Ref<CheckNetwork> CheckNetwork::instance;

ZV_REGISTER(CheckNetwork) {
    t.Field("internetPanel", &CheckNetwork::internetPanel)
        .Method("ActiveInternet", &CheckNetwork::ActiveInternet)
        .Method("InternetCheck", &CheckNetwork::InternetCheck);
}

void CheckNetwork::Awake() {
    // A scene that brings its own copy loses that copy; the first one keeps its state.
    if (instance) {
        Object::Destroy(GetGameObject());
        return;
    }
    instance = this;
    Object::DontDestroyOnLoad(GetGameObject());
}

void CheckNetwork::OnApplicationPause(bool paused) {
    (void)paused;  // pause and resume alike
    ActiveInternet(!IsConnected());
}

bool CheckNetwork::IsConnected() {
    isConnected = Reachability::IsReachable();
    Log::Message(isConnected ? "connected!!" : "Error connection!");
    return isConnected;
}

void CheckNetwork::ActiveInternet(bool active) {
    if (GameObject* panel = internetPanel.Get()) panel->SetActive(active);
}

bool CheckNetwork::PanelShown() const {
    GameObject* panel = internetPanel.Get();
    return panel && panel->ActiveSelf();
}

bool CheckNetwork::EnsureConnected() {
    CheckNetwork* check = instance.Get();
    // Without an instance the answer is still a real test, but no panel appears.
    if (!check) return Reachability::IsReachable();
    if (check->IsConnected()) return true;
    check->ActiveInternet(true);
    return false;
}

}  // namespace zorvane
