/*
 * Projects each doll's follow point through the main camera and records it in the interface map,
 * once per late update. A missing game, doll, follow point or camera clears the mark instead of
 * leaving an old place behind.
 */
#include "game/scenes/MatchRiderMarks.h"

#include "engine/core/ObjectTree.h"
#include "engine/core/Transform.h"
#include "engine/platform/UiMapWriter.h"
#include "engine/render/Camera.h"
#include "game/physics/Doll.h"
#include "game/run/Game.h"

namespace zorvane {

using namespace zv;

namespace {
constexpr float kSide = 40.0f;

void Mark(const char* name, const Doll* doll, const Camera* camera) {
    const Transform* follow = doll ? doll->TransformToFollow() : nullptr;
    if (!follow || !camera) {
        UiMapWriter::ClearMark(name);
        return;
    }
    const Vector3 p = camera->WorldToScreenPoint(follow->Position());
    // Centres the square: a point at (500, 300) gives a rectangle from (480, 280).
    UiMapWriter::SetMark(name, Rect{p.x - kSide * 0.5f, p.y - kSide * 0.5f, kSide, kSide});
}
}  // namespace

ZV_REGISTER(MatchRiderMarks) {}

void MatchRiderMarks::LateUpdate() {
    if (!UiMapWriter::Active()) return;
    const Game* g = game.Get();
    const Camera* camera = Camera::Main();
    Mark("Rider", g ? g->Doll() : nullptr, camera);
    Mark("Opponent", g ? g->DollFake() : nullptr, camera);
}

// Keeps the marks from outliving the match.
void MatchRiderMarks::OnDestroy() {
    if (!UiMapWriter::Active()) return;
    UiMapWriter::ClearMark("Rider");
    UiMapWriter::ClearMark("Opponent");
}

}  // namespace zorvane
