#pragma once
// Whether the device has a network it could reach: any interface other than loopback
// that is up and has an address. Tests force an answer with SetOverride.
#include <optional>

namespace zv {

class Reachability {
  public:
    static bool IsReachable();
    // A fixed answer for every later call (nullopt: ask the interfaces again). Any thread.
    static void SetOverride(std::optional<bool> reachable);
    // What the interfaces say, ignoring the override.
    static bool InterfacesReachable();
};

}  // namespace zv
