#pragma once
// The look of every character of the catalogue: colours, head, accessory, body variant.
#include <string>
#include <vector>

namespace dolls {

enum class Accessory {
    None,
    Cap,      // a cap with a peak to the front
    Fedora,   // a hat with a brim and a band
    Helmet,   // a round helmet with a visor slit
    Visor,    // a square robot head with a glowing strip
    Hood,     // a hood over the head
    Ears,     // round ears and a face patch
    BatEars,  // big pointed ears
    Camera,   // the head is a camera
    Headband,
    Hair,       // side-parted hair, in the hair colour
    Crown,      // a small crown
    PrisonCap,
};

struct Look {
    std::string name;  // the template's file name
    int variant = 0;   // 0, 1, 2: a head of radius 0.25, 0.34, 0.42 at 2.075, 2.3, 2.6
    std::string body;  // torso
    std::string arms;  // sleeves
    std::string legs;  // trousers
    std::string skin;  // head and hands
    std::string shoes;
    std::string accent;  // accessory, belt, tie
    Accessory accessory = Accessory::None;
    bool stripes = false;  // striped torso and trousers
    bool tie = false;
    bool heavy = false;  // broader and heavier
    bool cape = false;   // a cape from the shoulders (drawn on the chest)
    std::string hair = "#b9b3a6";
};

const std::vector<Look>& Looks();

}  // namespace dolls
