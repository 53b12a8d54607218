/*
 * Keeps two number fields, their toggles and the preview images in step with the colour indices
 * held in the user data. Awake fills the fields from the stored indices and paints the previews
 * before it subscribes to the fields, so the handlers see only later changes. Each handler
 * repaints its preview, sets the index in the user data and has LevelColors recolour the camera
 * and level. Saving waits until Hide.
 */
#include "game/ui/CustomizationScreen.h"

#include <algorithm>

#include "engine/core/FloatText.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/ObjectTree.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/Toggle.h"
#include "game/data/App.h"
#include "game/data/UserData.h"
#include "game/ui/LevelColors.h"
#include "game/ui/ListField.h"

namespace zorvane {

using namespace zv;

namespace {
// An index outside the list or an unset toggle is ignored, so a scene may wire fewer toggles than
// there are colours.
void SwitchOn(const std::vector<Ref<Toggle>>& toggles, int index) {
    if (index < 0 || index >= static_cast<int>(toggles.size())) return;
    if (Toggle* t = toggles[static_cast<size_t>(index)].Get()) t->SetIsOn(true);
}
// Clamps the index into the table: with nine entries, -1 reads entry 0 and 12 reads entry 8. The
// table must hold at least one entry, because the upper bound may not fall below 0.
Color Entry(const App::ColorTable& table, int index) {
    return table[static_cast<size_t>(std::clamp(index, 0, static_cast<int>(table.size()) - 1))];
}
}  // namespace

ZV_REGISTER(CustomizationScreen) {
    t.Field("_backGround", &CustomizationScreen::_backGround)
        .Field("_ground", &CustomizationScreen::_ground)
        .Field("_parallax", &CustomizationScreen::_parallax)
        .Field("_backGroundField", &CustomizationScreen::_backGroundField)
        .Field("_groundField", &CustomizationScreen::_groundField)
        .Field("_backGroundFieldToggles", &CustomizationScreen::_backGroundFieldToggles)
        .Field("_groundColorToggles", &CustomizationScreen::_groundColorToggles)
        .Field("_camera", &CustomizationScreen::_camera)
        .Field("_level", &CustomizationScreen::_level);
}

void CustomizationScreen::Awake() {
    UserData& user = App::UserData();
    ListField* back = _backGroundField.Get();
    ListField* ground = _groundField.Get();
    if (back) {
        back->SetMinValue(1);
        back->SetMaxValue(static_cast<int>(App::BackGroundColors().size()));
        // The fields count from 1 and the stored indices from 0, so stored index 3 shows as 4.
        // Every reader of the field takes the 1 off again.
        back->SetValue(user.BackGroundColor().Value() + 1);
        Log::Message(FormatInt(back->Value()));
        SwitchOn(_backGroundFieldToggles, back->Value() - 1);
    }
    if (ground) {
        ground->SetMinValue(1);
        ground->SetMaxValue(static_cast<int>(App::GroundColors().size()));
        ground->SetValue(user.GroundColor().Value() + 1);
        Log::Message(FormatInt(ground->Value()));
        SwitchOn(_groundColorToggles, ground->Value() - 1);
    }
    // With no field to read, the preview falls back to the first colour of its table.
    if (Image* preview = _ground.Get())
        preview->color = Entry(App::GroundColors(), ground ? ground->Value() - 1 : 0);
    if (Image* preview = _backGround.Get())
        preview->color = Entry(App::BackGroundColors(), back ? back->Value() - 1 : 0);
    // Has to follow the painting of the background preview, whose colour it reads.
    TintDecoration();

    // The handlers hold a Ref and test it before the call, so a change reported after this
    // component has gone does nothing.
    Ref<CustomizationScreen> self(this);
    if (back)
        _backHook = back->ValueChanged.Add([self](int v) {
            if (self) self->OnBackGround(v);
        });
    if (ground)
        _groundHook = ground->ValueChanged.Add([self](int v) {
            if (self) self->OnGround(v);
        });
}

// Each hook is removed by the id that Add returned, and a field that has already gone is skipped.
void CustomizationScreen::OnDestroy() {
    if (ListField* back = _backGroundField.Get()) back->ValueChanged.Remove(_backHook);
    if (ListField* ground = _groundField.Get()) ground->ValueChanged.Remove(_groundHook);
}

void CustomizationScreen::OnBackGround(int value) {
    if (Image* preview = _backGround.Get()) preview->color = Entry(App::BackGroundColors(), value - 1);
    // Shades from the preview's colour, so it comes after the preview has been repainted.
    TintDecoration();
    // Apply below is passed no colour, so the new index goes into the user data before that call.
    App::UserData().BackGroundColor().Set(value - 1);
    LevelColors::Apply(_camera.Get(), _level.Get());
}

void CustomizationScreen::OnGround(int value) {
    if (Image* preview = _ground.Get()) preview->color = Entry(App::GroundColors(), value - 1);
    App::UserData().GroundColor().Set(value - 1);
    LevelColors::Apply(_camera.Get(), _level.Get());
}

void CustomizationScreen::TintDecoration() {
    Transform* strip = _parallax.Get();
    const Image* preview = _backGround.Get();
    if (!strip || !preview) return;
    const Color c = preview->color;
    auto sprite = Sprite::Load("ParallaxElementsNew/" + FormatInt(App::UserData().ParallaxElement().Value()));
    const auto images = strip->GetGameObject()->GetComponentsInChildren<Image>(true);
    for (size_t i = 0; i < images.size(); ++i) {
        // The shade rises along the strip: image 0 gets t = 0.5 and k = 0.75, image 1 gets k =
        // 0.875, and from image 2 on t is held at 1 and the colour is used in full.
        const float t = std::clamp((static_cast<float>(i) + 2.0f) * 0.25f, 0.0f, 1.0f);
        const float k = 0.5f + 0.5f * t;
        images[i]->color = {c.r * k, c.g * k, c.b * k, 1.0f};
        images[i]->sprite = sprite;
    }
}

// Saves all three values before the base class starts hiding, including the parallax element,
// which the code here reads but does not change.
void CustomizationScreen::Hide(float time) {
    UserData& user = App::UserData();
    user.BackGroundColor().Save();
    user.GroundColor().Save();
    user.ParallaxElement().Save();
    BaseMenuScreen::Hide(time);
}

}  // namespace zorvane
