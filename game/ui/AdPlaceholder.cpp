/*
 * Shows simulated rewarded ads one at a time and reports to each caller whether the ad was
 * watched. Enqueue puts a request in the queue, ShowNext makes the front one current, and Update
 * counts it down on unscaled time. Both the countdown's end and Close go through Finish, which
 * calls the request's callback and moves on to the next one. The object stays inactive while there
 * is nothing to show.
 */
#include "game/ui/AdPlaceholder.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/FloatText.h"
#include "engine/core/GameObject.h"
#include "engine/core/ObjectTree.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "game/ui/MenuWidgets.h"

namespace zorvane {

using namespace zv;

ZV_REGISTER(AdPlaceholder) {
    t.Field("_title", &AdPlaceholder::_title)
        .Field("_countdown", &AdPlaceholder::_countdown)
        .Field("_bar", &AdPlaceholder::_bar)
        .Field("_icon", &AdPlaceholder::_icon)
        .Method("Close", &AdPlaceholder::Close);
}

// Returns the living instance or builds the whole canvas in code. The instance is held by a Ref,
// so once the object has been destroyed the next call builds a new one.
AdPlaceholder* AdPlaceholder::Get() {
    if (AdPlaceholder* p = s_instance.Get()) return p;
    Engine& engine = Engine::Current();
    engine.BeginBuild();
    Canvas* canvas = UiFactory::CreateCanvas("AdPlaceholder", 1500);
    Transform* root = canvas->GetTransform();
    UiFactory::CreateBackdrop(root, MenuColors::Night, "Cover");
    Image* tag = MenuWidgets::Panel(root, "AdTag", {0, 0}, {110, 56}, MenuColors::Gold, 14);
    MenuWidgets::Anchor(tag->GetRectTransform(), {0, 1}, {40, -40});
    MenuWidgets::Label(tag->GetTransform(), "Text", "AD", 34, {0, 0}, {110, 56}, MenuColors::Ink);
    Image* stage = MenuWidgets::Panel(root, "Stage", {0, 40}, {1280, 640}, MenuColors::Panel, 44);
    Image* icon = MenuWidgets::IconImage(stage->GetTransform(), "Icon", MenuIcon::Play, {0, 90}, 220,
                                         MenuColors::Orange);
    Text* title =
        MenuWidgets::Label(stage->GetTransform(), "Title", "Rewarded video", 60, {0, -90}, {1100, 90});
    Text* countdown = MenuWidgets::Label(stage->GetTransform(), "Countdown", "", 40, {0, -180}, {1100, 70},
                                         MenuColors::Muted, false);
    Image* track = MenuWidgets::Panel(root, "Track", {0, -380}, {1280, 20}, MenuColors::PanelLight, 10);
    Image* bar = UiFactory::CreateImage("Bar", track->GetTransform(), MenuColors::Orange, {0, 0}, {1280, 20});
    // The bar is a horizontally filled image, so Update only has to change its fill amount from 0
    // to 1 and never its size.
    bar->type = ImageType::Filled;
    bar->fillMethod = FillMethod::Horizontal;
    bar->fillAmount = 0;
    bar->raycastTarget = false;
    Button* close =
        MenuWidgets::RoundButton(root, "CloseButton", MenuIcon::Close, {0, 0}, 100, MenuColors::PanelLight);
    MenuWidgets::Anchor(close->GetComponent<RectTransform>(), {1, 1}, {-40, -40});
    auto* placeholder = canvas->GetGameObject()->AddComponent<AdPlaceholder>();
    placeholder->_title = title;
    placeholder->_countdown = countdown;
    placeholder->_bar = bar;
    placeholder->_icon = icon;
    // The click handler holds a Ref rather than the raw pointer, so a click after the component is
    // gone does nothing.
    Ref<AdPlaceholder> self(placeholder);
    close->onClick.Add([self] {
        if (self) self->Close();
    });
    Object::DontDestroyOnLoad(canvas->GetGameObject());
    // Switched off before EndBuild, so the cover does not appear until ShowNext has a request for
    // it.
    canvas->GetGameObject()->SetActive(false);
    engine.EndBuild();
    s_instance = placeholder;
    return placeholder;
}

void AdPlaceholder::OnDestroy() {
    // An ad that can no longer be shown ends unwatched, so its caller hears back.
    if (_showing) Finish(false);
    // Requests still waiting are also answered as unwatched. Each is popped before its callback
    // runs, so the callback finds the queue without it.
    while (!_queue.empty()) {
        auto done = std::move(_queue.front().done);
        _queue.pop_front();
        if (done) done(AdOutcome{false});
    }
}

// Starts the ad at once when none is showing; otherwise the request waits until Finish reaches it
// in the order of arrival.
void AdPlaceholder::Enqueue(const AdPresentation& ad, std::function<void(AdOutcome)> done) {
    _queue.push_back({ad, std::move(done)});
    if (!_showing) ShowNext();
}

void AdPlaceholder::ShowNext() {
    if (_queue.empty()) {
        GetGameObject()->SetActive(false);
        return;
    }
    _current = std::move(_queue.front());
    _queue.pop_front();
    _showing = true;
    // A negative length counts as zero, and such an ad ends as watched in the Update call below.
    _remaining = std::max(0.0f, _current.ad.seconds);
    const bool audio = _current.ad.kind == AdKind::RewardedAudio;
    if (Text* title = _title.Get()) title->SetText(audio ? "Rewarded audio ad" : "Rewarded video");
    if (Image* icon = _icon.Get())
        icon->sprite = MenuArt::Icon(audio ? MenuIcon::Headphones : MenuIcon::Play, 220);
    GetGameObject()->SetActive(true);
    // Sets the bar and the countdown text right away, so the first frame does not show what the
    // previous ad left there.
    Update();
}

void AdPlaceholder::Update() {
    if (!_showing) return;
    _remaining -= Time::UnscaledDeltaTime();
    // The floor keeps the division valid for an ad of zero seconds. For a 5 second ad with 2
    // seconds left the fill is 1 - 2 / 5 = 0.6.
    const float total = std::max(0.001f, _current.ad.seconds);
    if (Image* bar = _bar.Get()) bar->SetFillAmount(std::clamp(1.0f - _remaining / total, 0.0f, 1.0f));
    if (Text* label = _countdown.Get()) {
        // Rounded up, so 1.2 seconds left reads as 2 and the text reaches 0 only when the time is
        // really over.
        const int left = std::max(0, static_cast<int>(std::ceil(_remaining)));
        label->SetText("Reward in " + FormatInt(left) + " s");
    }
    if (_remaining <= 0) Finish(true);
}

void AdPlaceholder::Close() {
    if (_showing) Finish(false);
}

void AdPlaceholder::Finish(bool watched) {
    _showing = false;
    // The callback is moved out and the current request cleared before the call, so the callback
    // already sees this ad as ended.
    auto done = std::move(_current.done);
    _current = {};
    if (done) done(AdOutcome{watched});
    // The next ad starts only on the registered instance and not during destruction, where
    // OnDestroy answers the rest of the queue itself.
    if (s_instance.Get() == this && !IsDestroying()) ShowNext();
}

}  // namespace zorvane
