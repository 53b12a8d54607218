/*
 * Answers whether a network is present, from a forced value if one is set and otherwise from the
 * interface list of getifaddrs.
 */
#include "engine/net/Reachability.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>

#include <atomic>

namespace zv {

namespace {
// -1: no override; 0 or 1: the forced answer.
std::atomic<int> g_override{-1};
}  // namespace

bool Reachability::IsReachable() {
    const int forced = g_override.load();
    if (forced >= 0) return forced == 1;
    return InterfacesReachable();
}

void Reachability::SetOverride(std::optional<bool> reachable) {
    g_override.store(reachable ? (*reachable ? 1 : 0) : -1);
}

bool Reachability::InterfacesReachable() {
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return false;
    bool found = false;
    for (ifaddrs* a = list; a && !found; a = a->ifa_next) {
        // An entry may carry no address, so this comes before the family is read.
        if (!a->ifa_addr) continue;
        const int family = a->ifa_addr->sa_family;
        if (family != AF_INET && family != AF_INET6) continue;
        if ((a->ifa_flags & IFF_UP) == 0 || (a->ifa_flags & IFF_LOOPBACK) != 0) continue;
        found = true;
    }
    // The list belongs to the caller of getifaddrs; the loop ends through `found` instead of
    // returning, so this line is reached.
    freeifaddrs(list);
    return found;
}

}  // namespace zv
