#pragma once
// Remote notifications: short messages the studio can show players without a new release.
// A text file of records (NotificationRecords) lies at a configured web endpoint; it is
// fetched at most once per `frequency`, the last good text is kept in the preference store,
// and its records are filtered by app name and by how often each was shown. Each named
// record keeps a counter of the shows it has left ("KMNotification <name>").
//
// The endpoint is configuration: "notificationsEndpoint" in the "keys" section of sdk.json,
// or the --notifications-url option. It is empty by default, so a fresh game asks nothing of
// the network. Only a whole 2xx answer of at most 1 MiB, within the load's time-out, is read
// and cached; anything else leaves the cache as it was and is tried again at the next launch.
#include <chrono>
#include <ctime>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Sequence.h"
#include "game/services/NotificationRecords.h"

namespace zorvane {

class KMNotificate {
  public:
    static constexpr const char* kLastLoadKey = "KMNotification: Last Load";
    static constexpr const char* kCacheKey = "KMNotification: Loaded Cache";
    static constexpr const char* kPublicPath = "/Kelmora%20Notifications/Notifications.txt";
    static constexpr const char* kTestPath = "/Kelmora%20Notifications/Notifications%20test.txt";
    // The most that is read of an answer.
    static constexpr size_t kMaxBytes = 1u << 20;
    // The coins one record may give.
    static constexpr int kMaxReward = 15000;

    class KMNotification {
      public:
        explicit KMNotification(NotificationRecords::Fields data);

        // The record has a counter and no shows left.
        bool IsCompleted() const;
        // The record's value for `key`, or none.
        std::optional<std::string> Item(const std::string& key) const;
        // No shows left (stored and flushed); nothing for a record without a counter.
        void SetCompleted();
        // One show fewer (stored and flushed); nothing for a record without a counter.
        void SetShown();
        // The coins of "reward" (0 when absent or not a number), within 0..kMaxReward.
        int Reward() const;
        // The reward, the first time it is asked for this record (remembered in the store);
        // 0 every later time.
        int ClaimReward();

        const std::string& CounterKey() const { return _key; }
        const NotificationRecords::Fields& Data() const { return _data; }

      private:
        std::string PaidKey() const;

        NotificationRecords::Fields _data;
        std::string _key;
    };
    using OnLoaded = std::function<void(const std::vector<KMNotification>&)>;

    static bool IsLoading() { return s_isLoading; }
    static const std::vector<KMNotification>& Notifications() { return s_notifications; }

    static void Init(const std::string& appName, std::chrono::seconds frequency, bool test);
    // Fetches the file when the last download is older than the frequency (else reads the
    // cached text) and keeps its records in Notifications. Waits at most `timeout` seconds of
    // real time for the answer. A timed sequence: await it from a component's sequence.
    static zv::Sequence Load(float timeout, OnLoaded onLoaded = {});
    // The records of `text` that are meant for this app and not used up.
    static std::vector<KMNotification> Parse(std::string_view text);

    // The configured endpoint (the command line's, else sdk.json's), without a trailing "/".
    static std::string Endpoint();
    // The command line's endpoint; an empty text falls back to sdk.json.
    static void SetEndpointOverride(std::string endpoint);
    static std::string PublicLink() { return Endpoint() + kPublicPath; }
    static std::string TestLink() { return Endpoint() + kTestPath; }

    // A whole number as the menu reads "shows", "reward" and "gameProgress": blanks around
    // it and a sign allowed, nothing else; false when it is not one or does not fit.
    static bool TryParseInt(std::string_view text, int& out);
    // The local time as stored under kLastLoadKey ("MM/dd/yyyy HH:mm:ss"), and back.
    static std::string FormatLocalTime(std::time_t time);
    static std::optional<std::time_t> ParseLocalTime(std::string_view text);

    // The wall clock the once-a-day rule reads (tests set their own).
    static void SetClock(std::function<std::time_t()> clock);
    static void ResetForTests();

  private:
    static bool DownloadDue();

    static inline bool s_isLoading = false;
    static inline std::vector<KMNotification> s_notifications;
    static inline std::string s_appName;
    static inline std::chrono::seconds s_frequency{0};
    static inline bool s_test = false;
    static inline std::string s_endpointOverride;
    static inline std::function<std::time_t()> s_clock;
};

}  // namespace zorvane
