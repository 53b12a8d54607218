/*
 * Decides whether to download the notification file or reuse the cached text, and turns either
 * into the list of records to show. Init must come first, since Load gives up while the app name
 * is empty. Both paths of Load end in Parse, which filters by app name and drops records with no
 * shows left. The counters, paid marks, cached text and download time live in the preference
 * store, so they last between launches; the rest is static state shared by all callers.
 */
#include "game/services/KMNotificate.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <memory>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/net/HttpClient.h"
#include "engine/storage/PrefStore.h"
#include "engine/ui/Utf8.h"
#include "game/services/ServiceKeys.h"

namespace zorvane {

using namespace zv;

namespace {

constexpr const char* kCounterPrefix = "KMNotification ";
// Seconds of wall clock a transfer may take beyond the load's own time-out.
constexpr float kWallClockSlack = 10.0f;
// Counters are "KMNotification <name>"; the colon keeps these apart from any of them.
constexpr const char* kPaidPrefix = "KMNotification: Paid ";

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

// IsLoading is cleared however the load ends, also when the sequence awaiting it is stopped.
struct LoadingFlag {
    explicit LoadingFlag(bool& flag) : _flag(flag) { _flag = true; }
    ~LoadingFlag() { _flag = false; }
    // A copy would clear the flag when destroyed, while the load is still running.
    LoadingFlag(const LoadingFlag&) = delete;
    LoadingFlag& operator=(const LoadingFlag&) = delete;

  private:
    bool& _flag;
};

// A record without a name is told apart from others by its fields (FNV-1a, 64 bits).
std::string Fingerprint(const NotificationRecords::Fields& fields) {
    uint64_t h = 1469598103934665603ull;
    auto mix = [&h](std::string_view s) {
        for (const char c : s) {
            h ^= static_cast<unsigned char>(c);
            h *= 1099511628211ull;
        }
        // Closes each string with a byte that valid UTF-8 never contains, so that "ab", "c" and
        // "a", "bc" feed different bytes to the hash.
        h ^= 0xff;
        h *= 1099511628211ull;
    };
    for (const auto& [key, value] : fields) {
        mix(key);
        mix(value);
    }
    // 16 hexadecimal digits and the closing NUL.
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(h));
    return hex;
}

}  // namespace

// ------------------------------------------------------------------ one record

KMNotificate::KMNotification::KMNotification(NotificationRecords::Fields data) : _data(std::move(data)) {
    const auto name = _data.find("name");
    // Without a name the key stays empty, which the other methods read as "no counter": such a
    // record is never completed and its shows are not counted.
    if (name == _data.end() || name->second.empty()) return;
    _key = kCounterPrefix + name->second;
    // An existing counter is left alone; otherwise each new download would give a used-up record
    // its shows back.
    if (PlayerPrefs::HasKey(_key)) return;
    int shows = 0;
    if (const auto it = _data.find("shows"); it != _data.end() && !TryParseInt(it->second, shows)) shows = 0;
    // A missing, unreadable or zero "shows" counts as one show. "3" gives 3, "0" gives 1, and "-1"
    // stays -1, so that record is completed from the start.
    PlayerPrefs::SetInt(_key, shows == 0 ? 1 : shows);
    PlayerPrefs::Save();
}

bool KMNotificate::KMNotification::IsCompleted() const {
    return !_key.empty() && PlayerPrefs::GetInt(_key) <= 0;
}

std::optional<std::string> KMNotificate::KMNotification::Item(const std::string& key) const {
    const auto it = _data.find(key);
    if (it == _data.end()) return std::nullopt;
    return it->second;
}

void KMNotificate::KMNotification::SetCompleted() {
    if (_key.empty()) return;
    PlayerPrefs::SetInt(_key, 0);
    PlayerPrefs::Save();
}

void KMNotificate::KMNotification::SetShown() {
    if (_key.empty()) return;
    const int left = PlayerPrefs::GetInt(_key);
    // The lowest value stays put because subtracting 1 from it would overflow. In the usual case 1
    // becomes 0, and IsCompleted turns true.
    PlayerPrefs::SetInt(_key, left == INT32_MIN ? left : left - 1);
    PlayerPrefs::Save();
}

int KMNotificate::KMNotification::Reward() const {
    int coins = 0;
    const auto it = _data.find("reward");
    if (it == _data.end() || !TryParseInt(it->second, coins)) return 0;
    // "20000" gives 15000 and "-5" gives 0.
    return std::clamp(coins, 0, kMaxReward);
}

