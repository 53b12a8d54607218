#pragma once
// A start pose of the doll: where its root and each named part stand and how they are
// turned, and where the push arrow points. Poses are files of our own under "Poses/<set>/":
//   { "position": [x, y, z], "angle": deg,
//     "parts": [ { "name": "arrow", "position": [x, y, z], "angle": deg }, ... ] }
// A set is loaded whole, in the resources' fixed order (by file name), and shared.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/FieldTraits.h"
#include "engine/core/Vector3.h"

namespace zv {
class Transform;
}

namespace zorvane {

class Doll;

class DollPose {
  public:
    // The name of the push arrow's entry; when a pose places the arrow it comes first.
    static constexpr const char* kArrow = "arrow";

    // Puts the doll's root at the pose's position (plus the doll's shift) and turn, shows and
    // places the push arrow (or hides it), and sets each named part's world x, y and turn.
    void Set(Doll& doll) const;
    // Records the doll's current placement into the pose.
    void Save(const Doll& doll);

    // The first object of that name among `parent` and its shown descendants, depth first.
    static zv::Transform* GetChild(zv::Transform* parent, std::string_view childName);

    // The pose in a file's form, and back. nullopt with `error` set on a malformed description.
    zv::Json ToJson() const;
    static std::optional<DollPose> FromJson(const zv::Json& json, std::string* error = nullptr);
    // Every pose of a folder ("Poses/NoVehicle/"), in the fixed order; broken files are logged
    // and left out.
    static std::vector<std::shared_ptr<const DollPose>> LoadAll(std::string_view folder);

    const std::string& Name() const { return _name; }
    zv::Vector3 Position() const { return _position; }
    float Angle() const { return _angle; }
    const std::vector<std::string>& Names() const { return _names; }
    const std::vector<zv::Vector3>& Positions() const { return _positions; }
    const std::vector<float>& Angles() const { return _angles; }

    void SetName(std::string name) { _name = std::move(name); }
    void SetRoot(const zv::Vector3& position, float angle) {
        _position = position;
        _angle = angle;
    }
    void Add(std::string name, const zv::Vector3& position, float angle);

  private:
    std::string _name;
    zv::Vector3 _position;
    float _angle = 0;
    std::vector<std::string> _names;
    std::vector<zv::Vector3> _positions;
    std::vector<float> _angles;
};

}  // namespace zorvane
