#pragma once
// The simulated platform services of one engine: ad network, mediation, audio ads,
// consent, analytics with remote configuration, and attribution, with the worker thread
// they call back from and their main-thread executor (drained at the start of each frame).
// Made on first use from "sdk.json" in the data folder; a test installs its own settings.
#include <memory>
#include <mutex>
#include <string>

#include "engine/core/EngineSystem.h"
#include "engine/sdk/AdNetworkService.h"
#include "engine/sdk/AdPresenter.h"
#include "engine/sdk/AnalyticsService.h"
#include "engine/sdk/AttributionService.h"
#include "engine/sdk/AudioAdService.h"
#include "engine/sdk/ConsentFormPresenter.h"
#include "engine/sdk/ConsentService.h"
#include "engine/sdk/MainThreadExecutor.h"
#include "engine/sdk/MediationService.h"
#include "engine/sdk/RemoteConfigService.h"
#include "engine/sdk/SdkSettings.h"
#include "engine/sdk/SdkWorker.h"

namespace zv {

class Engine;

class SdkServices final : public EngineSystem {
  public:
    // Files go to the data folder as it is when the services are made.
    explicit SdkServices(SdkSettings settings);
    ~SdkServices() override;

    // The current engine's services (made from "sdk.json" on first use). Main thread.
    static SdkServices& Get();
    // Makes the engine's services with these settings, or gives the existing ones these settings.
    static SdkServices& Install(Engine& engine, SdkSettings settings);

    void OnFrameBegin() override { _executor.Drain(); }

    // A copy of the behaviour in force; any thread.
    SdkSettings Settings() const;
    void SetSettings(SdkSettings settings);

    SdkWorker& Worker() { return _worker; }
    MainThreadExecutor& Executor() { return _executor; }
    // Blocks until the worker has nothing left to do (tests).
    void WaitIdle() { _worker.WaitIdle(); }

    std::shared_ptr<AdPresenter> Presenter() const;
    void SetPresenter(std::shared_ptr<AdPresenter> presenter);
    std::shared_ptr<ConsentFormPresenter> ConsentPresenter() const;
    void SetConsentPresenter(std::shared_ptr<ConsentFormPresenter> presenter);

    AdNetworkService& AdNetwork() { return _adNetwork; }
    MediationService& Mediation() { return _mediation; }
    AudioAdService& AudioAds() { return _audioAds; }
    ConsentService& Consent() { return _consent; }
    AnalyticsService& Analytics() { return _analytics; }
    RemoteConfigService& RemoteConfig() { return _remoteConfig; }
    AttributionService& Attribution() { return _attribution; }

  private:
    mutable std::mutex _mutex;
    SdkSettings _settings;
    std::shared_ptr<AdPresenter> _presenter;
    std::shared_ptr<ConsentFormPresenter> _consentPresenter;
    MainThreadExecutor _executor;
    AdNetworkService _adNetwork;
    MediationService _mediation;
    AudioAdService _audioAds;
    ConsentService _consent;
    AnalyticsService _analytics;
    RemoteConfigService _remoteConfig;
    AttributionService _attribution;
    // Last, so that it starts after everything it calls exists; stopped first in the destructor.
    SdkWorker _worker;
};

}  // namespace zv
