/*
 * Simulates initialisation, loading and showing of rewarded ads by posting delayed steps to the
 * services' worker, which raise the events. An ad goes from LoadAd to ready, and ShowAd uses that
 * readiness up, so each show needs a new load. Each posted step holds a shared pointer to its ad,
 * which keeps it alive until its events are raised. Settings are copied when an operation starts
 * and stay fixed for it.
 */
#include "engine/sdk/MediationService.h"

#include "engine/core/Log.h"
#include "engine/sdk/AdPresenter.h"
#include "engine/sdk/SdkServices.h"

namespace zv {

std::string ImpressionData::ToString() const {
    // std::to_string writes six decimals, so a revenue of 0.0125 appears as 0.012500; an absent
    // revenue appears as "none".
    return "ImpressionData{adNetwork='" + adNetwork + "', adUnitName='" + mediationAdUnitName +
           "', format='" + adFormat +
           "', revenue=" + (revenue ? std::to_string(*revenue) : std::string("none")) + "}";
}

MediationRewardedAd::MediationRewardedAd(MediationService& service, std::string unitId)
    : _service(service), _unitId(std::move(unitId)) {}

void MediationRewardedAd::LoadAd() {
    // The exchange sets the flag and reads its old value in one step, so of two simultaneous calls
    // only one goes on and is counted.
    if (_destroyed || _loading.exchange(true)) return;  // one load at a time
    ++_service._loads;
    const MediationBehaviour m = _service._services.Settings().mediation;
    // Needs an ad owned by a shared_ptr, as CreateRewardedAd makes it; otherwise shared_from_this
    // throws.
    auto self = shared_from_this();
    _service._services.Worker().Post(
        [self, fill = m.fill] {
            // Cleared before the events are raised, so a handler of OnAdLoadFailed can call LoadAd
            // again at once.
            self->_loading = false;
            if (self->_destroyed) return;
            if (fill) {
                self->_ready = true;
                self->OnAdLoaded.Raise();
            } else {
                self->OnAdLoadFailed.Raise("No fill.");
            }
        },
        m.loadDelayMs);
}

void MediationRewardedAd::ShowAd(const std::string& placementName) {
    (void)placementName;
    auto self = shared_from_this();
    SdkServices& services = _service._services;
    const SdkSettings settings = services.Settings();
    if (!IsAdReady() || settings.mediation.failToShow) {
        services.Worker().Post([self] { self->OnAdDisplayFailed.Raise("The ad is not ready."); });
        return;
    }
    // The ad is used up here, before the presentation ends, so a handler may already load the next
    // one.
    _ready = false;
    ++_service._shows;
    services.Worker().Post([self] { self->OnAdDisplayed.Raise(); });
    AdPresentation what{AdKind::MediationRewarded, _unitId, settings.presentation.seconds};
    const MediationBehaviour m = settings.mediation;
    services.Presenter()->Present(what, [self, m, &services](AdOutcome outcome) {
        // The presenter may call back on its own thread; posting again brings the closing events
        // to the worker. The reward, if earned, comes first, then the impression, then OnAdClosed.
        // An ad closed early still reports its impression.
        services.Worker().Post([self, m, outcome] {
            if (outcome.watchedToEnd) self->OnAdRewarded.Raise();
            ImpressionData data;
            data.revenue = m.revenue;
            data.adNetwork = m.adNetwork;
            data.mediationAdUnitName = m.adUnitName;
            data.adFormat = "RewardedVideo";
            data.allData =
                "{\"adUnit\":\"" + self->UnitId() + "\",\"adFormat\":\"RewardedVideo\",\"adNetwork\":\"" +
                m.adNetwork + "\",\"instanceName\":\"" + m.adUnitName +
                "\",\"revenue\":" + (m.revenue ? std::to_string(*m.revenue) : std::string("null")) + "}";
            self->_service.OnImpressionDataReady.Raise(data);
            self->OnAdClosed.Raise();
        });
    });
}

void MediationService::ValidateIntegration() {
    Log::Message("Mediation integration: simulated service, nothing missing");
}

void MediationService::Init(const std::string& appKey) {
    // The flag stays set after a failure too, so Init does its work once per service, and later
    // calls only log the warning.
    if (_initStarted.exchange(true)) {
        Log::Warning("The mediation service is already initialised");
        return;
    }
    const MediationBehaviour m = _services.Settings().mediation;
    _services.Worker().Post(
        [this, fails = m.initFails || appKey.empty(), appKey] {
            if (fails) {
                OnInitFailed.Raise(appKey.empty() ? "No application key."
                                                  : "The mediation service could not start.");
                return;
            }
            _initialized = true;
            OnInitSucceeded.Raise("{appKey: '" + appKey + "', rewarded: enabled}");
        },
        m.initDelayMs);
}

std::shared_ptr<MediationRewardedAd> MediationService::CreateRewardedAd(const std::string& unitId) {
    return std::make_shared<MediationRewardedAd>(*this, unitId);
}

}  // namespace zv
