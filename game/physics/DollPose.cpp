/*
 * Captures a doll's placement, puts it back, and carries it to and from JSON. Each entry is spread
 * over three parallel vectors (name, position, angle) that the loops index with one counter, so
 * whatever adds an entry must push to all three. Save fills them from the live transforms, and Set
 * walks them in order, looking each name up under the doll's root. LoadAll reads a folder of such
 * files into shared, constant poses.
 */
#include "game/physics/DollPose.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/resources/Resources.h"
#include "game/physics/Doll.h"
#include "game/physics/DollPart.h"

namespace zorvane {

using namespace zv;

namespace {

// Takes two or three finite numbers, so [1, 2] becomes (1, 2, 0). The elements are all checked
// before `out` is written, which leaves the caller's vector as it was on failure.
bool ReadVector(const Json& j, Vector3& out) {
    if (!j.is_array() || j.size() < 2 || j.size() > 3) return false;
    for (const Json& e : j) {
        if (!e.is_number() || !std::isfinite(e.get<double>())) return false;
    }
    out = {j[0].get<float>(), j[1].get<float>(), j.size() > 2 ? j[2].get<float>() : 0.0f};
    return true;
}

bool ReadAngle(const Json& j, float& out) {
    if (!j.is_number() || !std::isfinite(j.get<double>())) return false;
    out = j.get<float>();
    return true;
}

Json WriteVector(const Vector3& v) {
    return Json::array({v.x, v.y, v.z});
}

// Only parts are entered: what hangs below a part that is not a part keeps its place.
void SaveParts(const Transform* from, DollPose& pose) {
    for (Transform* child : from->Children()) {
        if (!child->GetComponent<DollPart>()) continue;
        // A parent is entered before its children. Set follows the same order, so with distinct
        // names a child is placed after its parent and is not carried off again by the parent's
        // move.
        pose.Add(child->GetGameObject()->Name(), child->Position(), child->EulerAngles().z);
        SaveParts(child, pose);
    }
}

}  // namespace

// A known name is overwritten in its old slot, so entries made here stay unique and keep the order
// in which they were first added.
void DollPose::Add(std::string name, const Vector3& position, float angle) {
    for (size_t i = 0; i < _names.size(); ++i) {
        if (_names[i] == name) {
            _positions[i] = position;
            _angles[i] = angle;
            return;
        }
    }
    _names.push_back(std::move(name));
    _positions.push_back(position);
    _angles.push_back(angle);
}

// An inactive object ends the search of its whole branch, `parent` included, so a name below a
// hidden object is not found. `parent` is tested before its children, so the root's own name gives
// the root.
Transform* DollPose::GetChild(Transform* parent, std::string_view childName) {
    if (!parent || !parent->GetGameObject()->ActiveInHierarchy()) return nullptr;
    if (parent->GetGameObject()->Name() == childName) return parent;
    for (Transform* child : parent->Children()) {
        if (Transform* found = GetChild(child, childName)) return found;
    }
    return nullptr;
}

void DollPose::Set(Doll& doll) const {
    Transform* root = doll.GetTransform();
    // The root has to move first: its children move with it, which would undo the world positions
    // given to the parts below.
    root->SetPositionAndRotation(_position + doll.PositionShift(), Quaternion::Euler({0, 0, _angle}));

    if (Transform* arrow = doll.ArrowEnd.Get()) {
        // Only the front entry is tested. An arrow entry further back counts as none and the arrow
        // is hidden, which is why Save adds the arrow before the parts.
        if (!_names.empty() && _names.front() == kArrow) {
            arrow->GetGameObject()->SetActive(true);
            arrow->SetPositionAndRotation(_positions.front(), Quaternion::Euler({0, 0, _angles.front()}));
        } else {
            arrow->GetGameObject()->SetActive(false);
        }
    }

    // Starts at 0, so an arrow entry is also looked up under the root. Names that match no shown
    // object are skipped, which lets a pose name parts this doll lacks.
    for (size_t i = 0; i < _names.size(); ++i) {
        Transform* t = GetChild(root, _names[i]);
        if (!t) continue;
        // The stored z is ignored and the part keeps its current depth: an entry at (3, 4, 9) for
        // a part at z = -1 places it at (3, 4, -1). The arrow above does take its stored z.
        const Vector3 at{_positions[i].x, _positions[i].y, t->Position().z};
        t->SetPositionAndRotation(at, Quaternion::Euler({0, 0, _angles[i]}));
    }
}

// Drops the previous entries first, since Add would otherwise merge into them. The pose's name is
// left unchanged.
void DollPose::Save(const Doll& doll) {
    _names.clear();
    _positions.clear();
    _angles.clear();
    const Transform* root = doll.GetTransform();
    _position = root->Position();
    _angle = root->EulerAngles().z;
    // A hidden arrow gets no entry, and Set reads that absence as an order to hide it.
    if (const Transform* arrow = doll.ArrowEnd.Get(); arrow && arrow->GetGameObject()->ActiveInHierarchy()) {
        Add(kArrow, arrow->Position(), arrow->EulerAngles().z);
    }
    SaveParts(root, *this);
}

// The pose's own name is not written; LoadAll takes it from the file's path instead.
Json DollPose::ToJson() const {
    Json parts = Json::array();
    for (size_t i = 0; i < _names.size(); ++i) {
        parts.push_back(
            {{"name", _names[i]}, {"position", WriteVector(_positions[i])}, {"angle", _angles[i]}});
    }
    return Json{{"position", WriteVector(_position)}, {"angle", _angle}, {"parts", std::move(parts)}};
}

// The top-level keys are all optional and keep their defaults when absent, so {} is a valid pose.
// A part needs a name and a position, while its angle falls back to 0. One bad part rejects the
// whole pose.
std::optional<DollPose> DollPose::FromJson(const Json& json, std::string* error) {
    const auto fail = [error](const std::string& what) -> std::optional<DollPose> {
        if (error) *error = what;
        return std::nullopt;
    };
    if (!json.is_object()) return fail("a pose is an object");
    DollPose pose;
    if (json.contains("position") && !ReadVector(json["position"], pose._position)) {
        return fail("\"position\" is not [x, y, z]");
    }
    if (json.contains("angle") && !ReadAngle(json["angle"], pose._angle))
        return fail("\"angle\" is not a number");
    if (json.contains("parts")) {
        const Json& parts = json["parts"];
        if (!parts.is_array()) return fail("\"parts\" is not a list");
        for (const Json& p : parts) {
            Vector3 position;
            float angle = 0;
            if (!p.is_object() || !p.contains("name") || !p["name"].is_string())
                return fail("a part has no name");
            if (!p.contains("position") || !ReadVector(p["position"], position)) {
                return fail("part " + p["name"].get<std::string>() + " has no [x, y, z] position");
            }
            if (p.contains("angle") && !ReadAngle(p["angle"], angle)) {
                return fail("part " + p["name"].get<std::string>() + " has an angle that is not a number");
            }
            // Appends directly instead of through Add, so a repeated name keeps both entries; Set
            // then applies them in turn and the last one holds.
            pose._names.push_back(p["name"].get<std::string>());
            pose._positions.push_back(position);
            pose._angles.push_back(angle);
        }
    }
    return pose;
}

std::vector<std::shared_ptr<const DollPose>> DollPose::LoadAll(std::string_view folder) {
    std::vector<std::shared_ptr<const DollPose>> poses;
    for (const std::string& path : Resources::List(folder, {".json"})) {
        const std::optional<std::string> text = Resources::ReadText(path, {".json"});
        if (!text) continue;
        std::string error;
        // With exceptions switched off, malformed text gives a discarded value, which has to be
        // tested before FromJson sees it.
        const Json json = Json::parse(*text, nullptr, false);
        std::optional<DollPose> pose = json.is_discarded() ? std::nullopt : FromJson(json, &error);
        if (!pose) {
            Log::Error("Pose " + path + " cannot be read: " + (json.is_discarded() ? "not JSON" : error));
            continue;
        }
        const size_t slash = path.find_last_of('/');
        // Keeps what follows the last slash, so "a/b/c" gives "c". It is set here because the pose
        // becomes constant once it is shared.
        pose->_name = slash == std::string::npos ? path : path.substr(slash + 1);
        poses.push_back(std::make_shared<const DollPose>(std::move(*pose)));
    }
    if (poses.empty()) Log::Warning("No poses under " + std::string(folder));
    return poses;
}

}  // namespace zorvane
