/*
 * Builds the service keys by laying the settings' values over the built-in defaults, one key at a
 * time, so a partial or partly mistyped section still gives a complete set.
 */
#include "game/services/ServiceKeys.h"

#include "engine/core/Log.h"
#include "engine/sdk/SdkServices.h"

namespace zorvane {

namespace {

// An absent key keeps the default silently, a value of another type keeps it with a warning. An
// empty text is still a text and replaces the default.
void Take(const nlohmann::json& keys, const char* name, std::string& out) {
    auto it = keys.find(name);
    if (it == keys.end()) return;
    if (it->is_string()) {
        out = it->get<std::string>();
    } else {
        zv::Log::Warning(std::string("sdk.json: key \"") + name + "\" is not a text; kept the default");
    }
}

// A list replaces all N slots, never just some: with N = 3, ["a", 5] gives "a", "", "", and the
// defaults of the last two are gone.
template <size_t N>
void TakeList(const nlohmann::json& keys, const char* name, std::array<std::string, N>& out) {
    auto it = keys.find(name);
    if (it == keys.end()) return;
    if (!it->is_array()) {
        zv::Log::Warning(std::string("sdk.json: key \"") + name + "\" is not a list; kept the default");
        return;
    }
    for (size_t i = 0; i < N; ++i) {
        // A missing or empty entry means that slot has no id.
        out[i] = i < it->size() && (*it)[i].is_string() ? (*it)[i].get<std::string>() : std::string();
    }
}

}  // namespace

ServiceKeys ServiceKeys::FromSettings(const zv::SdkSettings& settings) {
    ServiceKeys k;
    const auto& j = settings.keys;
    // Without an object there are no keys to look up, so the defaults are returned whole.
    if (!j.is_object()) return k;
    Take(j, "storeUrl", k.storeUrl);
    Take(j, "audioAppKey", k.audioAppKey);
    Take(j, "audioRewardedPlacementId", k.audioRewardedPlacementId);
    Take(j, "attributionKey", k.attributionKey);
    TakeList(j, "rewardedUnitIds", k.rewardedUnitIds);
    Take(j, "mediationAppKey", k.mediationAppKey);
    Take(j, "mediationRewardedId", k.mediationRewardedId);
    TakeList(j, "consentTestDeviceIds", k.consentTestDeviceIds);
    Take(j, "probeUrl", k.probeUrl);
    Take(j, "notificationsEndpoint", k.notificationsEndpoint);
    return k;
}

ServiceKeys ServiceKeys::Current() {
    return FromSettings(zv::SdkServices::Get().Settings());
}

}  // namespace zorvane
