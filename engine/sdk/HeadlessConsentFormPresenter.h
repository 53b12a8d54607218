#pragma once
// The consent overlay without a window: answers at once (on the next frame) with the
// settings' answer, and counts what it was asked to show.
#include <atomic>

#include "engine/sdk/ConsentFormPresenter.h"

namespace zv {

class SdkServices;

class HeadlessConsentFormPresenter final : public ConsentFormPresenter {
  public:
    explicit HeadlessConsentFormPresenter(SdkServices& services) : _services(services) {}
    void Present(ConsentFormKind kind, std::function<void(ConsentChoice)> done) override;
    int ConsentFormsShown() const { return _consentForms; }
    int PrivacyFormsShown() const { return _privacyForms; }

  private:
    SdkServices& _services;
    std::atomic<int> _consentForms{0};
    std::atomic<int> _privacyForms{0};
};

}  // namespace zv
