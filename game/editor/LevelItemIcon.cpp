/*
 * Fills one palette icon from a sprite and reports taps on it. The sprite's name serves twice: as
 * the key for the translated, upper-case label, and unchanged as the Name sent with OnClicked.
 */
#include "game/editor/LevelItemIcon.h"

#include "engine/core/GameObject.h"
#include "engine/core/ObjectTree.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Utf8.h"
#include "game/data/Sl.h"

namespace zorvane {

using namespace zv;

ZV_REGISTER(LevelItemIcon) {
    t.Field("Name", &LevelItemIcon::Name)
        .Field("_nameText", &LevelItemIcon::_nameText)
        .Field("_image", &LevelItemIcon::_image);
}

void LevelItemIcon::SetItemIcon(std::shared_ptr<Sprite> sprite) {
    if (!sprite) return;
    if (Text* label = _nameText.Get()) label->SetText(Utf8::ToUpper(Sl::GetValue(sprite->Name())));
    Name = sprite->Name();
    if (Image* image = _image.Get()) image->SetSprite(sprite);
    // Hooked once, however often the sprite is replaced; a second hook would raise OnClicked twice
    // for one tap. The listener reads Name at the time of the tap, so it sends the latest item.
    if (Button* button = GetComponent<Button>(); button && !_clickHook) {
        Ref<LevelItemIcon> self(this);
        _clickHook = button->onClick.Add([self] {
            if (LevelItemIcon* icon = self.Get()) icon->OnClicked.Invoke(icon->Name);
        });
    }
}

void LevelItemIcon::OnDestroy() {
    if (Button* button = GetComponent<Button>(); button && _clickHook) button->onClick.Remove(_clickHook);
}

}  // namespace zorvane
