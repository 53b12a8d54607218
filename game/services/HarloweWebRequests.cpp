#include "game/services/HarloweWebRequests.h"

#include <algorithm>
#include <atomic>

#include "engine/net/HttpClient.h"

namespace zorvane {

namespace {
std::atomic<float> g_timeout{5.0f};

// The length of the UTF-8 sequence starting at `s[i]`, or 0 when it is not a whole valid one.
size_t SequenceLength(const std::string& s, size_t i) {
    const auto c = static_cast<unsigned char>(s[i]);
    const size_t n = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
    if (n == 0 || i + n > s.size()) return 0;
    for (size_t k = 1; k < n; ++k) {
        if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return 0;
    }
    return n;
}
}  // namespace

float HarloweWebRequests::TimeoutSeconds() {
    return g_timeout.load();
}
void HarloweWebRequests::SetTimeoutSeconds(float seconds) {
    g_timeout.store(std::max(0.05f, seconds));
}

std::string HarloweWebRequests::GetHtmlFromUrl(const std::string& url) {
    zv::HttpOptions options;
    options.totalTimeoutSeconds = TimeoutSeconds();
    options.connectTimeoutSeconds = std::min(5.0f, options.totalTimeoutSeconds);
    options.maxBodyBytes = kProbeChars * 4;  // enough for 80 characters of any width
    const zv::HttpResponse response = zv::HttpClient::Get(url, options);
    if (!response.IsSuccess()) return {};

    // The body as characters (an invalid byte reads as U+FFFD), then padded with NUL.
    std::string out;
    int chars = 0;
    for (size_t i = 0; i < response.body.size() && chars < kProbeChars; ++chars) {
        const size_t n = SequenceLength(response.body, i);
        if (n == 0) {
            // A sequence cut by the size limit at the very end is left out, not replaced.
            if (response.truncated && response.body.size() - i < 4) break;
            out += "\xEF\xBF\xBD";
            ++i;
        } else {
            out.append(response.body, i, n);
            i += n;
        }
    }
    out.append(static_cast<size_t>(kProbeChars - chars), '\0');
    return out;
}

}  // namespace zorvane
