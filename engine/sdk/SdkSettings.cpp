/*
 * Turns a JSON document into the settings the simulated services run on, starting from the
 * built-in defaults and overwriting what the document supplies. Load reads and parses the text,
 * then hands the tree to FromJson, which walks it section by section. Each section's fields go
 * through the Read overloads, which find a key with Member and report a value of the wrong kind
 * through Bad. No problem in the settings stops the caller: it gets a usable SdkSettings either
 * way.
 */
#include "engine/sdk/SdkSettings.h"

#include "engine/core/Log.h"
#include "engine/storage/AtomicFile.h"

namespace zv {

namespace {

using nlohmann::json;

// Anything but an object reads as having no keys, so with "consent": 5 the lookups inside that
// section find nothing and its fields stay at their defaults. The pointer leads into `j` and is
// good for as long as `j` is alive and unchanged.
const json* Member(const json& j, const char* key) {
    if (!j.is_object()) return nullptr;
    auto it = j.find(key);
    return it == j.end() ? nullptr : &*it;
}

// "Default" here means whatever the field held before the read: for an entry under "units" that is
// the value from "unitDefaults", not the one in the struct.
void Bad(const char* key) {
    Log::Warning(std::string("sdk.json: \"") + key + "\" has the wrong kind of value; kept the default");
}

// The type of the field passed as `out` picks the overload and with it the check, since a
// non-const reference binds to that exact type. Changing a field's type in the header therefore
// changes what the file may hold for it.
void Read(const json& j, const char* key, bool& out) {
    // Both branches of the conditional must have the same type; Bad returns void, so the
    // assignment is cast to void as well.
    if (const json* v = Member(j, key)) v->is_boolean() ? void(out = v->get<bool>()) : Bad(key);
}
void Read(const json& j, const char* key, int& out) {
    if (const json* v = Member(j, key)) {
        // The value is fetched as 64 bits and compared before it is narrowed: 3000000000 is above
        // INT32_MAX (2147483647), so it is reported instead of wrapping to a negative number. A
        // fraction such as 1.5 is refused too.
        if (v->is_number_integer() && v->get<int64_t>() >= INT32_MIN && v->get<int64_t>() <= INT32_MAX) {
            out = static_cast<int>(v->get<int64_t>());
        } else {
            Bad(key);
        }
    }
}
void Read(const json& j, const char* key, int64_t& out) {
    if (const json* v = Member(j, key)) v->is_number_integer() ? void(out = v->get<int64_t>()) : Bad(key);
}
void Read(const json& j, const char* key, float& out) {
    // is_number accepts whole numbers as well, so 5 and 5.0 both give 5.0f.
    if (const json* v = Member(j, key)) v->is_number() ? void(out = v->get<float>()) : Bad(key);
}
void Read(const json& j, const char* key, std::string& out) {
    if (const json* v = Member(j, key)) v->is_string() ? void(out = v->get<std::string>()) : Bad(key);
}
void Read(const json& j, const char* key, std::optional<double>& out) {
    if (const json* v = Member(j, key)) {
        // An explicit null is a setting of its own: it empties the optional, while a missing key
        // leaves the default. For the mediation revenue, null means no revenue and no key means
        // 0.02.
        if (v->is_null()) {
            out.reset();
        } else if (v->is_number()) {
            out = v->get<double>();
        } else {
            Bad(key);
        }
    }
}

// Overwrites just the fields present in `j`, so the caller decides what the rest fall back to by
// what it puts in `u` first.
void ReadUnit(const json& j, AdUnitBehaviour& u) {
    Read(j, "fill", u.fill);
    Read(j, "ready", u.ready);
    Read(j, "loadDelayMs", u.loadDelayMs);
    Read(j, "loadError", u.loadError);
    Read(j, "failToShow", u.failToShow);
    Read(j, "paid", u.paid);
    Read(j, "valueMicros", u.valueMicros);
    Read(j, "currency", u.currency);
    Read(j, "precision", u.precision);
}

}  // namespace

AdUnitBehaviour AdNetworkBehaviour::Unit(const std::string& unitId) const {
    auto it = units.find(unitId);
    // An id without an entry gets the shared defaults, so callers need no check of their own. The
    // result is a copy, and changing it does not alter the settings.
    return it == units.end() ? unitDefaults : it->second;
}

SdkSettings SdkSettings::FromJson(const json& root) {
    SdkSettings s;
    if (!root.is_object()) {
        Log::Warning("sdk.json: the settings are not an object; using the defaults");
        return s;
    }
    if (const json* a = Member(root, "adNetwork")) {
        Read(*a, "initDelayMs", s.adNetwork.initDelayMs);
        // Must come before "units", whose entries start as copies of these defaults.
        if (const json* d = Member(*a, "unitDefaults")) ReadUnit(*d, s.adNetwork.unitDefaults);
        if (const json* units = Member(*a, "units"); units && units->is_object()) {
            for (auto it = units->begin(); it != units->end(); ++it) {
                // With "unitDefaults" {"loadDelayMs": 500} and a unit {"fill": false}, the unit
                // ends with fill false and a delay of 500 ms.
                AdUnitBehaviour u = s.adNetwork.unitDefaults;
                ReadUnit(it.value(), u);
                s.adNetwork.units[it.key()] = u;
            }
        }
    }
    if (const json* m = Member(root, "mediation")) {
        Read(*m, "initFails", s.mediation.initFails);
        Read(*m, "initDelayMs", s.mediation.initDelayMs);
        Read(*m, "fill", s.mediation.fill);
        Read(*m, "loadDelayMs", s.mediation.loadDelayMs);
        Read(*m, "failToShow", s.mediation.failToShow);
        Read(*m, "revenue", s.mediation.revenue);
        Read(*m, "adNetwork", s.mediation.adNetwork);
        Read(*m, "adUnitName", s.mediation.adUnitName);
    }
    if (const json* a = Member(root, "audioAds")) {
        Read(*a, "initFails", s.audioAds.initFails);
        Read(*a, "initDelayMs", s.audioAds.initDelayMs);
        Read(*a, "available", s.audioAds.available);
        Read(*a, "reward", s.audioAds.reward);
        Read(*a, "rewardAmount", s.audioAds.rewardAmount);
    }
    if (const json* c = Member(root, "consent")) {
        Read(*c, "consentArea", s.consent.consentArea);
        Read(*c, "updateFails", s.consent.updateFails);
        Read(*c, "delayMs", s.consent.delayMs);
        Read(*c, "formAnswer", s.consent.formAnswer);
        Read(*c, "formFails", s.consent.formFails);
    }
    if (const json* a = Member(root, "analytics")) {
        Read(*a, "dependencyStatus", s.analytics.dependencyStatus);
        Read(*a, "checkDelayMs", s.analytics.checkDelayMs);
        Read(*a, "fetchResult", s.analytics.fetchResult);
        Read(*a, "fetchDelayMs", s.analytics.fetchDelayMs);
        Read(*a, "throttleSeconds", s.analytics.throttleSeconds);
        if (const json* r = Member(*a, "remoteValues")) {
            if (r->is_object()) {
                // An object here replaces the built-in values instead of merging with them: {}
                // leaves no remote values, and a file that names one key drops the other defaults.
                s.analytics.remoteValues.clear();
                for (auto it = r->begin(); it != r->end(); ++it) {
                    if (it.value().is_string()) {
                        s.analytics.remoteValues[it.key()] = it.value().get<std::string>();
                    } else {
                        // Remote values are texts; a number or flag is kept as its JSON text.
                        s.analytics.remoteValues[it.key()] = it.value().dump();
                    }
                }
            } else {
                Bad("remoteValues");
            }
        }
    }
    if (const json* a = Member(root, "attribution")) {
        Read(*a, "callbackCode", s.attribution.callbackCode);
        Read(*a, "callbackDelayMs", s.attribution.callbackDelayMs);
    }
    if (const json* p = Member(root, "presentation")) {
        Read(*p, "seconds", s.presentation.seconds);
        Read(*p, "closeEarly", s.presentation.closeEarly);
    }
    if (const json* n = Member(root, "network")) {
        if (const json* r = Member(*n, "reachable")) {
            // Read has no overload for an optional bool, so the check is written out. Unlike the
            // revenue, null is reported here; leaving the key out is how to ask the device.
            r->is_boolean() ? void(s.network.reachable = r->get<bool>()) : Bad("reachable");
        }
    }
    if (const json* k = Member(root, "keys")) {
        // The object is copied whole and its contents are not checked here; whoever looks up a key
        // must cope with a missing or odd value.
        k->is_object() ? void(s.keys = *k) : Bad("keys");
    }
    return s;
}

SdkSettings SdkSettings::Load(const std::string& path) {
    const auto text = AtomicFile::Read(path, 1u << 20);
    if (!text) {
        Log::Message("No service settings at " + path + "; the simulated services use their defaults");
        return {};
    }
    // The last argument turns exceptions off: bad syntax yields a discarded value, tested below,
    // instead of a throw.
    json j = json::parse(*text, nullptr, false);
    if (j.is_discarded()) {
        Log::Warning("The service settings in " + path +
                     " are not valid JSON; the simulated services use their defaults");
        return {};
    }
    return FromJson(j);
}

}  // namespace zv
