#pragma once
// The reward item of a built-in level (a vehicle, a prop, a level, a character or a pack of
// coins): its stored progress in percent (a plain entry under the item's own name), how much
// one completed run adds to it, the coins of the four coin packs, and where its icon is.
// Shared by the level cards of the menu and the end screen of a run.
#include <memory>
#include <string>

namespace zv {
class Sprite;
}

namespace zorvane {

class LevelReward {
  public:
    // The coins of a coin pack ("10000 Coin" ... "100000 Coin"); 0 for any other item.
    static int CoinPack(const std::string& itemName);
    // What one completed normal run adds: 25, 20 or 10 by the item's name.
    static int ProgressStep(const std::string& itemName);
    // The stored progress (default 0).
    static int Progress(const std::string& itemName);
    // Adds the item's step when the progress is 99 or less and stores the sum (no flush);
    // the new progress. From 0 it reaches exactly 100 and stays there.
    static int Advance(const std::string& itemName);

    // The item's icon: the first of the reward icon folders that holds one.
    struct Icon {
        std::shared_ptr<zv::Sprite> sprite;
        bool levelIcon = false;  // found among the level icons (they get an outline)
    };
    static Icon FindIcon(const std::string& itemName);
};

}  // namespace zorvane
