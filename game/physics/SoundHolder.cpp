/*
 * Moves the source under a fresh holder, so destroying its former parent no longer takes it along.
 * The holder's delayed destruction removes the source too, after the clip's length, or with no
 * delay without a clip.
 */
#include "game/physics/SoundHolder.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/data/App.h"
#include "game/data/UserData.h"

namespace zorvane::SoundHolder {

using namespace zv;

GameObject* PlayDetached(AudioSource* source, const std::string& holderName) {
    if (!App::UserData().Sound().Value() || !source) return nullptr;
    GameObject* holder = GameObject::Create(holderName);
    source->GetTransform()->SetParent(holder->GetTransform());
    source->Play();
    const std::shared_ptr<AudioClip> clip = source->Clip();
    Object::Destroy(holder, clip ? clip->Length() : 0.0f);
    return holder;
}

}  // namespace zorvane::SoundHolder
