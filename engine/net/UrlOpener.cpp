/*
 * Checks a web address, then gives it to the installed handler or, without one, to an xdg-open
 * process. A mutex guards the handler, which may be replaced from another thread.
 */
#include "engine/net/UrlOpener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cctype>
#include <mutex>
#include <thread>

#include "engine/core/Log.h"

extern char** environ;

namespace zv {

namespace {
std::mutex g_mutex;
std::function<void(const std::string&)> g_handler;
}  // namespace

bool UrlOpener::IsAllowed(const std::string& url) {
    std::string head = url.substr(0, 8);
    std::transform(head.begin(), head.end(), head.begin(), [](unsigned char c) { return std::tolower(c); });
    const size_t scheme = head.starts_with("https://") ? 8 : head.starts_with("http://") ? 7 : 0;
    if (scheme == 0 || url.size() <= scheme || url.size() > 2048) return false;
    // Compared as unsigned so that bytes above 0x7f pass; as negative chars they would count as
    // control characters.
    return std::none_of(url.begin(), url.end(), [](unsigned char c) { return c <= 0x20 || c == 0x7f; });
}

void UrlOpener::SetHandler(std::function<void(const std::string&)> handler) {
    std::lock_guard lock(g_mutex);
    g_handler = std::move(handler);
}

bool UrlOpener::Open(const std::string& url) {
    if (!IsAllowed(url)) {
        Log::Warning("Refused to open the address \"" + url + "\"");
        return false;
    }
    {
        std::lock_guard lock(g_mutex);
        if (g_handler) {
            // Called with the lock held, so a handler must not itself call Open or SetHandler.
            g_handler(url);
            return true;
        }
    }
    std::string program = "xdg-open";
    // argv needs writable strings, hence the copy.
    std::string arg = url;
    char* argv[] = {program.data(), arg.data(), nullptr};
    pid_t pid = 0;
    if (posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ) != 0) {
        Log::Warning("Could not start the browser for " + url);
        return false;
    }
    // The opener hands the address to the browser and exits; reap it without blocking the game.
    std::thread([pid] {
        int status = 0;
        waitpid(pid, &status, 0);
    }).detach();
    return true;
}

}  // namespace zv
