/*
 * Decides by fixed tables what a stored replay may touch. EngineType and GameType build the type
 * references that the recording elements store, and IsDrivable checks such a reference and its
 * property against the first table. EventMethod looks an event name up in the second. At program
 * start the file also registers setters and getters for the sprite colour and camera properties
 * under their recorded names.
 */
#include "game/replay/ReplayBindings.h"

#include <array>

#include "engine/anim/AnimationBindings.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "game/data/StoredGraph.h"

namespace zorvane::ReplayBindings {

using namespace zv;

namespace {

// The engine flag selects the library name a stored type must carry, so a game type cannot pass
// for an engine type of the same name.
struct Drivable {
    bool engine;
    std::string_view type;
    std::string_view property;
};

// A property recorded by a new element needs a row here, spelled exactly as in its curve, or
// IsDrivable refuses it.
constexpr std::array kDrivable = {
    Drivable{true, "Transform", "localPosition.x"},
    Drivable{true, "Transform", "localPosition.y"},
    Drivable{true, "Transform", "localPosition.z"},
    Drivable{true, "Transform", "localRotation.x"},
    Drivable{true, "Transform", "localRotation.y"},
    Drivable{true, "Transform", "localRotation.z"},
    Drivable{true, "Transform", "localRotation.w"},
    Drivable{true, "Transform", "localScale.x"},
    Drivable{true, "Transform", "localScale.y"},
    Drivable{true, "Transform", "localScale.z"},
    Drivable{true, "SpriteRenderer", "m_Color.r"},
    Drivable{true, "SpriteRenderer", "m_Color.g"},
    Drivable{true, "SpriteRenderer", "m_Color.b"},
    Drivable{true, "SpriteRenderer", "m_Color.a"},
    Drivable{true, "Camera", "orthographic size"},
    Drivable{true, "Camera", "field of view"},
    Drivable{false, "ScoreReplayElement", "_score"},
    Drivable{false, "Vehicle", "_engineAudioValue"},
    Drivable{false, "Vehicle", "_moveBodyAudioValue"},
    Drivable{false, "VehicleWheel", "_angularSpeed"},
};

struct Method {
    std::string_view name;
    EventKind kind;
};

// The events the run's objects send (their receivers are the senders' methods of the same names).
constexpr std::array kMethods = {
    Method{"ShowDust", EventKind::Moment},     Method{"ShowCrash", EventKind::Moment},
    Method{"ShowDamage", EventKind::Moment},   Method{"ShowBone", EventKind::Moment},
    Method{"ShowTear", EventKind::Lasting},    Method{"Scream", EventKind::Moment},
    Method{"SlowMo", EventKind::Moment},       Method{"Play", EventKind::Moment},
    Method{"PlayActive", EventKind::Moment},   Method{"PlayIdle", EventKind::Moment},
    Method{"Blow", EventKind::Lasting},        Method{"PlayShootSound", EventKind::Moment},
    Method{"PlayHitSound", EventKind::Moment},
};

// The stored names of the sprite colour and the camera values, as the elements record them.
[[maybe_unused]] const bool kRegistered = [] {
    // The lambda is called on the spot while the constant is initialised, so the registrations
    // need no explicit call; the bool exists only to trigger them.
    const std::array<const char*, 4> parts = {"m_Color.r", "m_Color.g", "m_Color.b", "m_Color.a"};
    for (size_t i = 0; i < parts.size(); ++i) {
        AnimationBindings::Register(
            "SpriteRenderer", parts[i],
            [i](Component& c, float v) {
                // The cast is unchecked and relies on the component being of the type named in the
                // registration.
                Color& color = static_cast<SpriteRenderer&>(c).color;
                (i == 0 ? color.r : i == 1 ? color.g : i == 2 ? color.b : color.a) = v;
            },
            [i](const Component& c) {
                const Color& color = static_cast<const SpriteRenderer&>(c).color;
                return i == 0 ? color.r : i == 1 ? color.g : i == 2 ? color.b : color.a;
            });
    }
    // The spaces belong to the name, which must equal the one CameraReplayElement records.
    AnimationBindings::Register(
        "Camera", "orthographic size", [](Component& c, float v) { static_cast<Camera&>(c).orthographicSize = v; },
        [](const Component& c) { return static_cast<const Camera&>(c).orthographicSize; });
    AnimationBindings::Register(
        "Camera", "field of view", [](Component& c, float v) { static_cast<Camera&>(c).fieldOfView = v; },
        [](const Component& c) { return static_cast<const Camera&>(c).fieldOfView; });
    return true;
}();

}  // namespace

serial::TypeReference EngineType(std::string_view typeName) {
    return {std::string(typeName), std::string(kEngineLibrary)};
}

serial::TypeReference GameType(std::string_view typeName) {
    return {std::string(typeName), std::string(kGameLibrary)};
}

// Type name, property and library must all match exactly. "Transform" with "localPosition.x"
// passes under the engine library but not under the game's.
bool IsDrivable(const serial::TypeReference& type, std::string_view property) {
    for (const Drivable& d : kDrivable) {
        if (d.type == type.fullName && d.property == property &&
            type.assemblyName == (d.engine ? kEngineLibrary : kGameLibrary))
            return true;
    }
    return false;
}

// "ShowTear" gives Lasting and "ShowDust" gives Moment; a name outside the table gives no value,
// which callers must tell apart from a Moment.
std::optional<EventKind> EventMethod(std::string_view method) {
    for (const Method& m : kMethods) {
        if (m.name == method) return m.kind;
    }
    return std::nullopt;
}

}  // namespace zorvane::ReplayBindings
