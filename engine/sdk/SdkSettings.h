#pragma once
// How the simulated services behave, read from "sdk.json" in the data folder (or set by a
// test): whether ads fill and are ready, delays, failures, whether a viewer closes an ad
// early, revenue, consent, remote configuration values. Anything missing keeps its default;
// a missing or broken file gives the defaults with a log line.
#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace zv {

struct AdUnitBehaviour {
    bool fill = true;   // a load brings an ad
    bool ready = true;  // a loaded ad can be shown (false: it expired)
    int loadDelayMs = 0;
    std::string loadError = "No fill.";
    bool failToShow = false;  // showing fails before the ad covers the screen
    bool paid = true;         // an ad watched to its end reports a paid impression
    int64_t valueMicros = 20000;
    std::string currency = "USD";
    std::string precision = "Precise";
};

struct AdNetworkBehaviour {
    int initDelayMs = 0;
    AdUnitBehaviour unitDefaults;
    std::map<std::string, AdUnitBehaviour> units;  // by unit id
    AdUnitBehaviour Unit(const std::string& unitId) const;
};

struct MediationBehaviour {
    bool initFails = false;
    int initDelayMs = 0;
    bool fill = true;
    int loadDelayMs = 0;
    bool failToShow = false;
    std::optional<double> revenue = 0.02;  // none: the impression carries no revenue
    std::string adNetwork = "simulated_network";
    std::string adUnitName = "GameRewarded";
};

struct AudioAdBehaviour {
    bool initFails = false;
    int initDelayMs = 0;
    bool available = true;
    bool reward = true;  // an audio ad listened to its end earns the reward
    float rewardAmount = 1.0f;
};

struct ConsentBehaviour {
    bool consentArea = true;  // the player lives where consent must be asked
    bool updateFails = false;
    int delayMs = 0;
    std::string formAnswer = "consent";  // "consent", "decline" or "dismiss" (headless form)
    bool formFails = false;
};

struct AnalyticsBehaviour {
    std::string dependencyStatus = "Available";
    int checkDelayMs = 0;
    // "success", "failure", "throttled", "invalid", "pending" or "canceled".
    std::string fetchResult = "success";
    int fetchDelayMs = 0;
    int throttleSeconds = 3600;
    std::map<std::string, std::string> remoteValues = {{"cheat_mode_game", "1"}, {"game_rate_type", "0"}};
};

struct AttributionBehaviour {
    int callbackCode = 0;
    int callbackDelayMs = 0;
};

// The simulated full-screen ad: how long its countdown runs and whether the viewer closes it early.
struct PresentationBehaviour {
    float seconds = 5.0f;
    bool closeEarly = false;
};

// The device's network: a fixed answer to "is a network reachable?" (tests of the window);
// none asks the device.
struct NetworkBehaviour {
    std::optional<bool> reachable;
};

struct SdkSettings {
    AdNetworkBehaviour adNetwork;
    MediationBehaviour mediation;
    AudioAdBehaviour audioAds;
    ConsentBehaviour consent;
    AnalyticsBehaviour analytics;
    AttributionBehaviour attribution;
    PresentationBehaviour presentation;
    NetworkBehaviour network;
    // The game's own configuration values (keys, ids, links), as the file gives them.
    nlohmann::json keys = nlohmann::json::object();

    // Fields of `j` override the defaults; a field of the wrong kind is logged and skipped.
    static SdkSettings FromJson(const nlohmann::json& j);
    // The file's settings, or the defaults (logged) when it is missing or not valid JSON.
    static SdkSettings Load(const std::string& path);
};

}  // namespace zv
