#pragma once
// A debug aid: B saves a picture of the screen as "image<count>.jpg" in the data folder.
// Made with the persistent interface only when the game runs with --debug; one lives for
// the process (later copies remove themselves).
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace zorvane {

class ScreenshotTheGame : public zv::Component {
    ZV_COMPONENT(ScreenshotTheGame, zv::Component)
  public:
    static ScreenshotTheGame* instance() { return s_instance.Get(); }

    int count = 0;

    void Awake() override;
    void OnDestroy() override;
    void Update() override;

  private:
    static inline zv::Ref<ScreenshotTheGame> s_instance;
};

}  // namespace zorvane
