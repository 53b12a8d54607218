#pragma once
// Whether a window's desktop has a window manager. On a bare X server there is none: nothing
// carries out the window's requests to go full screen or to keep a minimum size, so the game
// window does those itself.
struct SDL_Window;

namespace zv {

bool HasWindowManager(SDL_Window* window);

}  // namespace zv
