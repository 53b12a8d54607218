/*
 * Stands in for the player by answering each form from the settings. The answer goes through the
 * main-thread executor, so the callback never runs inside Present.
 */
#include "engine/sdk/HeadlessConsentFormPresenter.h"

#include "engine/sdk/SdkServices.h"

namespace zv {

void HeadlessConsentFormPresenter::Present(ConsentFormKind kind, std::function<void(ConsentChoice)> done) {
    ++(kind == ConsentFormKind::Consent ? _consentForms : _privacyForms);
    const std::string answer = _services.Settings().consent.formAnswer;
    // Any text other than "decline" or "dismiss" counts as consent.
    const ConsentChoice choice = answer == "decline"   ? ConsentChoice::Decline
                                 : answer == "dismiss" ? ConsentChoice::Dismiss
                                                       : ConsentChoice::Consent;
    _services.Executor().Enqueue([done = std::move(done), choice] { done(choice); });
}

}  // namespace zv
