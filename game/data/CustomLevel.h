#pragma once
// A level the player built in the editor: the placed items, where the doll starts (the
// stickman zone), the editor camera at the last save, a thumbnail and the save time.
// Replays keep a copy of one and the backup file carries them all, in the same stored form.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Vector3.h"
#include "engine/serial/DateTime.h"
#include "game/data/CustomVector3.h"
#include "game/data/LevelItemInfo.h"

namespace zorvane {

// What the editor knows of one placed item when it saves.
struct PlacedLevelItem {
    std::string name;  // the item's object name without "(Clone)"
    zv::Vector3 position;
    zv::Vector3 eulerAngles;
    zv::Vector3 localScale;
    int speed = 0;
    bool isKinematic = false;
    bool isIntersected = false;  // overlaps another object
};

class CustomLevel {
  public:
    explicit CustomLevel(std::string name);

    const std::string& Name() const { return _name; }
    // PNG data of a 480 x 360 thumbnail; none in the copy a replay keeps.
    const std::optional<std::vector<uint8_t>>& Image() const { return _image; }
    // Local date and time of the last save; the zero date until the first.
    const zv::DateTime& Time() const { return _time; }
    const std::vector<LevelItemInfo>& LevelItemsInfo() const { return _levelItemsInfo; }

    CustomVector3 StickmanZonePosition{0, 5, 0.1f};
    // True when neither the stickman zone nor any item overlapped something at the last save;
    // only a valid level can be played.
    bool IsValid = false;
    CustomVector3 CameraPosition{-2, -3, -100};
    float CameraOrtho = 14;

    void Update(std::string name, std::optional<std::vector<uint8_t>> image);
    // Rebuilds the item list from the editor's items and sets Time and IsValid.
    void FillLevelItems(const std::vector<PlacedLevelItem>& levelItems, bool stickmanZoneIsIntersected);
    // The same level with the zero date as its time.
    CustomLevel CopyCustomLevel() const;

    bool operator==(const CustomLevel&) const = default;

    static zv::serial::MemberType StoredType();
    zv::serial::Value ToGraph(zv::serial::Graph& graph) const;
    static CustomLevel FromGraph(zv::serial::Decoder& decoder, const zv::serial::Value& value);
    // Every type a graph holding custom levels may declare.
    static void AllowTypes(zv::serial::TypeAllowList& allowed);
    static constexpr std::string_view kStoredName = "CustomLevel";

  private:
    std::string _name;
    std::optional<std::vector<uint8_t>> _image;
    zv::DateTime _time;
    std::vector<LevelItemInfo> _levelItemsInfo;
};

}  // namespace zorvane
