#pragma once
// Opens a web address in the desktop's browser. Only http:// and https:// addresses
// without blanks or control characters are passed on, and never through a shell.
#include <functional>
#include <string>

namespace zv {

class UrlOpener {
  public:
    // False (logged) when the address is refused or the browser could not be started.
    static bool Open(const std::string& url);
    // Whether Open would pass this address on.
    static bool IsAllowed(const std::string& url);
    // Tests receive the addresses instead of a browser (an empty function restores it).
    static void SetHandler(std::function<void(const std::string&)> handler);
};

}  // namespace zv
