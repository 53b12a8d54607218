/*
 * Runs the consent request and starts the attribution service. CallGDPR sends the request, and its
 * callback loads the form only after an update without error. The two halves meet in
 * PellaryBridge's isHaveGDPR: CallGDPR writes it and InitAttribution reads it, so CallGDPR must
 * run first for its answer to reach the attribution settings.
 */
#include "game/services/GDPRScript.h"

#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/sdk/SdkServices.h"
#include "game/services/PellaryBridge.h"

namespace zorvane {

using namespace zv;

ZV_REGISTER(GDPRScript) {
    t.Field("test", &GDPRScript::test)
        .Field("testDeviceIds", &GDPRScript::testDeviceIds)
        .Field("attributionKey", &GDPRScript::attributionKey)
        .Method("ShowPrivacyOptionsForm", &GDPRScript::ShowPrivacyOptionsForm);
}

void GDPRScript::CallGDPR() {
    SdkServices& sdk = SdkServices::Get();
    sdk.AdNetwork().SetRaiseEventsOnMainThread(true);
    sdk.AdNetwork().SetAppPausedWhileShowing(true);

    ConsentRequestParameters parameters;
    parameters.tagForUnderAgeOfConsent = false;
    // Without the test flag debugSettings stays as constructed, and the device ids have no effect.
    if (test) parameters.debugSettings = ConsentDebugSettings{DebugGeography::EEA, testDeviceIds};

    Ref<GDPRScript> self(this);
    sdk.Consent().Update(parameters, [self](std::optional<FormError> error) {
        if (GDPRScript* g = self.Get()) g->OnConsentInfoUpdated(std::move(error));
    });

    // Read at once, without waiting for the update: the answer kept from the last launch.
    const bool required =
        sdk.Consent().PrivacyOptionsRequirement() == PrivacyOptionsRequirementStatus::Required;
    // Without a bridge the answer is only logged, and InitAttribution then takes the area as not
    // GDPR.
    if (PellaryBridge* bridge = PellaryBridge::instance.Get()) bridge->isHaveGDPR = required;
    Log::Message(required ? "GDPR require" : "Not GDPR require");
}

void GDPRScript::OnConsentInfoUpdated(std::optional<FormError> error) {
    if (error) {
        Log::Error(error->message);
        // After a failed update no form is loaded in this call.
        return;
    }
    SdkServices::Get().Consent().LoadAndShowConsentFormIfRequired([](std::optional<FormError> formError) {
        if (formError) Log::Error(formError->message);
    });
}

void GDPRScript::ShowPrivacyOptionsForm() {
    SdkServices::Get().Consent().ShowPrivacyOptionsForm([](std::optional<FormError> formError) {
        if (formError) Log::Error(formError->message);
    });
}

void GDPRScript::InitAttribution() {
    AttributionService& attribution = SdkServices::Get().Attribution();
    attribution.PreInit(attributionKey);
    AttributionConfig config;
    PellaryBridge* bridge = PellaryBridge::instance.Get();
    config.isGdprArea = bridge && bridge->isHaveGDPR;
    config.adPersonalizationEnabled = false;
    config.adUserDataEnabled = true;
    // Captures nothing, so a late answer does not depend on this component still existing.
    config.attributionCallback = [](int code, std::map<std::string, std::string> data) {
        attributionCallback(code, data);
    };
    AttributionRemoteConfig remote;
    remote.enabled = true;
    remote.mergeType = 0;
    attribution.Init(attributionKey, config, remote);
    Log::Message("Attribution service started");
}

void GDPRScript::attributionCallback(int code, const std::map<std::string, std::string>& data) {
    (void)data;
    // Code 0 is logged as success and any other code as failure; the data is not used.
    Log::Message(code == 0 ? "Attribution succeed" : "Attribution fail");
}

}  // namespace zorvane
