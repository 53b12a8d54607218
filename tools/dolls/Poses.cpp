#include "tools/dolls/Poses.h"

#include <algorithm>
#include <map>

namespace dolls {

namespace {

// Just clear of the ground, so that the push does not start with a scrape along it.
constexpr float kStandGap = 0.08f;

struct Placed {
    Vec2 position;
    float angle = 0;
};

struct PoseSpec {
    const char* name;
    float lean;                          // the pelvis's turn
    std::map<std::string, float> bends;  // joint angles, degrees, counter-clockwise
    float arrowAngle;                    // 0: the push points straight ahead
};

// Forward from the pelvis: each part turns about its joint with its parent.
std::map<std::string, Placed> Solve(const Skeleton& s, const PoseSpec& pose) {
    std::map<std::string, Placed> out;
    const PartSpec& root = s.Part("spine1");
    out[root.name] = {root.pivot, pose.lean};
    for (const PartSpec& p : s.parts) {  // parents come before their children
        if (p.parent.empty()) continue;
        const PartSpec& parent = s.Part(p.parent);
        const Placed& at = out.at(parent.name);
        const Vec2 joint = at.position + (p.joint - parent.pivot).Rotated(at.angle);
        const auto bend = pose.bends.find(p.name);
        const float angle = at.angle + (bend == pose.bends.end() ? 0.0f : bend->second);
        out[p.name] = {joint + (p.pivot - p.joint).Rotated(angle), angle};
    }
    return out;
}

// The lowest point of the feet and hands, so that the pose can stand on the ground.
float Lowest(const Skeleton& s, const std::map<std::string, Placed>& placed) {
    float lowest = 1e9f;
    for (const char* foot : {"footL", "footR"}) {
        const Placed& f = placed.at(foot);
        for (Vec2 corner : {Vec2{-0.09f, -0.1f}, Vec2{0.23f, -0.1f}}) {
            lowest = std::min(lowest, (f.position + corner.Rotated(f.angle)).y);
        }
    }
    for (const char* hand : {"armLL", "armRL"}) {
        const Placed& h = placed.at(hand);
        const PartSpec& p = s.Part(hand);
        lowest = std::min(lowest, (h.position + Vec2{0, -p.length - 0.07f}.Rotated(h.angle)).y);
    }
    return lowest;
}

nlohmann::ordered_json V(Vec2 v, float z = 0) {
    return nlohmann::ordered_json::array({v.x, v.y, z});
}

}  // namespace

std::vector<PoseFile> MakeNoVehiclePoses(const Skeleton& s) {
    const std::vector<PoseSpec> specs = {
        {"1 Stand", 0, {{"armLU", 8}, {"armRU", -6}, {"armLL", 10}, {"armRL", 12}}, 5},
        {"2 Run",
         -12,
         {{"armLU", 55},
          {"armLL", 70},
          {"armRU", -40},
          {"armRL", 60},
          {"legLU", 45},
          {"legLL", -70},
          {"legRU", -20},
          {"legRL", -25},
          {"footL", 10}},
         10},
        {"3 Crouch",
         -25,
         {{"armLU", 70},
          {"armLL", 40},
          {"armRU", 60},
          {"armRL", 50},
          {"legLU", 95},
          {"legLL", -115},
          {"legRU", 85},
          {"legRL", -110},
          {"footL", 25},
          {"footR", 30}},
         35},
        {"4 Dive",
         -30,
         {{"armLU", 170}, {"armRU", 160}, {"legLU", 30}, {"legLL", -20}, {"legRU", 5}, {"legRL", -5}},
         5},
        {"5 Wave",
         0,
         {{"armRU", 150}, {"armRL", 40}, {"armLU", 10}, {"armLL", 15}, {"legRU", 10}, {"legRL", -15}},
         25},
    };
    std::vector<PoseFile> files;
    for (const PoseSpec& spec : specs) {
        std::map<std::string, Placed> placed = Solve(s, spec);
        // Stand on the ground: the doll's root sits where the pelvis's rest pose puts it.
        const float lift = kStandGap - Lowest(s, placed);
        for (auto& [name, p] : placed) p.position.y += lift;
        const PartSpec& back = s.Part("spine2");
        const Placed& b = placed.at("spine2");
        // The arrow's tip rests on the small of the back, pointing forwards at arrowAngle.
        const Vec2 tip = b.position + Vec2{-0.08f, 0.1f}.Rotated(b.angle);
        (void)back;
        nlohmann::ordered_json parts = nlohmann::ordered_json::array();
        parts.push_back({{"name", "arrow"}, {"position", V(tip)}, {"angle", spec.arrowAngle}});
        // The head is left to follow the root, so that the set fits the bigger heads too;
        // the spine stays straight for the same reason.
        for (const PartSpec& p : s.parts) {
            if (p.name == "head") continue;
            const Placed& at = placed.at(p.name);
            parts.push_back({{"name", p.name}, {"position", V(at.position)}, {"angle", at.angle}});
        }
        // The root object stands below the pelvis, as in the template.
        const Placed& pelvis = placed.at("spine1");
        const Vec2 rootAt = pelvis.position - s.Part("spine1").pivot.Rotated(pelvis.angle);
        files.push_back({spec.name, {{"position", V(rootAt)}, {"angle", pelvis.angle}, {"parts", parts}}});
    }
    return files;
}

}  // namespace dolls
