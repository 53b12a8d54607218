#pragma once
// What a replay may drive and call. The replay elements record a few properties of a few
// component types, and the run's objects send a fixed set of named events; a stored replay
// is outside input, so playback binds only those: a curve naming any other type or property,
// or an event naming any other method, is left out with a warning.
//
// Engine component types are stored under the engine's library, the game's own under the
// game's library (kGameLibrary).
#include <optional>
#include <string_view>

#include "engine/serial/SystemCollections.h"

namespace zorvane::ReplayBindings {

inline constexpr std::string_view kEngineLibrary =
    "ZvEngine, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";

// The stored type reference of an engine component type ("Transform") or a game one ("Vehicle").
zv::serial::TypeReference EngineType(std::string_view typeName);
zv::serial::TypeReference GameType(std::string_view typeName);

// Whether playback may drive `property` of the component type `type`.
bool IsDrivable(const zv::serial::TypeReference& type, std::string_view property);

// How an event's effect lasts. A moment (a sound, a burst of dust, a blink) is over soon
// after its time: a jump past it leaves it out. A lasting event changes the scene from then
// on (a torn limb bleeds): a jump past it applies it quietly, a jump back before it undoes it.
enum class EventKind { Moment, Lasting };
// The kind of an event method of the replay convention; none for any other name.
std::optional<EventKind> EventMethod(std::string_view method);

}  // namespace zorvane::ReplayBindings
