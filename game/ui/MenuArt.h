#pragma once
// The look of the game's menus: one small palette, and the vector pictures the screens are
// made of (rounded panels and buttons, discs, icons drawn as simple shapes). Pictures are
// rasterised for the screen's pixel density when first asked for and shared, so corners and
// icons stay sharp at 1280 x 720 as at 1920 x 1080. Sizes are canvas units of the 1920 x 1080
// reference.
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Color.h"
#include "engine/core/FieldTraits.h"

namespace zv {
class Sprite;
}

namespace zorvane {

// The menu palette.
struct MenuColors {
    static constexpr zv::Color Ink{0.106f, 0.133f, 0.216f, 1};    // dark text, back buttons
    static constexpr zv::Color Night{0.075f, 0.094f, 0.165f, 1};  // loading cover, ad screen
    static constexpr zv::Color Panel{0.157f, 0.196f, 0.310f, 1};  // dark panels
    static constexpr zv::Color PanelLight{0.231f, 0.282f, 0.424f, 1};
    static constexpr zv::Color Paper{0.973f, 0.961f, 0.929f, 1};  // cards and light panels
    static constexpr zv::Color PaperShade{0.878f, 0.859f, 0.812f, 1};
    static constexpr zv::Color Orange{1.0f, 0.482f, 0.188f, 1};  // the main action
    static constexpr zv::Color Teal{0.110f, 0.690f, 0.627f, 1};  // second actions
    static constexpr zv::Color Blue{0.259f, 0.537f, 0.957f, 1};
    static constexpr zv::Color Purple{0.545f, 0.361f, 0.898f, 1};
    static constexpr zv::Color Gold{1.0f, 0.769f, 0.227f, 1};  // coins, stars
    static constexpr zv::Color GoldDark{0.839f, 0.561f, 0.078f, 1};
    static constexpr zv::Color Red{0.898f, 0.282f, 0.302f, 1};
    static constexpr zv::Color Green{0.349f, 0.780f, 0.353f, 1};
    static constexpr zv::Color Muted{0.604f, 0.639f, 0.710f, 1};
    static constexpr zv::Color Shadow{0, 0, 0, 0.28f};
    static constexpr zv::Color White{1, 1, 1, 1};
};

enum class MenuIcon {
    Play,
    Gear,
    Back,
    SoundOn,
    SoundOff,
    SlowMo,
    Backup,
    Film,
    Chart,
    Trophy,
    Palette,
    Wheel,
    Clock,
    Headphones,
    Shield,
    Lock,
    Star,
    ArrowLeft,
    ArrowRight,
    Close,
    Wrench,
    Globe,
    Cube,
    Check,
    NoSignal,
    Coin,
    Person,
    Restart,
    Pause,
    Eject,
    Rotate,      // a turning arrow
    RotateSteps, // a turning arrow with step marks
};

class MenuArt {
  public:
    // Screen pixels per canvas unit of a 1920 x 1080 canvas on the current screen (the
    // canvas matches width and height half and half).
    static float PixelScale();

    // A white rounded rectangle for nine-slicing, its corners `radius` canvas units round
    // (use with ImageType::Sliced and SliceBorder).
    static std::shared_ptr<zv::Sprite> Rounded(float radius);
    // The slice border of Rounded(radius), in the sprite's pixels.
    static float SliceBorder(float radius);
    // A white disc drawn `size` canvas units across.
    static std::shared_ptr<zv::Sprite> Disc(float size);
    // A white ring (a disc's outline) `size` units across with a stroke of `width` units.
    static std::shared_ptr<zv::Sprite> Ring(float size, float width);
    // An icon drawn `size` canvas units across; white unless it has colours of its own (Coin).
    static std::shared_ptr<zv::Sprite> Icon(MenuIcon icon, float size);
    // The shapes of an icon in a 100 x 100 design box around (0, 0), to draw it into a picture of
    // one's own (with Shapes).
    static zv::Json IconDesign(MenuIcon icon);
    // An icon by its name ("Play", "Coin" ...), nothing for an unknown name.
    static std::optional<MenuIcon> IconByName(std::string_view name);
    // Any vector description (shapes in canvas units), drawn at the screen's density.
    static std::shared_ptr<zv::Sprite> Shapes(const std::string& key, const zv::Json& shapes, float width,
                                              float height);

    // Forgets the pictures made so far (a new screen size in tests).
    static void Forget();
};

}  // namespace zorvane
