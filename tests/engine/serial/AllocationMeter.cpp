/*
 * Replaces the global operator new and delete so that memory passing through them updates two
 * shared atomic counters, the live bytes and their peak. A meter remembers the live count at its
 * start and reports how far the peak rose above it.
 */
#include "AllocationMeter.h"

#include <malloc.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
std::atomic<size_t> g_live{0};
std::atomic<size_t> g_peak{0};

void* Allocate(size_t n) {
    // A request for zero bytes must still yield a distinct non-null pointer.
    void* p = std::malloc(n ? n : 1);
    if (!p) throw std::bad_alloc();
    const size_t live = g_live.fetch_add(malloc_usable_size(p)) + malloc_usable_size(p);
    size_t peak = g_peak.load();
    // A failed exchange reloads peak, so the loop also ends once another thread has stored a
    // higher value.
    while (live > peak && !g_peak.compare_exchange_weak(peak, live)) {
    }
    return p;
}

void Release(void* p) {
    if (!p) return;
    g_live.fetch_sub(malloc_usable_size(p));
    std::free(p);
}
}  // namespace

void* operator new(size_t n) {
    return Allocate(n);
}
void* operator new[](size_t n) {
    return Allocate(n);
}
void operator delete(void* p) noexcept {
    Release(p);
}
void operator delete[](void* p) noexcept {
    Release(p);
}
void operator delete(void* p, size_t) noexcept {
    Release(p);
}
void operator delete[](void* p, size_t) noexcept {
    Release(p);
}

namespace zv::serial::test {

AllocationMeter::AllocationMeter() : _base(g_live.load()) {
    // Resets the peak shared by all meters, so overlapping meters would disturb each other.
    g_peak.store(_base);
}

size_t AllocationMeter::PeakBytes() const {
    const size_t peak = g_peak.load();
    return peak > _base ? peak - _base : 0;
}

}  // namespace zv::serial::test
