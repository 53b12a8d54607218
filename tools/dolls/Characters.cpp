/*
 * Holds the table of character looks from which the doll art is coloured and dressed. Rows are
 * positional, so their order must follow the fields of Look; fields left off at the end keep their
 * defaults.
 */
#include "tools/dolls/Characters.h"

namespace dolls {

const std::vector<Look>& Looks() {
    // Built on the first call and kept until the program ends, so references to it stay valid.
    // After the accessory come stripes, tie, heavy, cape and hair: "false, true" gives Grey Noir a
    // tie without stripes, while Supre Men spells out four flags to reach its hair colour. Mr.
    // President stops at the tie and gets the default hair. Colours must be written "#rrggbb", the
    // one form ParseHex reads in full.
    static const std::vector<Look> looks = {
        // name              variant body       arms       legs       skin       shoes      accent
        {"Simple", 0, "#f4f4f4", "#f4f4f4", "#f4f4f4", "#f4f4f4", "#f4f4f4", "#f4f4f4", Accessory::None},
        {"Spoodie", 1, "#7a3fb8", "#7a3fb8", "#2b2b3a", "#f1c9a5", "#1d1d24", "#a567e8", Accessory::Hood},
        {"Mecha Knight", 2, "#9aa6b2", "#7d8894", "#6c7682", "#c9d2db", "#4b535c", "#39e6ff",
         Accessory::Visor},
        {"Steel Men", 1, "#4e6a86", "#5d7b99", "#3c526a", "#e9bf98", "#23303d", "#b7c7d6", Accessory::Helmet},
        {"Grey Noir", 0, "#6e6e73", "#6e6e73", "#4a4a4f", "#e6c2a0", "#1e1e20", "#2b2b2e", Accessory::Fedora,
         false, true},
        {"Supre Men", 0, "#2f9e8f", "#2f9e8f", "#24524a", "#f0c8a4", "#e8a23a", "#e8a23a", Accessory::Hair, false,
         false, false, false, "#6b4a2b"},
        {"Monkey Guy", 1, "#8a5a33", "#8a5a33", "#7a4e2b", "#e8c39a", "#4a2f1a", "#8a5a33", Accessory::Ears},
        {"Strongest Man", 0, "#e8e2d6", "#e2ab84", "#3e5e8e", "#e2ab84", "#3b2a20", "#d63a3a",
         Accessory::Headband, false, false, true},
        {"Red Man", 0, "#d8302f", "#d8302f", "#a82224", "#f0c8a4", "#5a1213", "#ffd34a", Accessory::None},
        {"Mr. President", 0, "#26303f", "#26303f", "#26303f", "#eec5a0", "#111111", "#d32f2f",
         Accessory::Hair, false, true},
        {"Purple Guy", 0, "#8d4fd1", "#8d4fd1", "#6c36a8", "#b98be8", "#3d1f60", "#ffd34a", Accessory::None},
        {"Head Cam", 2, "#3f4a56", "#3f4a56", "#2e3640", "#30343a", "#1b1f24", "#e84a4a", Accessory::Camera},
        {"Prison Guard", 0, "#2e4a7a", "#2e4a7a", "#1f3358", "#eec5a0", "#111111", "#e0b53a", Accessory::Cap},
        {"Game Prisoner", 0, "#f28c28", "#f28c28", "#f28c28", "#e8bc94", "#3a3a3a", "#ffffff",
         Accessory::PrisonCap, true},
        {"Mr. Cap", 0, "#e86fa0", "#e86fa0", "#4a4f57", "#f0c8a4", "#ffffff", "#2f5f9e", Accessory::Cap},
        {"Head Bat", 0, "#6b4f7a", "#6b4f7a", "#4a3656", "#e8c39a", "#2a1f30", "#9fd36a", Accessory::BatEars},
        {"HouseLander", 0, "#5f8a3e", "#5f8a3e", "#3f5c2a", "#f0c8a4", "#2b2b2b", "#d9b13a",
         Accessory::Crown, false, false, true, true},
    };
    return looks;
}

}  // namespace dolls
