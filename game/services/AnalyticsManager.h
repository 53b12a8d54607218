#pragma once
// The analytics service and its remote configuration: when it starts it waits for the
// service to be usable, logs the app-open event and fetches the remote configuration, whose
// two switches it copies into the preference store. Also the one way out for named events.
#include <atomic>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/sdk/AnalyticsService.h"
#include "engine/sdk/RemoteConfigService.h"

namespace zorvane {

class AnalyticsManager : public zv::Component {
    ZV_COMPONENT(AnalyticsManager, zv::Component)
  public:
    // The remote switches as stored (plain entries, written without flushing the store).
    static constexpr const char* kCheatModeKey = "CheatModeGame";
    static constexpr const char* kRateTypeKey = "RateType";
    static constexpr const char* kRemoteCheatMode = "cheat_mode_game";
    static constexpr const char* kRemoteRateType = "game_rate_type";

    // 1 shows the sandbox entry of the main screen (default 1).
    static int CheatMode();
    static void SetCheatMode(int value);
    // 1 makes the rating prompt pay its reward (default 0).
    static int RateType();
    static void SetRateType(int value);

    void Start() override;

    void LogGameEvent(const std::string& name);
    void FetchDataAsync();
    void FetchComplete(zv::FetchTaskStatus task);
    // Copies the remote values into the store, "cheat_mode_game" first; stops (false) at the
    // first value that is not a 32-bit integer.
    bool GetData();
    std::string GetConfigData(const std::string& key) const;
    void LogClickCrossPromotion();

    // The outcome of the service's dependency check (written on the service's thread).
    zv::DependencyStatus dependencyStatus() const { return _dependencyStatus->load(); }

  private:
    std::shared_ptr<std::atomic<zv::DependencyStatus>> _dependencyStatus =
        std::make_shared<std::atomic<zv::DependencyStatus>>(zv::DependencyStatus::UnavailableOther);
};

}  // namespace zorvane
