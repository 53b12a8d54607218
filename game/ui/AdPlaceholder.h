#pragma once
// The simulated rewarded ad in the game's window: a short full-screen placeholder with a
// countdown and a close button. Watching to the end counts as watched; closing before the
// countdown ends does not. Requests that arrive while one shows wait their turn.
#include <deque>
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/sdk/AdPresenter.h"

namespace zv {
class Image;
class Text;
}  // namespace zv

namespace zorvane {

class AdPlaceholder : public zv::Component {
    ZV_COMPONENT(AdPlaceholder, zv::Component)
  public:
    // The placeholder, made on first use and kept for the process.
    static AdPlaceholder* Get();

    // Set when built.
    zv::Ref<zv::Text> _title;
    zv::Ref<zv::Text> _countdown;
    zv::Ref<zv::Image> _bar;
    zv::Ref<zv::Image> _icon;

    // Main thread.
    void Enqueue(const zv::AdPresentation& ad, std::function<void(zv::AdOutcome)> done);
    void Close();
    bool IsShowing() const { return _showing; }
    float Remaining() const { return _remaining; }

    void Update() override;
    void OnDestroy() override;

  private:
    struct Request {
        zv::AdPresentation ad;
        std::function<void(zv::AdOutcome)> done;
    };
    void ShowNext();
    void Finish(bool watched);

    std::deque<Request> _queue;
    Request _current;
    bool _showing = false;
    float _remaining = 0;
    static inline zv::Ref<AdPlaceholder> s_instance;
};

}  // namespace zorvane
