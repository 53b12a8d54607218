/*
 * Connects the ad and consent services to the screens drawn in the window. Each presenter posts
 * its request to the engine, and the posted task passes the request and its completion callback to
 * the matching overlay.
 */
#include "game/ui/WindowedSdkPresenters.h"

#include <memory>

#include "engine/core/Engine.h"
#include "engine/sdk/SdkServices.h"
#include "game/ui/AdPlaceholder.h"
#include "game/ui/ConsentFormOverlay.h"

namespace zorvane {

using namespace zv;

namespace {

// The services may ask from their worker thread: the request is handed to the main thread,
// where the placeholder lives.
class WindowAdPresenter final : public AdPresenter {
  public:
    explicit WindowAdPresenter(Engine& engine) : _engine(engine) {}
    void Present(const AdPresentation& ad, std::function<void(AdOutcome)> done) override {
        // The ad is captured by copy because the caller's reference may be gone when the task
        // runs. The lambda is mutable so that the callback can be moved on.
        _engine.Post(
            [ad, done = std::move(done)]() mutable { AdPlaceholder::Get()->Enqueue(ad, std::move(done)); });
    }

  private:
    Engine& _engine;
};

class WindowConsentPresenter final : public ConsentFormPresenter {
  public:
    explicit WindowConsentPresenter(Engine& engine) : _engine(engine) {}
    void Present(ConsentFormKind kind, std::function<void(ConsentChoice)> done) override {
        _engine.Post([kind, done = std::move(done)]() mutable {
            ConsentFormOverlay::Get()->Present(kind, std::move(done));
        });
    }

  private:
    // Held by reference, so the engine must outlive the presenter that the services keep.
    Engine& _engine;
};

}  // namespace

void InstallWindowedSdkPresenters(Engine& engine) {
    SdkServices& services = SdkServices::Get();
    services.SetPresenter(std::make_shared<WindowAdPresenter>(engine));
    services.SetConsentPresenter(std::make_shared<WindowConsentPresenter>(engine));
}

}  // namespace zorvane
