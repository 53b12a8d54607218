#pragma once
// The simulated consent service: it learns whether the player must be asked for consent,
// shows its own consent form through the consent overlay when so, and offers the
// privacy-options form later. Its answers (consent status and whether privacy options are
// required) are kept in a file of the data folder between launches. Its callbacks run on
// the main thread, through the services' executor.
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "engine/sdk/ConsentFormPresenter.h"

namespace zv {

class SdkServices;

enum class PrivacyOptionsRequirementStatus { Unknown, NotRequired, Required };
enum class ConsentStatus { Unknown, NotRequired, Required, Obtained };
enum class DebugGeography { Disabled, EEA, NotEEA };

struct ConsentDebugSettings {
    DebugGeography geography = DebugGeography::Disabled;
    std::vector<std::string> testDeviceHashedIds;
};

struct ConsentRequestParameters {
    bool tagForUnderAgeOfConsent = false;
    std::optional<ConsentDebugSettings> debugSettings;
};

struct FormError {
    int code = 0;
    std::string message;
};

class ConsentService {
  public:
    using Completion = std::function<void(std::optional<FormError>)>;

    // `statePath`: the file that keeps the answers between launches.
    ConsentService(SdkServices& services, std::string statePath);

    void Update(const ConsentRequestParameters& parameters, Completion onUpdated);
    PrivacyOptionsRequirementStatus PrivacyOptionsRequirement() const;
    ConsentStatus Status() const;
    bool PersonalisedAdsAllowed() const;
    // Shows the consent form when the status is Required; `onDismissed` runs afterwards either way.
    void LoadAndShowConsentFormIfRequired(Completion onDismissed);
    void ShowPrivacyOptionsForm(Completion onDismissed);
    // Forgets every answer (as a fresh install would).
    void Reset();

    // The parameters of the last update (tests).
    std::optional<ConsentRequestParameters> LastParameters() const;

  private:
    void Load();
    void SaveLocked() const;
    void Answer(std::optional<FormError> error, Completion done);
    // Shows the form (the caller marked it showing); an answer other than a dismissal is
    // stored as obtained consent.
    void PresentForm(ConsentFormKind kind, Completion onDismissed);

    SdkServices& _services;
    const std::string _path;
    mutable std::mutex _mutex;
    PrivacyOptionsRequirementStatus _privacy = PrivacyOptionsRequirementStatus::Unknown;
    ConsentStatus _status = ConsentStatus::Unknown;
    bool _personalised = false;
    bool _formShowing = false;
    std::optional<ConsentRequestParameters> _lastParameters;
};

}  // namespace zv
