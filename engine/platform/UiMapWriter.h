#pragma once
// A map of what the interface shows, written to a file a few times a second, so that a test
// driving the real window from outside (simulated mouse and keys) can find a control by its
// name and press it where it really is. Only the game's --ui-map option turns it on.
//
// The file is one JSON object, replaced atomically:
//   {"frame": 812, "scene": "Menu", "timeScale": 10, "screen": [1280, 720],
//    "controls": [{"path": "Canvas/MainScreen/PlayButton", "rect": [x, y, w, h],
//                  "interactable": true, "reachable": true}],
//    "texts": [{"path": "...", "text": "PLAY", "rect": [x, y, w, h]}],
//    "marks": {"name": [x, y, w, h]}}
// Rectangles are window pixels from the top-left corner. A control is "reachable" when the
// pointer at its centre would land on it (nothing drawn over it takes the pointer). Marks are
// screen rectangles that scenes add for things that are not interface elements (objects of the
// world a test must click).
#include <functional>
#include <map>
#include <string>

#include "engine/core/EngineSystem.h"
#include "engine/core/Rect.h"

namespace zv {

class UiMapWriter final : public EngineSystem {
  public:
    // Writes to `path` every `period` frames.
    UiMapWriter(std::string path, int period = 6);
    ~UiMapWriter() override;

    void OnRender() override;
    // Writes the map now; false when the file could not be written.
    bool WriteNow();

    // A rectangle (window pixels, bottom-left origin as the interface uses) under a name,
    // shown in the next maps until cleared. Scenes call these only while a map is written.
    static void SetMark(const std::string& name, const Rect& screenRect);
    static void ClearMark(const std::string& name);
    // Whether any engine writes a map (scenes skip their marks otherwise).
    static bool Active();

  private:
    std::string _path;
    int _period;
    long _frames = 0;
    bool _warned = false;
};

}  // namespace zv
