/*
 * Converts between the system clock, Unix seconds, the stored 64-bit form and readable text, with
 * 100-ns ticks since 0001-01-01 as the common measure. The kind travels beside the ticks as a
 * label; ToString and the conversions do not shift the time by it. Now is the one place that
 * applies a time zone offset.
 */
#include "engine/serial/DateTime.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>

namespace zv {

DateTime DateTime::Now() {
    const auto now = std::chrono::system_clock::now();
    const auto since = now.time_since_epoch();
    const auto secs = std::chrono::duration_cast<std::chrono::seconds>(since);
    // The part below one second, in 100-ns ticks: 0.25 s is 250,000,000 ns, which gives 2,500,000.
    const auto sub = std::chrono::duration_cast<std::chrono::nanoseconds>(since - secs).count() / 100;
    const std::time_t t = static_cast<std::time_t>(secs.count());
    std::tm local{};
    localtime_r(&t, &local);
    const int64_t offset = local.tm_gmtoff;
    DateTime d;
    // Local wall-clock ticks are UTC plus the zone's offset, which is 7200 seconds at UTC+2.
    d.ticks = kUnixEpochTicks + (static_cast<int64_t>(t) + offset) * kTicksPerSecond + sub;
    d.kind = DateTimeKind::Local;
    return d;
}

DateTime DateTime::FromUnixSeconds(double seconds, DateTimeKind kind) {
    DateTime d;
    d.ticks = std::clamp<int64_t>(
        kUnixEpochTicks + static_cast<int64_t>(std::llround(seconds * kTicksPerSecond)), 0, kMaxTicks);
    d.kind = kind;
    return d;
}

uint64_t DateTime::ToBinary() const {
    // The largest tick count is below 2^62, so clamped ticks leave the top two bits free for the
    // kind. A negative count would set them.
    const uint64_t t = static_cast<uint64_t>(std::clamp<int64_t>(ticks, 0, kMaxTicks));
    return t | (static_cast<uint64_t>(kind) << 62);
}

DateTime DateTime::FromBinary(uint64_t bits) {
    DateTime d;
    d.ticks = std::min<int64_t>(static_cast<int64_t>(bits & 0x3FFF'FFFF'FFFF'FFFFull), kMaxTicks);
    const auto k = static_cast<uint8_t>(bits >> 62);
    // Kind 3 becomes Local, which ToBinary writes as 2, so such a value does not come back bit for
    // bit.
    d.kind = k == 1 ? DateTimeKind::Utc : (k == 0 ? DateTimeKind::Unspecified : DateTimeKind::Local);
    return d;
}

std::string DateTime::ToString() const {
    // Civil date from days since 0001-01-01 (proleptic Gregorian).
    int64_t days = ticks / (kTicksPerSecond * 86400);
    int64_t secs = (ticks / kTicksPerSecond) % 86400;
    // Shift to days since 0000-03-01 for the standard era algorithm.
    int64_t z = days + 306;
    // An era is 400 years, or 146097 days. Years are counted from March, which puts the leap day
    // last.
    const int64_t era = z / 146097;
    const int64_t doe = z - era * 146097;
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    int64_t y = yoe + era * 400;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    // Months count from March as 0. For 1970-01-01, z is 719468: era 4, yoe 369, doy 306, mp 10,
    // so day 1 of month 1.
    const int64_t mp = (5 * doy + 2) / 153;
    const int64_t d = doy - (153 * mp + 2) / 5 + 1;
    const int64_t m = mp < 10 ? mp + 3 : mp - 9;
    // January and February belong to the March-based year before: 1969 becomes 1970 in that
    // example.
    if (m <= 2) ++y;
    char buf[40];
    std::snprintf(buf, sizeof buf, "%04lld-%02lld-%02lld %02lld:%02lld:%02lld", static_cast<long long>(y),
                  static_cast<long long>(m), static_cast<long long>(d), static_cast<long long>(secs / 3600),
                  static_cast<long long>(secs / 60 % 60), static_cast<long long>(secs % 60));
    return buf;
}

}  // namespace zv
