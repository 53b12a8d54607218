#pragma once
// Plays a skeleton's animations on tracks: setting an animation on a track starts it from
// its beginning (looping or once, holding its last pose when done); every update advances
// the tracks, and Apply poses a skeleton: bones from their setup pose plus each track's
// keys, slot colours likewise, and attachment keys as the playhead passes them (so code
// that sets attachments between keys keeps its choice).
#include <map>
#include <memory>
#include <string>

#include "engine/core/Event.h"
#include "engine/ui/SkeletonData.h"

namespace zv {

class Skeleton;

class SkeletonAnimationState {
  public:
    struct TrackEntry {
        const SkeletonAnimation* animation = nullptr;
        float time = 0;
        bool loop = false;
        float timeScale = 1;
        float lastApplied = -1;  // where the attachment keys were last applied
        bool completed = false;
        bool IsComplete() const { return completed; }
    };

    explicit SkeletonAnimationState(std::shared_ptr<const SkeletonData> data);

    // nullptr (and a warning) when the skeleton has no animation of that name.
    TrackEntry* SetAnimation(int track, const std::string& name, bool loop);
    TrackEntry* GetCurrent(int track);
    void ClearTrack(int track);
    void ClearTracks();
    void Update(float seconds);
    void Apply(Skeleton& skeleton);

    float timeScale = 1;
    // A track's animation reached its end (each loop, for looping ones): the animation's name.
    Event<const std::string&> onComplete;

  private:
    std::shared_ptr<const SkeletonData> _data;
    std::map<int, TrackEntry> _tracks;
};

}  // namespace zv
