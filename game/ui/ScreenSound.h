#pragma once
// A screen's own sound (a claim, the wallet's coins): played once on its source when the
// stored sound switch is on (read each time) and the source is not playing already.
#include <memory>

namespace zv {
class AudioClip;
class AudioSource;
}  // namespace zv

namespace zorvane {

class ScreenSound {
  public:
    // False when nothing was played.
    static bool Play(zv::AudioSource* source, std::shared_ptr<zv::AudioClip> clip, float volume = 1.0f);
};

}  // namespace zorvane
