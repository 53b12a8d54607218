#pragma once
// The placeholder without a window: it "shows" for the presentation's seconds on the
// services' worker and ends as the settings say (watched to the end, or closed early).
#include "engine/sdk/AdPresenter.h"

namespace zv {

class SdkServices;

class HeadlessAdPresenter final : public AdPresenter {
  public:
    explicit HeadlessAdPresenter(SdkServices& services) : _services(services) {}
    void Present(const AdPresentation& ad, std::function<void(AdOutcome)> done) override;

  private:
    SdkServices& _services;
};

}  // namespace zv
