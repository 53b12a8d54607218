#pragma once
// The consent flow: asks the consent service once per process whether the player must be
// asked for consent to personalised ads, shows the consent form when so, and records
// whether the player needs a way to change the privacy options later (the main screen's
// privacy-options button). It also starts the attribution service.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/sdk/ConsentService.h"

namespace zorvane {

class GDPRScript : public zv::Component {
    ZV_COMPONENT(GDPRScript, zv::Component)
  public:
    // When true the consent request carries the debug settings (consent area and test devices).
    bool test = false;
    std::vector<std::string> testDeviceIds;
    // The attribution service's application key.
    std::string attributionKey;

    void Start() override { InitAttribution(); }

    void CallGDPR();
    void OnConsentInfoUpdated(std::optional<zv::FormError> error);
    void InitAttribution();
    // The main screen's privacy-options button.
    void ShowPrivacyOptionsForm();
    static void attributionCallback(int code, const std::map<std::string, std::string>& data);
};

}  // namespace zorvane
