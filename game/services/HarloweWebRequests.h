#pragma once
// The web probe: fetches a page over HTTP and returns the first 80 characters of its body,
// or an empty text when the fetch fails. Synchronous: the caller waits for the answer, at
// most `timeoutSeconds`.
#include <string>

namespace zorvane {

class HarloweWebRequests {
  public:
    static constexpr int kProbeChars = 80;

    // On success (status 200 to 299) always 80 characters: the body's first characters,
    // then NUL characters for the rest. Any other status or any failure: "".
    static std::string GetHtmlFromUrl(const std::string& url);

    // The longest the probe may block (the connection alone at most 5 s of it).
    static float TimeoutSeconds();
    static void SetTimeoutSeconds(float seconds);
};

}  // namespace zorvane
