#pragma once
// A sound that must outlive its object (thunder, the black hole's burst): its source moves
// under a new holder object, plays there, and the holder goes when the clip is over.
#include <string>

namespace zv {
class AudioSource;
class GameObject;
}  // namespace zv

namespace zorvane::SoundHolder {

// Nothing when sound is switched off or there is no source; else the holder.
zv::GameObject* PlayDetached(zv::AudioSource* source, const std::string& holderName);

}  // namespace zorvane::SoundHolder
