/*
 * Keeps the consent state and decides when a form may be shown. The constructor restores the last
 * stored state, Update derives a new one from the settings and the debug geography, and the two
 * form methods check that state before handing over to PresentForm, which records the player's
 * choice. The state is shared under _mutex, and callbacks run only after that lock is released, so
 * they may call back into the service. Until an Update has taken effect or a stored file has been
 * read, the state is Unknown and neither form is shown.
 */
#include "engine/sdk/ConsentService.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/sdk/ConsentFormPresenter.h"
#include "engine/sdk/SdkServices.h"
#include "engine/storage/AtomicFile.h"

namespace zv {

namespace {
// These names and those of StatusName are the file format: Load compares against the same strings,
// so a name changed on one side only would read back as Unknown.
const char* PrivacyName(PrivacyOptionsRequirementStatus s) {
    switch (s) {
        case PrivacyOptionsRequirementStatus::NotRequired:
            return "NotRequired";
        case PrivacyOptionsRequirementStatus::Required:
            return "Required";
        default:
            return "Unknown";
    }
}
const char* StatusName(ConsentStatus s) {
    switch (s) {
        case ConsentStatus::NotRequired:
            return "NotRequired";
        case ConsentStatus::Required:
            return "Required";
        case ConsentStatus::Obtained:
            return "Obtained";
        default:
            return "Unknown";
    }
}
}  // namespace

ConsentService::ConsentService(SdkServices& services, std::string statePath)
    : _services(services), _path(std::move(statePath)) {
    // No lock is needed here, as no other thread can hold the object while it is being
    // constructed.
    Load();
}

void ConsentService::Load() {
    // The size limit passed is 64 << 10 = 65536 bytes. With no text to read, the members keep
    // their defaults: both statuses Unknown, personalised false.
    const auto text = AtomicFile::Read(_path, 64u << 10);
    if (!text) return;
    // The false argument turns off exceptions, so malformed text gives a discarded value. The
    // is_object test rejects that, and also valid JSON of another kind, such as an array.
    const auto j = nlohmann::json::parse(*text, nullptr, false);
    if (!j.is_object()) {
        Log::Warning("The stored consent answers in " + _path + " are damaged; consent will be asked again");
        return;
    }
    const std::string privacy = j.value("privacyOptions", "");
    const std::string status = j.value("status", "");
    _privacy = privacy == "Required"      ? PrivacyOptionsRequirementStatus::Required
               : privacy == "NotRequired" ? PrivacyOptionsRequirementStatus::NotRequired
                                          : PrivacyOptionsRequirementStatus::Unknown;
    _status = status == "Obtained"      ? ConsentStatus::Obtained
              : status == "Required"    ? ConsentStatus::Required
              : status == "NotRequired" ? ConsentStatus::NotRequired
                                        : ConsentStatus::Unknown;
    // A missing or non-boolean entry counts as false, so only an explicit true restores permission
    // for personalised ads.
    const auto it = j.find("personalised");
    _personalised = it != j.end() && it->is_boolean() && it->get<bool>();
}

// The caller holds _mutex, so the three values written belong together; locking it again here
// would deadlock.
void ConsentService::SaveLocked() const {
    nlohmann::json j = {{"privacyOptions", PrivacyName(_privacy)},
                        {"status", StatusName(_status)},
                        {"personalised", _personalised}};
    if (!_path.empty()) AtomicFile::Write(_path, j.dump(2));
}

// The form methods call this while holding _mutex, so the callback is queued instead of run:
// called directly, one that asks for Status would lock the same mutex twice.
void ConsentService::Answer(std::optional<FormError> error, Completion done) {
    if (done) _services.Executor().Enqueue([done = std::move(done), error] { done(error); });
}

void ConsentService::Update(const ConsentRequestParameters& parameters, Completion onUpdated) {
    // The settings are copied at the call, so changing them during the delay does not alter an
    // update already under way.
    const ConsentBehaviour c = _services.Settings().consent;
    {
        std::lock_guard lock(_mutex);
        _lastParameters = parameters;
    }
    bool area = c.consentArea;
    // A debug geography overrides the configured area: EEA gives true and NotEEA gives false,
    // whatever consentArea says. Disabled leaves the setting in force.
    if (parameters.debugSettings && parameters.debugSettings->geography != DebugGeography::Disabled) {
        area = parameters.debugSettings->geography == DebugGeography::EEA;
    }
    // The answer comes back from the worker, as a remote look-up would, and takes effect on
    // the main thread together with the callback: a read right after Update sees the old answer.
    _services.Worker().Post(
        [this, area, fails = c.updateFails, onUpdated = std::move(onUpdated)]() mutable {
            _services.Executor().Enqueue([this, area, fails, onUpdated = std::move(onUpdated)] {
                // A failed update changes neither the members nor the file, so an earlier Obtained
                // survives it.
                if (fails) {
                    if (onUpdated) onUpdated(FormError{1, "The consent information could not be updated."});
                    return;
                }
                {
                    std::lock_guard lock(_mutex);
                    _privacy = area ? PrivacyOptionsRequirementStatus::Required
                                    : PrivacyOptionsRequirementStatus::NotRequired;
                    // Inside the area, Obtained stays, so a player who has answered is not asked
                    // again, while Unknown or NotRequired becomes Required. Outside it, any status
                    // becomes NotRequired.
                    if (!area) {
                        _status = ConsentStatus::NotRequired;
                    } else if (_status != ConsentStatus::Obtained) {
                        _status = ConsentStatus::Required;
                    }
                    SaveLocked();
                }
                if (onUpdated) onUpdated(std::nullopt);
            });
        },
        c.delayMs);
}

PrivacyOptionsRequirementStatus ConsentService::PrivacyOptionsRequirement() const {
    std::lock_guard lock(_mutex);
    return _privacy;
}

ConsentStatus ConsentService::Status() const {
    std::lock_guard lock(_mutex);
    return _status;
}

bool ConsentService::PersonalisedAdsAllowed() const {
    std::lock_guard lock(_mutex);
    return _personalised;
}

std::optional<ConsentRequestParameters> ConsentService::LastParameters() const {
    std::lock_guard lock(_mutex);
    return _lastParameters;
}

void ConsentService::LoadAndShowConsentFormIfRequired(Completion onDismissed) {
    const ConsentBehaviour c = _services.Settings().consent;
    {
        std::lock_guard lock(_mutex);
        // Nothing to ask, or a form already open, counts as success: the callback gets no error.
        // The configured failure is tested afterwards, so it is reported only when a form was
        // really due.
        if (_status != ConsentStatus::Required || _formShowing) {
            Answer(std::nullopt, std::move(onDismissed));
            return;
        }
        if (c.formFails) {
            Answer(FormError{2, "The consent form could not be loaded."}, std::move(onDismissed));
            return;
        }
        // Set under the same lock as the check, so two callers cannot both present a form.
        // PresentForm's callback clears it, so a presenter must call back for another form to be
        // possible.
        _formShowing = true;
    }
    PresentForm(ConsentFormKind::Consent, std::move(onDismissed));
}

void ConsentService::ShowPrivacyOptionsForm(Completion onDismissed) {
    {
        std::lock_guard lock(_mutex);
        // The gate is _privacy and not _status, so a player whose status is Obtained can reopen
        // the choice. Unlike the consent form, being unavailable is reported as an error.
        if (_privacy != PrivacyOptionsRequirementStatus::Required || _formShowing) {
            Answer(FormError{3, "The privacy options form is not available."}, std::move(onDismissed));
            return;
        }
        _formShowing = true;
    }
    PresentForm(ConsentFormKind::PrivacyOptions, std::move(onDismissed));
}

// Call without holding _mutex, since the presenter's callback locks it.
void ConsentService::PresentForm(ConsentFormKind kind, Completion onDismissed) {
    _services.ConsentPresenter()->Present(
        kind, [this, onDismissed = std::move(onDismissed)](ConsentChoice choice) mutable {
            {
                std::lock_guard lock(_mutex);
                _formShowing = false;
                // Decline also ends as Obtained, with personalised false; Consent gives Obtained
                // with true. Dismiss changes neither, so a Required status stays and the consent
                // form can be shown again.
                if (choice != ConsentChoice::Dismiss) {
                    _status = ConsentStatus::Obtained;
                    _personalised = choice == ConsentChoice::Consent;
                    SaveLocked();
                }
            }
            if (onDismissed) onDismissed(std::nullopt);
        });
}

void ConsentService::Reset() {
    std::lock_guard lock(_mutex);
    _privacy = PrivacyOptionsRequirementStatus::Unknown;
    _status = ConsentStatus::Unknown;
    _personalised = false;
    // Without the removal, Load would bring the old answers back at the next launch.
    if (!_path.empty()) AtomicFile::Remove(_path);
}

}  // namespace zv
