/*
 * Keeps one registered Help per scene and offers small helpers for stored dates, text, chance,
 * counting and an online check. The date check reads and writes a stored entry, while the counter
 * and the online check are sequences that give control back between frames and report through a
 * callback.
 */
#include "game/data/Help.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include <utf8proc.h>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/net/HttpClient.h"
#include "game/data/StoredEntry.h"

namespace zorvane {

ZV_REGISTER(Help) {
    t.Field("connectionCheckUrl", &Help::connectionCheckUrl);
}

void Help::Awake() {
    if (Help* live = instance.Get(); live && live != this) {
        Destroy(GetGameObject());
        return;
    }
    instance = this;
}

void Help::OnDestroy() {
    // A surplus copy destroyed by Awake also ends up here and must not clear the registration of
    // the live one.
    if (instance.Get() == this) instance.Reset();
}

namespace {

std::optional<std::tm> ParseDate(const std::string& text) {
    std::tm t{};
    int consumed = 0;
    // %n is not counted among the six fields; it gives the length read, so text after the seconds
    // makes the date invalid.
    if (std::sscanf(text.c_str(), "%2d/%2d/%4d %2d:%2d:%2d%n", &t.tm_mon, &t.tm_mday, &t.tm_year, &t.tm_hour,
                    &t.tm_min, &t.tm_sec, &consumed) != 6 ||
        consumed != static_cast<int>(text.size())) {
        return std::nullopt;
    }
    if (t.tm_mon < 1 || t.tm_mon > 12 || t.tm_mday < 1 || t.tm_mday > 31 || t.tm_hour > 23 || t.tm_min > 59 ||
        t.tm_sec > 60) {
        return std::nullopt;
    }
    // std::tm counts months from 0 and years from 1900.
    t.tm_mon -= 1;
    t.tm_year -= 1900;
    return t;
}

std::string FormatDate(std::time_t when) {
    std::tm t{};
    localtime_r(&when, &t);
    char buf[32];
    std::strftime(buf, sizeof buf, "%m/%d/%Y %H:%M:%S", &t);
    return buf;
}

}  // namespace

bool Help::IsNextDay(const std::string& dataName) {
    return IsNextDay(dataName, std::time(nullptr));
}

bool Help::IsNextDay(const std::string& dataName, std::time_t now) {
    if (const auto stored = StoredEntry::ReadString(dataName)) {
        if (auto date = ParseDate(*stored)) {
            // From the start of the stored day.
            date->tm_hour = date->tm_min = date->tm_sec = 0;
            // Lets mktime work out whether daylight saving time applies on that day.
            date->tm_isdst = -1;
            const std::time_t dayStart = std::mktime(&*date);
            // An entry stored at 23:50 and checked at 00:10 the next day is 24 h 10 min past its
            // day's start, so it counts as a new day. A clock set back gives a negative difference
            // and returns false.
            if (dayStart != static_cast<std::time_t>(-1) && std::difftime(now, dayStart) < 24.0 * 60 * 60) {
                return false;
            }
        } else {
            StoredEntry::ReportDamaged(dataName, "a date");
        }
    }
    StoredEntry::WriteString(dataName, FormatDate(now));
    return true;
}

std::string Help::AddSpaceBetweenWord(const std::string& text) {
    std::string out;
    const auto* bytes = reinterpret_cast<const utf8proc_uint8_t*>(text.data());
    utf8proc_ssize_t at = 0;
    const auto size = static_cast<utf8proc_ssize_t>(text.size());
    bool first = true;
    while (at < size) {
        utf8proc_int32_t cp = 0;
        utf8proc_ssize_t len = utf8proc_iterate(bytes + at, size - at, &cp);
        if (len <= 0) len = 1;  // a broken byte is kept as it is
        // Each capital is split off, so "TNTBox" becomes "T N T Box". A broken byte yields no
        // valid code point, hence the check on cp.
        if (!first && cp >= 0 && utf8proc_isupper(cp)) out += ' ';
        out.append(text, static_cast<size_t>(at), static_cast<size_t>(len));
        at += len;
        first = false;
    }
    return out;
}

bool Help::IsRandomWithChange(int change) {
    return change >= zv::Random::Range(1, 101);
}

zv::Sequence Help::CountToTarget(std::function<void(int)> callback, int start, int end, float duration) {
    int value = start;
    // When start equals end the callback is never called.
    while (value != end) {
        const float dt = zv::Time::DeltaTime();
        long long step = 0;
        if (duration <= 0.0f) {
            step = static_cast<long long>(end) - value;  // no time to count in: straight to the end
        } else if (dt > 0.0f) {
            // The frame's share of the distance, cut to a whole number: 0 to 100 in 2 s at 0.125 s
            // a frame is 6.25, so 6 a frame and 17 frames.
            const double exact = static_cast<double>(end - start) / (static_cast<double>(duration) / dt);
            step = static_cast<long long>(std::clamp(exact, -4.0e9, 4.0e9));
        }
        // At least one in the direction of the end, so the count always arrives.
        if (step == 0) step = end > start ? 1 : -1;
        // Added in 64 bits so that a step beyond the int range is held at end instead of wrapping.
        const long long next = static_cast<long long>(value) + step;
        value = static_cast<int>(end > start ? (next > end ? end : next) : (next < end ? end : next));
        if (callback) callback(value);
        if (value != end) co_await zv::NextFrame();
    }
}

zv::Sequence Help::CheckInternetConnection(std::function<void(bool)> callback) {
    // The sequence owns the request across its waits; the response is read only once Poll reports
    // the end.
    const std::unique_ptr<zv::HttpRequest> request = zv::HttpRequest::Start(connectionCheckUrl);
    while (!request->Poll()) co_await zv::NextFrame();
    const bool online = request->Response().IsSuccess();
    if (callback) callback(online);
}

}  // namespace zorvane
