/*
 * On waking, the prop plays its claim sound once and, if a ground piece is found in it, paints its
 * sprites with the ground colour chosen in the user data.
 */
#include "game/physics/Prop.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/ObjectTree.h"
#include "engine/render/SpriteRenderer.h"
#include "game/data/App.h"
#include "game/data/UserData.h"
#include "game/physics/Ground.h"

namespace zorvane {

using namespace zv;

ZV_REGISTER(Prop) {
    t.Field("audioSource", &Prop::audioSource)
        .Field("selectPropClip", &Prop::selectPropClip)
        .Method("PlayClaimSound", &Prop::PlayClaimSound);
}

void Prop::Awake() {
    PlayClaimSound();
    // One ground piece anywhere below is enough for every sprite found in the prop to be tinted,
    // not just that piece's.
    if (!GetComponentInChildren<Ground>(true)) return;
    const App::ColorTable& colors = App::GroundColors();
    const int index = App::UserData().GroundColor().Value();
    // A stored index outside the table leaves the template's own colours.
    if (index < 0 || index >= static_cast<int>(colors.size())) return;
    // A channel of 0.4 becomes 0.5.
    const Color tint = colors[static_cast<size_t>(index)] * 1.25f;
    for (SpriteRenderer* sprite : GetComponentsInChildren<SpriteRenderer>(true)) sprite->color = tint;
}

void Prop::PlayClaimSound() {
    AudioSource* source = audioSource.Get();
    // A call made while the source is still playing is dropped and does not restart the sound.
    if (!App::UserData().Sound().Value() || !source || !selectPropClip || source->IsPlaying()) return;
    source->SetClip(selectPropClip);
    // Loop, pitch and volume are set on each play, so whatever the source had before does not
    // carry over.
    source->loop = false;
    source->pitch = 1;
    source->volume = 1;
    source->Play();
}

}  // namespace zorvane
