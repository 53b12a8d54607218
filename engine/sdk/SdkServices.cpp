/*
 * Builds the simulated services for one engine and holds the settings and presenters they share.
 * The services keep a reference to this object and ask it for settings, worker, executor and
 * presenter when an operation starts, so replacing a setting or presenter takes effect from the
 * next operation. _mutex guards the settings and both presenter pointers.
 */
#include "engine/sdk/SdkServices.h"

#include "engine/core/Engine.h"
#include "engine/sdk/HeadlessAdPresenter.h"
#include "engine/sdk/HeadlessConsentFormPresenter.h"
#include "engine/storage/DataFolder.h"

namespace zv {

SdkServices::SdkServices(SdkSettings settings)
    : _settings(std::move(settings)),
      _adNetwork(*this),
      _mediation(*this),
      _audioAds(*this),
      _consent(*this, DataFolder::File("consent.json")),
      _analytics(*this, DataFolder::File("analytics.jsonl")),
      _remoteConfig(*this),
      _attribution(*this, DataFolder::File("attribution.jsonl")) {
    _presenter = std::make_shared<HeadlessAdPresenter>(*this);
    _consentPresenter = std::make_shared<HeadlessConsentFormPresenter>(*this);
}

SdkServices::~SdkServices() {
    // No notification may run once the services start to go away.
    _worker.Stop();
}

SdkServices& SdkServices::Get() {
    Engine& engine = Engine::Current();
    if (auto* s = engine.GetSystem<SdkServices>()) return *s;
    // The settings file is read only when the engine has no services yet.
    return engine.GetOrAddSystem<SdkServices>(SdkSettings::Load(DataFolder::File("sdk.json")));
}

SdkServices& SdkServices::Install(Engine& engine, SdkSettings settings) {
    if (auto* s = engine.GetSystem<SdkServices>()) {
        // Only the settings change; the services keep their state, files and presenters.
        s->SetSettings(std::move(settings));
        return *s;
    }
    return engine.GetOrAddSystem<SdkServices>(std::move(settings));
}

SdkSettings SdkServices::Settings() const {
    std::lock_guard lock(_mutex);
    return _settings;
}

void SdkServices::SetSettings(SdkSettings settings) {
    std::lock_guard lock(_mutex);
    _settings = std::move(settings);
}

std::shared_ptr<AdPresenter> SdkServices::Presenter() const {
    std::lock_guard lock(_mutex);
    // The caller gets a shared pointer, so a presenter replaced meanwhile lives on until that
    // caller is done with it.
    return _presenter;
}

void SdkServices::SetPresenter(std::shared_ptr<AdPresenter> presenter) {
    std::lock_guard lock(_mutex);
    // Null brings back the headless presenter, so Presenter never returns null and callers need no
    // check.
    _presenter = presenter ? std::move(presenter) : std::make_shared<HeadlessAdPresenter>(*this);
}

std::shared_ptr<ConsentFormPresenter> SdkServices::ConsentPresenter() const {
    std::lock_guard lock(_mutex);
    return _consentPresenter;
}

void SdkServices::SetConsentPresenter(std::shared_ptr<ConsentFormPresenter> presenter) {
    std::lock_guard lock(_mutex);
    _consentPresenter =
        presenter ? std::move(presenter) : std::make_shared<HeadlessConsentFormPresenter>(*this);
}

}  // namespace zv
