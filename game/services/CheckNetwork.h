#pragma once
// The persistent connectivity check: asks the device whether a network is reachable, shows
// or hides the no-connection panel when the app is paused or resumed, and guards the
// screens that need a connection.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace zv {
class GameObject;
}

namespace zorvane {

class CheckNetwork : public zv::Component {
    ZV_COMPONENT(CheckNetwork, zv::Component)
  public:
    static zv::Ref<CheckNetwork> instance;

    // The no-connection panel: shown by activating this object (its look and close control
    // are scene content; the close control calls ActiveInternet with false).
    zv::Ref<zv::GameObject> internetPanel;
    bool isConnected = false;

    void Awake() override;
    void OnApplicationPause(bool paused) override;

    // Tests reachability now; logs "connected!!" or "Error connection!".
    bool IsConnected();
    void InternetCheck() { IsConnected(); }
    void ActiveInternet(bool active);
    bool PanelShown() const;

    // A guarded action goes on only when this returns true; offline it shows the panel.
    static bool EnsureConnected();
};

}  // namespace zorvane
