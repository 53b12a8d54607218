#pragma once
// The pictures of the impacts and of the sandbox's run controls, in the menus' clean vector
// style: the slot machine's symbols (thunder, coin, black hole, missile, bomb) on its reels
// and the impact buttons, and the doll, vehicle, prop and hand of the spawn and drag switches.
#include <memory>

namespace zv {
class Sprite;
}

namespace zorvane {

enum class ImpactIcon { Thunder, Coin, BlackHole, Missile, Bomb, Doll, Vehicle, Prop, Hand };

class ImpactArt {
  public:
    // The picture `size` canvas units across (drawn at the screen's density, shared).
    static std::shared_ptr<zv::Sprite> Icon(ImpactIcon icon, float size);
    // The symbol of a slot-machine outcome (0 thunder, 1 jackpot, 2 black hole, 3 missiles, 4 bombs).
    static ImpactIcon OutcomeIcon(int outcome);
};

}  // namespace zorvane
