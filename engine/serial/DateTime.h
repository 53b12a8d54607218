#pragma once
// A date and time as the object-graph format stores it: 100-ns ticks since 0001-01-01 and a
// kind (unspecified, UTC or local wall-clock time).
#include <cstdint>
#include <string>

namespace zv {

enum class DateTimeKind : uint8_t { Unspecified = 0, Utc = 1, Local = 2 };

struct DateTime {
    int64_t ticks = 0;  // 0 is the zero date, 0001-01-01 00:00:00
    DateTimeKind kind = DateTimeKind::Unspecified;

    static constexpr int64_t kTicksPerSecond = 10'000'000;
    static constexpr int64_t kMaxTicks = 3'155'378'975'999'999'999;  // 9999-12-31 23:59:59.9999999
    static constexpr int64_t kUnixEpochTicks = 621'355'968'000'000'000;

    // The current local wall-clock time.
    static DateTime Now();
    static DateTime FromUnixSeconds(double seconds, DateTimeKind kind);

    // The 64-bit stored form: ticks in the low 62 bits, the kind in the top two.
    uint64_t ToBinary() const;
    // Ticks past the largest date are clamped; the kind 3 (local, ambiguous hour) reads as local.
    static DateTime FromBinary(uint64_t bits);

    bool IsZero() const { return ticks == 0; }
    // "2024-05-01 13:45:07" (for logs and labels).
    std::string ToString() const;

    bool operator==(const DateTime&) const = default;
    auto operator<=>(const DateTime& o) const { return ticks <=> o.ticks; }
};

}  // namespace zv
