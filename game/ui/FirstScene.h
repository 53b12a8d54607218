#pragma once
// The boot of the scene "First": fills the catalogue name lists from the resources, fades
// the logo in, forces the process-wide state to initialise, reads the index of the stored
// replays and the stored custom levels, and moves on to "Menu". The boot's waits and the
// logo's fade run on scaled time (1 here).
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace zv {
class SpriteRenderer;
}

namespace zorvane {

class FirstScene : public zv::Component {
    ZV_COMPONENT(FirstScene, zv::Component)
  public:
    // Set on the scene object.
    zv::Ref<zv::SpriteRenderer> _logo;
    float _logoShowDelay = 0.5f;
    float _logoShowTime = 1.0f;
    float _logoStandTime = 1.0f;

    // The four catalogue name lists of GameData, each emptied and filled again.
    static void GetNameLevel();
    static void GetNameDoll();
    static void GetNameVehicle();
    static void GetNameProp();
    // The replay index and the custom-level list, emptied and read again from storage.
    static void LoadStoredRecords();

    void Awake() override;
    void Start() override;

  private:
    zv::Sequence Boot();
};

}  // namespace zorvane
