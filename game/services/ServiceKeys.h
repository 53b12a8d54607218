#pragma once
// The keys, ids and links the services use. They are configuration, not code: the values
// below are placeholders, and the "keys" section of sdk.json in the data folder replaces any of them.
#include <array>
#include <string>

namespace zv {
struct SdkSettings;
}

namespace zorvane {

struct ServiceKeys {
    // The app's store page, opened by the rating prompt.
    std::string storeUrl = "https://store.example.com/app/zorvane";
    // Rewarded audio ads: the application key (a UUID) and the rewarded placement (nine digits).
    std::string audioAppKey = "00000000-0000-0000-0000-000000000000";
    std::string audioRewardedPlacementId = "000000000";
    // The attribution service's application key (16 hexadecimal digits).
    std::string attributionKey = "0000000000000000";
    // The ad network's rewarded units by tier: 0 low, 1 medium, 2 high.
    std::array<std::string, 3> rewardedUnitIds = {"sim-rewarded-low", "sim-rewarded-medium",
                                                  "sim-rewarded-high"};
    // Mediation: the application key (nine hexadecimal digits) and the rewarded unit id.
    std::string mediationAppKey = "000000000";
    std::string mediationRewardedId = "0000000000000000";
    // Test devices of the consent request (used only in its test mode).
    std::array<std::string, 3> consentTestDeviceIds = {"00000000000000000000000000000000",
                                                       "00000000000000000000000000000001",
                                                       "00000000000000000000000000000002"};
    // The page that the online match's web probe fetches.
    std::string probeUrl = "https://example.com/";
    // Where the remote notification file lies (an http or https address); empty: none is fetched.
    std::string notificationsEndpoint;

    // The defaults, with whatever the settings' "keys" section gives in their place.
    static ServiceKeys FromSettings(const zv::SdkSettings& settings);
    // From the current engine's services.
    static ServiceKeys Current();
};

}  // namespace zorvane
