#pragma once
// The stored form of one item placed in the level editor: which item template, where, how
// turned and scaled, its speed setting and whether its bodies are kinematic.
#include <string>

#include "engine/core/Vector3.h"
#include "game/data/CustomVector3.h"

namespace zorvane {

class LevelItemInfo {
  public:
    // The three vectors are world position, world Euler angles (degrees) and local scale.
    LevelItemInfo(std::string name, const zv::Vector3& position, const zv::Vector3& rotation,
                  const zv::Vector3& scale, int speed, bool isKinematic);

    // The item template's name: the resource "LevelEditorItemsNew/" + Name.
    const std::string& Name() const { return _name; }
    const CustomVector3& Position() const { return _position; }
    const CustomVector3& Rotation() const { return _rotation; }
    const CustomVector3& Scale() const { return _scale; }
    int Speed() const { return _speed; }
    bool IsKinematic() const { return _isKinematic; }

    bool operator==(const LevelItemInfo&) const = default;

    static zv::serial::MemberType StoredType();
    // Shapes a caller can keep while it stores many items into one graph.
    struct Shapes {
        uint32_t item;
        uint32_t vector;
    };
    static Shapes StoredShapes(zv::serial::Graph& graph);
    zv::serial::Value ToGraph(zv::serial::Graph& graph, const Shapes& shapes) const;
    static LevelItemInfo FromGraph(zv::serial::Decoder& decoder, const zv::serial::Value& value);
    static void AllowTypes(zv::serial::TypeAllowList& allowed);

  private:
    LevelItemInfo() = default;
    std::string _name;
    CustomVector3 _position;
    CustomVector3 _rotation;
    CustomVector3 _scale;
    int _speed = 0;
    bool _isKinematic = false;
};

}  // namespace zorvane