std::string KMNotificate::KMNotification::PaidKey() const {
    const auto name = _data.find("name");
    // A named record is known by its name alone, so changing its other fields does not pay again,
    // while a nameless one with a changed field counts as new. The "name " part keeps a name that
    // looks like a fingerprint from matching one.
    return kPaidPrefix + (name != _data.end() && !name->second.empty() ? "name " + name->second : Fingerprint(_data));
}

int KMNotificate::KMNotification::ClaimReward() {
    const int coins = Reward();
    if (coins <= 0) return 0;
    const std::string paid = PaidKey();
    if (PlayerPrefs::GetInt(paid) != 0) {
        Log::Message("The reward of this notification was paid before");
        return 0;
    }
    // Marked and flushed before the coins are handed out: if the game stops in between, the reward
    // is lost and not paid twice.
    PlayerPrefs::SetInt(paid, 1);
    PlayerPrefs::Save();
    return coins;
}

// ------------------------------------------------------------------ the service

void KMNotificate::Init(const std::string& appName, std::chrono::seconds frequency, bool test) {
    s_notifications.clear();
    s_appName = appName;
    s_frequency = frequency;
    s_test = test;
}

void KMNotificate::SetEndpointOverride(std::string endpoint) {
    s_endpointOverride = std::move(endpoint);
}

// PublicLink and TestLink append paths that begin with "/", hence the trimming. An endpoint made
// only of slashes ends up empty, which Load treats as not configured.
std::string KMNotificate::Endpoint() {
    std::string endpoint = s_endpointOverride.empty() ? ServiceKeys::Current().notificationsEndpoint
                                                      : s_endpointOverride;
    while (!endpoint.empty() && endpoint.back() == '/') endpoint.pop_back();
    return endpoint;
}

void KMNotificate::SetClock(std::function<std::time_t()> clock) {
    s_clock = std::move(clock);
}

// Resets the static state only; counters, paid marks, cache and download time stay in the
// preference store.
void KMNotificate::ResetForTests() {
    s_isLoading = false;
    s_notifications.clear();
    s_appName.clear();
    s_frequency = std::chrono::seconds{0};
    s_test = false;
    s_endpointOverride.clear();
    s_clock = nullptr;
}

bool KMNotificate::TryParseInt(std::string_view text, int& out) {
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
    // std::from_chars takes a minus sign but no plus, so the plus is removed here. " +7 " gives 7.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty()) return false;
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be used up, so "7x" fails. On failure `out` keeps its value.
    if (error != std::errc() || end != text.data() + text.size()) return false;
    out = value;
    return true;
}

std::string KMNotificate::FormatLocalTime(std::time_t time) {
    std::tm local{};
    localtime_r(&time, &local);
    char text[32];
    std::strftime(text, sizeof text, "%m/%d/%Y %H:%M:%S", &local);
    return text;
}

std::optional<std::time_t> KMNotificate::ParseLocalTime(std::string_view text) {
    std::tm local{};
    const std::string s(text);
    char rest = 0;
    // Exactly 6 conversions must succeed. Any character after the seconds fills `rest`, makes it 7
    // and rejects the text.
    if (std::sscanf(s.c_str(), "%2d/%2d/%4d %2d:%2d:%2d%c", &local.tm_mon, &local.tm_mday, &local.tm_year,
                    &local.tm_hour, &local.tm_min, &local.tm_sec, &rest) != 6)
        return std::nullopt;
    if (local.tm_mon < 1 || local.tm_mon > 12 || local.tm_mday < 1 || local.tm_mday > 31 || local.tm_hour > 23 ||
        local.tm_min > 59 || local.tm_sec > 60)
        return std::nullopt;
    // std::tm counts months from 0 and years from 1900, so month 12 becomes 11 and year 2000
    // becomes 100.
    local.tm_mon -= 1;
    local.tm_year -= 1900;
    // Lets mktime work out whether daylight saving time applies, as the stored text does not say.
    local.tm_isdst = -1;
    const std::time_t t = std::mktime(&local);
    if (t == static_cast<std::time_t>(-1)) return std::nullopt;
    return t;
}

bool KMNotificate::DownloadDue() {
    const std::time_t now = s_clock ? s_clock() : std::time(nullptr);
    // No download yet reads as the earliest time there is: due.
    if (!PlayerPrefs::HasKey(kLastLoadKey)) return true;
    const std::string stored = PlayerPrefs::GetString(kLastLoadKey);
    const std::optional<std::time_t> last = ParseLocalTime(stored);
    if (!last) {
        Log::Warning("The time of the last notification download (\"" + stored + "\") cannot be read; loading again");
        return true;
    }
    // A last download in the future (the clock was set back) does not hold off the next one.
    if (*last > now) return true;
    // With a frequency of 3600 seconds, a download 3599 seconds ago still holds and one 3600
    // seconds ago is due.
    return std::difftime(now, *last) >= static_cast<double>(s_frequency.count());
}

