#pragma once
// The simulated rewarded audio-ad service: initialised with an application key, placements
// with an icon and a banner, and per-placement notifications raised on the services' worker.
#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "engine/sdk/SdkEvent.h"

namespace zv {

class SdkServices;

enum class AudioAdLogLevel { None, Error, Info, Debug };
enum class AudioAdIconPosition { TopLeft, TopRight, BottomLeft, BottomRight, Centered };
enum class AudioAdBannerPosition { TopCenter, BottomCenter };
enum class AudioAdCloseReason { Completed, Skipped, Failed };
const char* AudioAdCloseReasonName(AudioAdCloseReason reason);

class AudioAdService {
  public:
    struct Placement {
        SdkEvent<float> OnReward;
        SdkEvent<> OnRewardedPopupAppear;
        SdkEvent<AudioAdCloseReason> OnRewardedPopupClosed;
        SdkEvent<> OnImpression;
    };

    explicit AudioAdService(SdkServices& services) : _services(services) {}

    void SetLogLevel(AudioAdLogLevel level) { _logLevel = level; }
    // Once per process; a second call is logged and ignored.
    void Initialize(const std::string& appKey);
    bool IsInitialized() const { return _initialized; }
    int InitializeCalls() const { return _initCalls; }
    void CreateRewardedAudioIconAd(const std::string& placementId);
    void CreateRewardedAudioBannerAd(const std::string& placementId);
    void SetIconPosition(const std::string& placementId, AudioAdIconPosition position, int x, int y);
    void SetBannerPosition(const std::string& placementId, AudioAdBannerPosition position);
    bool IsAdAvailable(const std::string& placementId) const;
    void ShowAd(const std::string& placementId);
    void OnApplicationPause(bool paused) { _paused = paused; }

    // The placement's notifications (made on first use; the reference stays valid).
    Placement& Events(const std::string& placementId);

    SdkEvent<> OnInitializationFinished;
    SdkEvent<std::string> OnInitializationFailed;

  private:
    struct PlacementState {
        Placement events;
        bool icon = false;
        bool banner = false;
        bool showing = false;
    };
    PlacementState& State(const std::string& placementId);

    SdkServices& _services;
    std::atomic<AudioAdLogLevel> _logLevel{AudioAdLogLevel::Error};
    std::atomic<bool> _initialized{false};
    std::atomic<int> _initCalls{0};
    std::atomic<bool> _paused{false};
    mutable std::mutex _mutex;
    std::map<std::string, std::unique_ptr<PlacementState>> _placements;
};

}  // namespace zv
