#pragma once
// SDL's physical keys as the game's key codes (KeyCode::None for keys the game has no name for).
#include <SDL_scancode.h>

#include "engine/core/Input.h"

namespace zv {

KeyCode KeyFromScancode(SDL_Scancode scancode);

}  // namespace zv