std::vector<KMNotificate::KMNotification> KMNotificate::Parse(std::string_view text) {
    // A text from the network need not be valid UTF-8; what is shown of it is.
    const std::string clean = Utf8::Encode(Utf8::Decode(text));
    NotificationRecords scan = NotificationRecords::Scan(clean);
    // An error is only logged; the records the scan did return are still used.
    if (!scan.error.empty()) Log::Error("KMNotificate " + scan.error);
    std::vector<KMNotification> out;
    for (NotificationRecords::Fields& fields : scan.records) {
        // For the app "A", a record is kept when its appName is absent, empty, "A" or "-B"; "B"
        // and "-A" are skipped.
        const auto app = fields.find("appName");
        if (app != fields.end() && !app->second.empty()) {
            const std::string& name = app->second;
            if (name.front() == '-') {
                if (name.compare(1, std::string::npos, s_appName) == 0) continue;
            } else if (name != s_appName) {
                continue;
            }
        }
        // Constructed only after the app filter, because the constructor may write a counter to
        // the store, and records for other apps should leave none.
        KMNotification record(std::move(fields));
        if (!record.IsCompleted()) out.push_back(std::move(record));
    }
    return out;
}

// onLoaded runs only after the cache was read or a download accepted. The early exits, a time-out
// and a failed answer end the sequence without calling it, so a caller must not wait for it.
zv::Sequence KMNotificate::Load(float timeout, OnLoaded onLoaded) {
    if (s_appName.empty()) {
        Log::Warning("KMNotificate is not inited!");
        co_return;
    }
    if (s_isLoading) {
        Log::Warning("KMNotificate is already loading!");
        co_return;
    }
    // Set after the check above, so that a rejected second call does not clear the flag of the
    // load still running.
    const LoadingFlag loading(s_isLoading);

    if (!DownloadDue()) {
        // Parsed anew each time, so records used up since the last load drop out.
        s_notifications = Parse(PlayerPrefs::GetString(kCacheKey));
        if (onLoaded) onLoaded(s_notifications);
        co_return;
    }
    if (Endpoint().empty()) {
        Log::Message("No notification endpoint is configured; no notifications are fetched");
        co_return;
    }

    const std::string url = s_test ? TestLink() : PublicLink();
    // The load's own limit is `timeout` of the game's real time, checked each frame below; the
    // transfer's wall-clock limit only backs it up, with room for frames slower than the clock.
    HttpOptions options;
    options.totalTimeoutSeconds = std::max(0.05f, timeout) + kWallClockSlack;
    options.connectTimeoutSeconds = options.totalTimeoutSeconds;
    // One byte over the limit tells a file of exactly 1048576 bytes, which is accepted, from a
    // longer one.
    options.maxBodyBytes = kMaxBytes + 1;
    options.maxRedirects = 3;
    const double start = Time::RealtimePrecise();
    std::unique_ptr<HttpRequest> request = HttpRequest::Start(url, options);
    for (;;) {
        co_await EndOfFrame();
        // Checked before the poll, so an answer first seen in the frame that reaches the limit is
        // dropped.
        if (Time::RealtimePrecise() - start >= timeout) {
            Log::Warning("The notifications did not arrive in time; none are shown");
            break;
        }
        if (!request->Poll()) continue;
        const HttpResponse& response = request->Response();
        if (!response.completed) {
            Log::Warning("The notifications could not be fetched: " + response.error);
        } else if (!response.IsSuccess()) {
            Log::Warning("The notification server answered " + std::to_string(response.status) +
                         "; the cached notifications stay");
        } else if (response.truncated || response.body.size() > kMaxBytes) {
            Log::Warning("The notification file is larger than 1 MiB; it is not read");
        } else {
            const std::string text = Utf8::Encode(Utf8::Decode(response.body));
            s_notifications = Parse(text);
            // The whole text is cached, not the filtered list, so a later read applies the app
            // name and counters of that moment.
            PlayerPrefs::SetString(kCacheKey, text);
            PlayerPrefs::SetString(kLastLoadKey, FormatLocalTime(s_clock ? s_clock() : std::time(nullptr)));
            if (onLoaded) onLoaded(s_notifications);
        }
        break;
    }
}

}  // namespace zorvane
