/*
 * Fills the Image on the same object with a menu picture when the component wakes. The registered
 * fields choose the shape and its measures, MenuArt supplies the sprite, and a rounded panel also
 * gets its slice borders. Bad settings are logged and leave the image's sprite as it was.
 */
#include "game/ui/MenuPicture.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/ObjectTree.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/MenuArt.h"

namespace zorvane {

using namespace zv;

ZV_REGISTER(MenuPicture) {
    t.Field("shape", &MenuPicture::shape)
        .Field("radius", &MenuPicture::radius)
        .Field("icon", &MenuPicture::icon)
        .Field("size", &MenuPicture::size);
}

void MenuPicture::Awake() {
    auto* image = GetComponent<Image>();
    if (!image) {
        Log::Warning("Menu picture on " + GetGameObject()->Name() + " has no image to draw into");
        return;
    }
    const RectTransform* rect = GetComponent<RectTransform>();
    // An explicit size wins, then the height of the rectangle, then 100 when there is no
    // rectangle. Rounded panels ignore this value, as slicing fits them to any size.
    const float across = size > 0 ? size : (rect ? rect->SizeDelta().y : 100.0f);
    if (shape == "rounded") {
        image->sprite = MenuArt::Rounded(radius);
        image->type = ImageType::Sliced;
        // The border depends on radius and pixel scale just as the sprite does, so both must come
        // from the same radius.
        const float b = MenuArt::SliceBorder(radius);
        image->sliceBorderMin = {b, b};
        image->sliceBorderMax = {b, b};
    } else if (shape == "disc") {
        image->sprite = MenuArt::Disc(across);
    } else if (shape == "ring") {
        image->sprite = MenuArt::Ring(across, radius);
    } else if (shape == "icon") {
        if (auto which = MenuArt::IconByName(icon))
            image->sprite = MenuArt::Icon(*which, across);
        else
            Log::Warning("Menu picture on " + GetGameObject()->Name() + " names no known icon: " + icon);
    } else {
        Log::Warning("Menu picture on " + GetGameObject()->Name() + " has an unknown shape: " + shape);
    }
}

}  // namespace zorvane
