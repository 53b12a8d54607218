/*
 * Holds the screen size in atomics, so threads can read it while SetSize writes, and keeps both
 * numbers at least 1.
 */
#include "engine/render/Screen.h"

#include <algorithm>
#include <atomic>

namespace zv {

namespace {
std::atomic<int> g_width{1280};
std::atomic<int> g_height{720};
}  // namespace

int Screen::Width() {
    return g_width;
}
int Screen::Height() {
    return g_height;
}
void Screen::SetSize(int width, int height) {
    g_width = std::max(1, width);
    g_height = std::max(1, height);
}

}  // namespace zv
