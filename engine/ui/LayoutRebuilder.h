#pragma once
// Runs automatic layout. Every frame the interface asks each layout controller on its
// canvases whether what it depends on changed (its signature); the changed ones, and those
// marked dirty, are laid out again from their layout root: the topmost rectangle above
// them whose parents are layout groups too. Changes a layout makes to its own children
// while it runs do not ask for another pass.
#include <vector>

namespace zv {

class GameObject;
class RectTransform;

class LayoutRebuilder {
  public:
    // Lays out again, at once, everything at and below `root` (both axes).
    static void ForceRebuildLayoutImmediate(RectTransform* root);
    // Asks for a layout of the layout root above `rect` at the next interface update.
    static void MarkLayoutForRebuild(RectTransform* rect);
    // The per-frame check over one canvas tree.
    static void Update(GameObject* canvasRoot);
    // Layouts run so far (for tests that watch when layouts run).
    static long RebuildCount();
};

}  // namespace zv
