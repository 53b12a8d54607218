/*
 * Turns a Look (colours and dress) and a Skeleton (sizes, joints, masses) into Json: a complete
 * doll template, or one flat icon. Small helpers make single shapes, and the art functions join
 * them into the picture of a part in that part's own space. PartNode wraps the picture with body,
 * collider, joint and scripts, and calls itself for the child parts, so the node tree follows the
 * parent names of the skeleton. The icon uses the same pictures, moved to where the parts stand.
 * Nodes refer to each other by path strings, so a renamed node must be changed wherever its path
 * is built.
 */
#include "tools/dolls/DollTemplate.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace dolls {

namespace {

// ---- colours

struct Rgb {
    int r, g, b;
};
// Channels start at 255 and sscanf stops at the first mismatch, so text that is no colour at all
// gives white. "#7a3fb8" gives 122, 63, 184.
Rgb ParseHex(const std::string& hex) {
    unsigned r = 255, g = 255, b = 255;
    std::sscanf(hex.c_str(), "#%02x%02x%02x", &r, &g, &b);
    return {static_cast<int>(r), static_cast<int>(g), static_cast<int>(b)};
}
std::string Hex(Rgb c) {
    char buf[8];
    // Shade may be called with a factor above 1; the clamp keeps each channel at two digits, which
    // with the "#" and the end zero exactly fill the buffer.
    auto clamp = [](int v) { return v < 0 ? 0 : (v > 255 ? 255 : v); };
    std::snprintf(buf, sizeof buf, "#%02x%02x%02x", clamp(c.r), clamp(c.g), clamp(c.b));
    return buf;
}
// Multiplies each channel and drops the fraction. "#30343a" at 1.3 goes from 48, 52, 58 to 62, 67,
// 75, which is "#3e434b".
std::string Shade(const std::string& hex, float f) {
    const Rgb c = ParseHex(hex);
    return Hex({static_cast<int>(c.r * f), static_cast<int>(c.g * f), static_cast<int>(c.b * f)});
}

const char* kInk = "#1c1c22";    // outlines and faces
const char* kBone = "#f5f1e4";   // the broken-bone sprite
const char* kCrack = "#d0262d";  // its crack
constexpr float kOutline = 0.03f;
// Shapes are given in world units: at this scale an outline of 0.03 is 4.8 pixels wide.
constexpr float kPixelsPerUnit = 160;

// ---- shapes

Json P(float x, float y) {
    return Json::array({x, y});
}

// Without an outline the two keys are left out altogether, not set to zero; the capsule, rectangle
// and polygon helpers do the same.
Json Circle(Vec2 c, float r, const std::string& fill, bool outline = true) {
    Json s{{"type", "circle"}, {"center", P(c.x, c.y)}, {"radius", r}, {"fill", fill}};
    if (outline) {
        s["outline"] = kInk;
        s["outlineWidth"] = kOutline;
    }
    return s;
}
Json Capsule(Vec2 a, Vec2 b, float r, const std::string& fill, bool outline = true) {
    Json s{{"type", "capsule"}, {"from", P(a.x, a.y)}, {"to", P(b.x, b.y)}, {"radius", r}, {"fill", fill}};
    if (outline) {
        s["outline"] = kInk;
        s["outlineWidth"] = kOutline;
    }
    return s;
}
// The corner rounding is stored as "radius", the key circles and capsules use, so ScaleShapes and
// the icon handle it without a case of its own.
Json Rect(Vec2 c, Vec2 size, float corner, const std::string& fill, bool outline = true, float rotation = 0) {
    Json s{{"type", "rect"},
           {"center", P(c.x, c.y)},
           {"size", P(size.x, size.y)},
           {"radius", corner},
           {"fill", fill}};
    if (rotation != 0) s["rotation"] = rotation;
    if (outline) {
        s["outline"] = kInk;
        s["outlineWidth"] = kOutline;
    }
    return s;
}
// A line is coloured by "color" and has a "width", where the closed shapes have "fill" and an
// outline.
Json Line(std::initializer_list<Vec2> points, float width, const std::string& color) {
    Json pts = Json::array();
    for (Vec2 p : points) pts.push_back(P(p.x, p.y));
    return Json{{"type", "line"}, {"points", pts}, {"width", width}, {"color", color}};
}
Json Polygon(const std::vector<Vec2>& points, const std::string& fill, bool outline = true) {
    Json pts = Json::array();
    for (Vec2 p : points) pts.push_back(P(p.x, p.y));
    Json s{{"type", "polygon"}, {"points", pts}, {"fill", fill}};
    if (outline) {
        s["outline"] = kInk;
        s["outlineWidth"] = kOutline;
    }
    return s;
}
// Points on an arc, degrees counter-clockwise from +x.
std::vector<Vec2> Arc(Vec2 c, float r, float from, float to, int steps) {
    std::vector<Vec2> out;
    // Both ends are included, so there is one point more than steps: 0 to 180 in 16 steps gives 17
    // points, 11.25 degrees apart. steps divides, so it must be above zero.
    for (int i = 0; i <= steps; ++i) {
        const float a =
            (from + (to - from) * static_cast<float>(i) / static_cast<float>(steps)) * 3.14159265f / 180;
        out.push_back({c.x + r * std::cos(a), c.y + r * std::sin(a)});
    }
    return out;
}

Json Sprite(Json shapes) {
    return Json{{"pixelsPerUnit", kPixelsPerUnit}, {"shapes", std::move(shapes)}};
}

// ---- the head and what sits on it (in the head's own space: its centre at 0, facing +x)

void Face(Json& s, const std::string& skin) {
    // These features lie on the skin, so the caller adds the head circle first: the order in the
    // array is the paint order, back to front.
    s.push_back(Circle({-0.02f, -0.02f}, 0.05f, Shade(skin, 0.88f), false));  // ear
    s.push_back(Circle({0.13f, 0.045f}, 0.032f, kInk, false));
    s.push_back(Line({{0.08f, 0.1f}, {0.19f, 0.11f}}, 0.022f, kInk));  // brow
    s.push_back(Line({{0.1f, -0.12f}, {0.2f, -0.1f}}, 0.024f, kInk));  // mouth
}

// The head is drawn for a radius of 0.25 and scaled to the variant's.
void ScaleShapes(Json& shapes, float k) {
    const auto scalePoint = [k](Json& p) {
        p[0] = p[0].get<float>() * k;
        p[1] = p[1].get<float>() * k;
    };
    for (Json& s : shapes) {
        // "size" is a pair like the points, so the same scaling serves for it.
        for (const char* key : {"center", "from", "to", "size"}) {
            if (s.contains(key)) scalePoint(s[key]);
        }
        if (s.contains("points")) {
            for (Json& p : s["points"]) scalePoint(p);
        }
        // outlineWidth is not scaled, so the outline of a large head is as thick as that of the
        // other parts.
        for (const char* key : {"radius", "width"}) {
            if (s.contains(key)) s[key] = s[key].get<float>() * k;
        }
    }
}

// Accessories that replace the whole head are built in the first switch and return at once. The
// others share the skin circle and Face, and the second switch puts the hat, hair or ears on top.
// None passes through both defaults and stays bare. Everything here is drawn for a radius of 0.25;
// HeadArt scales it afterwards.
Json HeadShapes(const Look& look) {
    const float r = 0.25f;
    Json s = Json::array();
    switch (look.accessory) {
        case Accessory::Hood:
            // The hood is a circle of radius 0.3 behind a smaller face set towards the front. The
            // usual Face is drawn for the full head, so eye and mouth are placed anew.
            s.push_back(Circle({-0.02f, 0.02f}, r + 0.05f, look.body));
            s.push_back(Circle({0.07f, -0.01f}, 0.19f, look.skin));
            s.push_back(Circle({0.14f, 0.04f}, 0.03f, kInk, false));
            s.push_back(Line({{0.12f, -0.1f}, {0.2f, -0.08f}}, 0.022f, kInk));
            s.push_back(Line({{-0.16f, -0.2f}, {-0.02f, -0.27f}}, 0.025f, Shade(look.body, 0.7f)));
            return s;
        case Accessory::Visor:
            s.push_back(Rect({0, 0}, {0.5f, 0.46f}, 0.09f, look.skin));
            s.push_back(Rect({0.09f, 0.04f}, {0.34f, 0.09f}, 0.04f, look.accent));
            s.push_back(Line({{-0.2f, -0.12f}, {0.18f, -0.12f}}, 0.025f, Shade(look.skin, 0.6f)));
            s.push_back(Line({{0, 0.23f}, {0, 0.33f}}, 0.025f, kInk));
            s.push_back(Circle({0, 0.34f}, 0.035f, look.accent));
            return s;
        case Accessory::Camera:
            // This block goes first so that the camera body hides its foot: it spans y 0.15 to
            // 0.25 and the body reaches up to 0.19.
            s.push_back(Rect({-0.02f, 0.2f}, {0.16f, 0.1f}, 0.02f, Shade(look.skin, 1.3f)));
            s.push_back(Rect({0, 0}, {0.52f, 0.38f}, 0.05f, look.skin));
            s.push_back(Rect({0.27f, 0}, {0.1f, 0.26f}, 0.02f, Shade(look.skin, 1.3f)));
            s.push_back(Circle({0.12f, 0}, 0.13f, "#1a1d22"));
            s.push_back(Circle({0.12f, 0}, 0.07f, "#3b78c9", false));
            s.push_back(Circle({0.15f, 0.03f}, 0.025f, "#ffffff", false));
            s.push_back(Circle({-0.16f, 0.11f}, 0.035f, look.accent, false));
            return s;
        case Accessory::Ears:
            s.push_back(Circle({-0.05f, 0.06f}, 0.11f, look.body));
            s.push_back(Circle({-0.05f, 0.06f}, 0.06f, look.skin, false));
            s.push_back(Circle({0, 0}, r, look.body));
            s.push_back(Circle({0.1f, -0.03f}, 0.16f, look.skin, false));
            s.push_back(Circle({0.13f, 0.05f}, 0.03f, kInk, false));
            s.push_back(Circle({0.23f, -0.05f}, 0.02f, kInk, false));
            s.push_back(Line({{0.1f, -0.12f}, {0.2f, -0.1f}}, 0.022f, kInk));
            return s;
        default:
            break;
    }
    s.push_back(Circle({0, 0}, r, look.skin));
    Face(s, look.skin);
    // Slightly larger than the head, so that a cap built on this radius covers the skin up to its
    // rim.
    const float top = r + 0.01f;
    switch (look.accessory) {
        case Accessory::Cap:
            // The arc holds the upper half circle, and the straight line that closes the polygon
            // is the lower edge of the cap, at y 0.02. The peak after it points to +x, where the
            // face looks.
            s.push_back(Polygon(Arc({0, 0.02f}, top, 0, 180, 16), look.accent));
            s.push_back(Capsule({0.14f, 0.05f}, {0.38f, 0.03f}, 0.03f, Shade(look.accent, 0.8f)));
            break;
        case Accessory::PrisonCap:
            s.push_back(Polygon(Arc({0, 0.06f}, top - 0.02f, 0, 180, 16), look.body));
            // The stripes are kept inside the cap, which has radius 0.24 around y 0.06: at y 0.19
            // it is about 0.2 wide on either side, and the stripe takes 0.18.
            s.push_back(Line({{-0.22f, 0.1f}, {0.22f, 0.1f}}, 0.03f, look.accent));
            s.push_back(Line({{-0.18f, 0.19f}, {0.18f, 0.19f}}, 0.03f, look.accent));
            break;
        case Accessory::Fedora:
            s.push_back(Rect({0, 0.28f}, {0.38f, 0.22f}, 0.06f, look.accent));
            s.push_back(Rect({0, 0.2f}, {0.38f, 0.06f}, 0.0f, "#8c2b2b", false));
            // The brim comes last and covers the lower edge of crown and band: both start at y
            // 0.17, and the brim reaches up to 0.185.
            s.push_back(Capsule({-0.34f, 0.15f}, {0.36f, 0.15f}, 0.035f, look.accent));
            break;
        case Accessory::Helmet:
            // The arc runs past the half circle at both ends, so the helmet comes down over the
            // eye that Face has drawn. The dark slit pushed next takes the place of that eye.
            s.push_back(Polygon(Arc({0, 0}, top + 0.02f, -10, 200, 20), look.accent));
            s.push_back(Rect({0.14f, 0.02f}, {0.2f, 0.07f}, 0.03f, kInk, false));
            s.push_back(Line({{-0.26f, -0.02f}, {0.08f, -0.02f}}, 0.02f, Shade(look.accent, 0.7f)));
            break;
        case Accessory::BatEars:
            // The lower corners of both ears lie within the head circle, so no gap shows between
            // ear and head.
            s.push_back(Polygon({{-0.18f, 0.14f}, {-0.12f, 0.42f}, {-0.04f, 0.2f}}, look.body));
            s.push_back(Polygon({{0.04f, 0.2f}, {0.12f, 0.42f}, {0.18f, 0.14f}}, look.body));
            break;
        case Accessory::Headband:
            s.push_back(Line({{-0.25f, 0.1f}, {0.25f, 0.13f}}, 0.07f, look.accent));
            // The two loose ends start at the back end of the band, on the -x side.
            s.push_back(Line({{-0.25f, 0.1f}, {-0.42f, 0.0f}}, 0.05f, look.accent));
            s.push_back(Line({{-0.25f, 0.1f}, {-0.4f, 0.12f}}, 0.05f, look.accent));
            s.push_back(Polygon(Arc({0, 0.02f}, top - 0.02f, 20, 160, 12), "#3a2a20", false));
            break;
        case Accessory::Hair:
            s.push_back(Polygon({{-0.26f, 0.02f},
                                 {-0.22f, 0.2f},
                                 {-0.05f, 0.28f},
                                 {0.16f, 0.24f},
                                 {0.24f, 0.12f},
                                 {0.02f, 0.16f},
                                 {-0.12f, 0.1f}},
                                look.hair));
            break;
        case Accessory::Crown:
            s.push_back(Polygon({{-0.14f, 0.2f},
                                 {0.14f, 0.22f},
                                 {0.17f, 0.38f},
                                 {0.08f, 0.29f},
                                 {0.01f, 0.41f},
                                 {-0.07f, 0.29f},
                                 {-0.16f, 0.36f}},
                                "#e6b92f"));
            break;
        default:
            break;
    }
    return s;
}

// The neck runs from the joint on the chest up into the head.
Json HeadArt(const Look& look, const PartSpec& head) {
    Json shapes = HeadShapes(look);
    // Scaling happens before the neck is added, because the neck is measured in real units
    // already. A head radius of 0.34 gives a factor of 1.36.
    ScaleShapes(shapes, head.radius / 0.25f);
    const Vec2 joint = head.joint - head.pivot;
    Json s = Json::array();
    // The neck is first in the list, so the head covers its upper end, which stops half a radius
    // below the centre of the head.
    s.push_back(Capsule(joint, {joint.x + 0.02f, -head.radius * 0.5f}, 0.06f, look.skin));
    for (Json& shape : shapes) s.push_back(std::move(shape));
    return s;
}

// ---- the body parts (each in its own space, its joint at 0)

std::string Tint(const std::string& hex, const PartSpec& p) {
    // Limbs on the far side are darkened by 22 percent, which sets them apart from the near limbs
    // of the same colour.
    return p.layer == Layer::Far ? Shade(hex, 0.78f) : hex;
}

// The name picks the picture. The spine parts reach up from their joint, to +length, while limbs
// hang down to -length. A name with no case of its own is drawn as a limb, in the sleeve colour
// when desc is "Arm" and in the trouser colour otherwise.
Json PartArt(const Look& look, const PartSpec& p) {
    Json s = Json::array();
    const std::string& n = p.name;
    if (n == "head") return HeadArt(look, p);
    if (n == "spine1") {
        s.push_back(Rect({0, -0.02f}, {0.3f, 0.3f}, 0.11f, look.legs));
        s.push_back(Rect({0, 0.1f}, {0.31f, 0.07f}, 0.02f, Shade(look.legs, 0.6f)));
        if (look.stripes)
            s.push_back(Line({{-0.12f, -0.06f}, {0.12f, -0.06f}}, 0.035f, Shade(look.body, 0.55f)));
        return s;
    }
    if (n == "spine2") {
        s.push_back(Capsule({0, 0}, {0, p.length}, 0.145f, look.body));
        if (look.stripes)
            s.push_back(
                Line({{-0.12f, p.length * 0.5f}, {0.12f, p.length * 0.5f}}, 0.035f, Shade(look.body, 0.55f)));
        return s;
    }
    if (n == "spine3") {
        const float len = p.length;
        // The cape goes in before the chest, which then covers its inner edge. It hangs to -x,
        // behind the doll, and reaches below the joint of this part.
        if (look.cape) {
            s.push_back(
                Polygon({{-0.02f, len - 0.02f}, {-0.16f, len - 0.06f}, {-0.5f, -0.55f}, {-0.14f, -0.45f}},
                        look.accent));
        }
        s.push_back(Capsule({0, 0.04f}, {0, len - 0.08f}, 0.165f, look.body));
        if (look.stripes) {
            for (float y : {0.1f, 0.22f, 0.34f}) {
                // Stripes too near the upper end are dropped. With a length of 0.4 the limit is
                // 0.3, so 0.1 and 0.22 are drawn and 0.34 is not.
                if (y < len - 0.1f)
                    s.push_back(Line({{-0.13f, y}, {0.13f, y}}, 0.035f, Shade(look.body, 0.55f)));
            }
        }
        if (look.tie) {
            s.push_back(Polygon(
                {{0.1f, len - 0.06f}, {0.16f, len - 0.08f}, {0.17f, len * 0.35f}, {0.12f, len * 0.3f}},
                look.accent, false));
        }
        return s;
    }
    const bool arm = p.desc == "Arm";
    if (n == "footL" || n == "footR") {
        // The joint is the ankle, so the shoe lies below it and reaches mostly forward.
        s.push_back(Capsule({-0.03f, -0.045f}, {0.17f, -0.05f}, 0.055f, Tint(look.shoes, p)));
        return s;
    }
    // The picture is 0.01 wider all round than the radius of the part, which is also the radius of
    // a capsule collider.
    s.push_back(Capsule({0, 0}, {0, -p.length}, p.radius + 0.01f, Tint(arm ? look.arms : look.legs, p)));
    // The hand covers the round end of the sleeve, at the very point where PartNode puts the hand
    // holder.
    if (n == "armLL" || n == "armRL") s.push_back(Circle({0, -p.length}, 0.075f, Tint(look.skin, p)));
    return s;
}

Json BoneArt(const PartSpec& p) {
    Json s = Json::array();
    if (p.name == "head") {
        // The same zigzag is drawn twice, wide in bone colour and then half as wide in red, which
        // leaves a rim of 0.015 on each side.
        s.push_back(Line({{-0.06f, 0.25f}, {0.01f, 0.13f}, {-0.05f, 0.05f}, {0.03f, -0.03f}}, 0.06f, kBone));
        s.push_back(Line({{-0.06f, 0.25f}, {0.01f, 0.13f}, {-0.05f, 0.05f}, {0.03f, -0.03f}}, 0.03f, kCrack));
        ScaleShapes(s, p.radius / 0.25f);
        return s;
    }
    // A bone along the part with knobbly ends and a red crack across its middle.
    Vec2 a{0, -0.07f}, b{0, -p.length + 0.07f};
    // The ends set above suit a limb that hangs down; the spine parts and the feet replace them. a
    // and b must never coincide, since the distance between them divides below.
    if (p.name == "spine1") a = {0, -0.1f}, b = {0, 0.1f};
    if (p.name == "spine2" || p.name == "spine3") a = {0, 0.05f}, b = {0, p.length - 0.07f};
    if (p.name == "footL" || p.name == "footR") a = {-0.01f, -0.045f}, b = {0.15f, -0.05f};
    const Vec2 d = b - a;
    const float len = std::sqrt(d.x * d.x + d.y * d.y);
    // A vector across the bone, 0.028 long. For a limb straight down, d points to -y and side
    // becomes (0.028, 0).
    const Vec2 side = Vec2{-d.y / len, d.x / len} * 0.028f;
    s.push_back(Capsule(a, b, 0.026f, kBone));
    // Two circles at each end, one on either side of the shaft, make the knobs.
    for (Vec2 end : {a, b}) {
        s.push_back(Circle(end + side, 0.03f, kBone));
        s.push_back(Circle(end - side, 0.03f, kBone));
    }
    const Vec2 m = (a + b) * 0.5f;
    // u runs along the bone and is 0.12 long whatever the part measures, so the crack has the same
    // size on a short and a long bone. On a limb it goes from 0.06 left and 0.12 below the middle
    // to 0.06 right and 0.12 above it.
    const Vec2 u = d * (0.12f / len);
    s.push_back(Line({m - side * 2.2f + u, m + side * 0.3f, m - side * 0.3f - u * 0.3f, m + side * 2.2f - u},
                     0.026f, kCrack));
    return s;
}

// The steps of ten leave room for the bone picture, which uses the order of its part plus one: the
// far bone at 11 is above its own limb and still below the body at 20. The arrow at 60 and the
// hold label at 70 come above them all.
int Order(const PartSpec& p) {
    switch (p.layer) {
        case Layer::Far:
            return 10;
        case Layer::Body:
            return 20;
        case Layer::Head:
            return 30;
        case Layer::Near:
            return 40;
    }
    return 20;
}

Json V3(Vec2 v, float z = 0) {
    return Json::array({v.x, v.y, z});
}

}  // namespace

// Climbs to the part without a parent and joins the names on the way back, so c under b under a
// gives "a/b/c". The chain of parents must end in such a root, or the recursion would not.
std::string PartPath(const Skeleton& skeleton, const std::string& name) {
    const PartSpec& p = skeleton.Part(name);
    return p.parent.empty() ? p.name : PartPath(skeleton, p.parent) + "/" + p.name;
}

namespace {

// The label over a doll that may be dragged: "HOLD" in white on a dark tag.
Json HoldNode(float height) {
    Json shapes = Json::array();
    shapes.push_back(Json{{"type", "rect"},
                          {"center", P(0, 0)},
                          {"size", P(0.86f, 0.3f)},
                          {"radius", 0.1f},
                          {"fill", "#1c1c22"},
                          {"outline", "#ffd23f"},
                          {"outlineWidth", 0.025f}});
    const float h = 0.08f, w = 0.06f, pen = 0.035f;
    const char* white = "#ffffff";
    // Strokes are given around the middle of the letter, and x moves them to its place on the tag.
    // The four letters stand 0.18 apart, from -0.27 to 0.27.
    auto letter = [&](float x,
                      std::initializer_list<std::initializer_list<std::pair<float, float>>> strokes) {
        for (const auto& stroke : strokes) {
            Json pts = Json::array();
            for (const auto& [px, py] : stroke) pts.push_back(P(x + px, py));
            shapes.push_back(Json{{"type", "line"}, {"points", pts}, {"width", pen}, {"color", white}});
        }
    };
    // Two uprights and a crossbar: with w at 0.06 the uprights stand at -0.33 and -0.21.
    letter(-0.27f, {{{-w, -h}, {-w, h}}, {{w, -h}, {w, h}}, {{-w, 0}, {w, 0}}});
    // The round letter is a circle with a null fill, so the tag shows through and its outline acts
    // as the pen stroke.
    shapes.push_back(Json{{"type", "circle"},
                          {"center", P(-0.09f, 0)},
                          {"radius", h},
                          {"fill", nullptr},
                          {"outline", white},
                          {"outlineWidth", pen}});
    letter(0.09f, {{{-w, h}, {-w, -h}, {w, -h}}});
    letter(0.27f, {{{-w, -h}, {-w, h}, {0.0f, h}, {w, h * 0.5f}, {w, -h * 0.5f}, {0.0f, -h}, {-w, -h}}});
    // The node starts inactive. PartNode hands its path to TouchMoving as _holdText, so the name
    // has to stay "hold".
    return {{"name", "hold"},
            {"active", false},
            {"position", Json::array({0, height, -0.02})},
            {"components", Json::array({{{"type", "SpriteRenderer"},
                                         {"sprite", {{"pixelsPerUnit", kPixelsPerUnit}, {"shapes", shapes}}},
                                         {"sortingOrder", 70}}})}};
}

// Builds the node of one part together with everything that hangs from it.
Json PartNode(const Look& look, const Skeleton& skeleton, const PartSpec& p) {
    // Pivots are in the space of the whole doll, but a node's position is relative to its parent.
    // A pivot at y 1.2 under a parent at 0.9 is written as 0.3; the root keeps its own value.
    const Vec2 parentPivot = p.parent.empty() ? Vec2{} : skeleton.Part(p.parent).pivot;
    const std::string path = PartPath(skeleton, p.name);
    Json node{{"name", p.name},
              {"tag", "Player"},
              {"layer", kDollLayer},
              {"position", V3(p.pivot - parentPivot, p.name == "head" ? -0.01f : 0.0f)}};
    Json comps = Json::array();
    comps.push_back({{"type", "Rigidbody"},
                     {"mass", p.mass},
                     {"angularDrag", 0.05},
                     {"isKinematic", true},
                     {"collisionDetectionMode", p.swept ? "Continuous" : "Discrete"}});
    // A sphere gets no centre, unlike the other two shapes. The box has a fixed depth of 0.3, as
    // the skeleton gives its size in two dimensions.
    switch (p.shape) {
        case Shape::Capsule:
            comps.push_back({{"type", "CapsuleCollider"},
                             {"center", V3(p.colliderCenter)},
                             {"radius", p.radius},
                             {"height", p.colliderHeight},
                             {"direction", 1}});
            break;
        case Shape::Sphere:
            comps.push_back({{"type", "SphereCollider"}, {"radius", p.radius}});
            break;
        case Shape::Box:
            comps.push_back({{"type", "BoxCollider"},
                             {"center", V3(p.colliderCenter)},
                             {"size", Json::array({p.boxSize.x, p.boxSize.y, 0.3})}});
            break;
    }
    comps.push_back(
        {{"type", "SpriteRenderer"}, {"sprite", Sprite(PartArt(look, p))}, {"sortingOrder", Order(p)}});
    // The root has nothing to hang from and gets no joint. Other parts are tied to their parent by
    // its full path. The anchor is moved into the part's own space, and the axis along z makes the
    // part turn within the plane of the picture.
    if (!p.parent.empty()) {
        comps.push_back({{"type", "HingeJoint"},
                         {"connectedBody", PartPath(skeleton, p.parent)},
                         {"anchor", V3(p.joint - p.pivot)},
                         {"axis", Json::array({0, 0, 1})},
                         {"useLimits", true},
                         {"limits", {{"min", p.limitMin}, {"max", p.limitMax}}},
                         {"useSpring", true},
                         {"spring", {{"spring", p.spring}, {"damper", p.damper}, {"targetPosition", 0}}},
                         {"breakForce", p.breakForce},
                         {"breakTorque", p.breakTorque}});
    }
    // These paths must match nodes built elsewhere: "bone" is the child added below, and the two
    // sounds are the Hit and Bone nodes of MakeDollTemplate.
    comps.push_back({{"type", "DollPart"},
                     {"_desc", p.desc},
                     {"_damageMultiplier", p.damageMultiplier},
                     {"_bone", path + "/bone"},
                     {"_bodyHit", "Sounds/Hit"},
                     {"_boneBreak", "Sounds/Bone"}});
    // Every body of the doll can be grabbed and dragged in the sandbox; the middle of the back
    // has a wider grab area (off until dragging is allowed) and the label that says so.
    if (p.name == "spine2") {
        // The grab area is centred halfway up the part, starts disabled and is a trigger.
        comps.push_back({{"type", "SphereCollider"},
                         {"enabled", false},
                         {"isTrigger", true},
                         {"center", V3({0, p.length * 0.5f})},
                         {"radius", 0.8f}});
        comps.push_back({{"type", "TouchMoving"},
                         {"_sphereCollider", {{"path", path}, {"n", 0}}},
                         {"_holdText", path + "/hold"}});
    } else {
        comps.push_back({{"type", "TouchMoving"}});
    }
    if (p.guard) {
        // Every layer but the doll's own and "Ignore Raycast".
        const int mask = ~((1 << kDollLayer) | (1 << 2));
        // The mask starts with all bits set and has two cleared, so it is written as a negative
        // number.
        comps.push_back({{"type", "DontGoThroughThings"}, {"layerMask", mask}});
    }
    node["components"] = comps;

    Json children = Json::array();
    children.push_back({{"name", "bone"},
                        {"layer", kDollLayer},
                        {"components", Json::array({{{"type", "SpriteRenderer"},
                                                     {"sprite", Sprite(BoneArt(p))},
                                                     {"sortingOrder", Order(p) + 1}}})}});
    // Holder points: the seat, the hands and the feet hold on to a vehicle.
    if (p.name == "spine1") children.push_back({{"name", "holderSeat"}, {"position", V3({0, -0.16f})}});
    // The holder names here and below are repeated in the Holders list of MakeDollTemplate, and
    // the two must agree.
    if (p.name == "armLL" || p.name == "armRL") {
        children.push_back(
            {{"name", p.name == "armLL" ? "holderHandL" : "holderHandR"}, {"position", V3({0, -p.length})}});
    }
    if (p.name == "footL" || p.name == "footR") {
        children.push_back(
            {{"name", p.name == "footL" ? "holderFootL" : "holderFootR"}, {"position", V3({0.12f, -0.06f})}});
    }
    if (p.name == "spine2") children.push_back(HoldNode(1.45f));
    // The parts list is flat, so it is searched for the children of this part, and each match
    // brings its own subtree. A part whose parent name matches no part would not be reached.
    for (const PartSpec& child : skeleton.parts) {
        if (child.parent == p.name) children.push_back(PartNode(look, skeleton, child));
    }
    node["children"] = children;
    return node;
}

// The clips go to RandomAudio, with the resource folder put in front ("Hit1" becomes
// "Sounds/Hit1"), and the AudioSource is left without a clip.
Json SoundNode(const char* name, std::initializer_list<const char*> clips) {
    Json list = Json::array();
    for (const char* c : clips) list.push_back(std::string("Sounds/") + c);
    return {{"name", name},
            {"components", Json::array({{{"type", "AudioSource"}, {"playOnAwake", false}},
                                        {{"type", "RandomAudio"}, {"Clips", list}}})}};
}

Json ArrowNode(const Skeleton& skeleton) {
    // The tip rests against the small of the back; the tail is kArrowLength behind it.
    const Vec2 tip{-0.08f, skeleton.Part("spine2").pivot.y + 0.1f};
    Json shapes = Json::array();
    // The origin of the arrow is its tip, so placing the node places the tip. The shaft ends at
    // -0.22, inside the head that starts at -0.3, and the head is drawn over it.
    shapes.push_back(Capsule({-1.2f, 0}, {-0.22f, 0}, 0.05f, "#ffd23f"));
    shapes.push_back(Polygon({{-0.3f, -0.16f}, {0.0f, 0.0f}, {-0.3f, 0.16f}}, "#ffd23f"));
    Json sprite{{"pixelsPerUnit", kPixelsPerUnit}, {"shapes", shapes}};
    // The node itself marks the end of the arrow and its child the start, which is how
    // MakeDollTemplate names them in ArrowEnd and ArrowStart.
    return {
        {"name", "arrow"},
        {"position", V3(tip)},
        {"components", Json::array({{{"type", "SpriteRenderer"}, {"sprite", sprite}, {"sortingOrder", 60}}})},
        {"children", Json::array({{{"name", "arrowStart"}, {"position", V3({-kArrowLength, 0})}}})}};
}

}  // namespace

// Flattens the standing doll into one sprite. It measures the bounds while it moves the shapes,
// then picks the scale from them.
Json MakeDollIcon(const Look& look, const Skeleton& skeleton) {
    std::vector<const PartSpec*> parts;
    for (const PartSpec& p : skeleton.parts) parts.push_back(&p);
    // One sprite has no sorting orders, so the layers become the order of the list. The stable
    // sort keeps parts of the same layer in skeleton order.
    std::stable_sort(parts.begin(), parts.end(),
                     [](const PartSpec* a, const PartSpec* b) { return Order(*a) < Order(*b); });
    Json shapes = Json::array();
    // The bounds start inside out, so the first point sets all four.
    float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
    const auto extend = [&](const Json& point, float pad) {
        const float x = point[0].get<float>(), y = point[1].get<float>();
        minX = std::min(minX, x - pad);
        maxX = std::max(maxX, x + pad);
        minY = std::min(minY, y - pad);
        maxY = std::max(maxY, y + pad);
    };
    for (const PartSpec* p : parts) {
        // Each shape is a copy, so it can be moved in place and then handed on to the icon.
        for (Json shape : PartArt(look, *p)) {
            // The art is relative to the pivot of its part; adding the pivot puts it where the
            // part stands in the doll.
            const auto move = [p](Json& point) {
                point[0] = point[0].get<float>() + p->pivot.x;
                point[1] = point[1].get<float>() + p->pivot.y;
            };
            // A line is padded by its full width, twice what it needs, which just leaves a little
            // more margin.
            const float pad = shape.contains("radius")  ? shape["radius"].get<float>()
                              : shape.contains("width") ? shape["width"].get<float>()
                                                        : 0.0f;
            for (const char* key : {"center", "from", "to"}) {
                if (shape.contains(key)) {
                    move(shape[key]);
                    extend(shape[key], pad);
                }
            }
            if (shape.contains("size")) {
                // Half the longer side is taken in both directions, which holds the whole
                // rectangle. This has to follow the loop above, as it uses the centre after the
                // move.
                const float half = std::max(shape["size"][0].get<float>(), shape["size"][1].get<float>()) * 0.5f;
                extend(shape["center"], half);
            }
            if (shape.contains("points")) {
                for (Json& point : shape["points"]) {
                    move(point);
                    extend(point, pad);
                }
            }
            shapes.push_back(std::move(shape));
        }
    }
    // About 256 pixels across the taller side, as the vehicle icons.
    const float extent = std::max(maxX - minX, maxY - minY) + 0.2f;
    // A doll 2.6 units tall has an extent of 2.8, and 256 / 2.8 gives 91 pixels per unit. The
    // limits take effect below an extent of 1.6 and above 12.8.
    const int ppu = std::clamp(static_cast<int>(256.0f / extent), 20, 160);
    return {{"pixelsPerUnit", ppu}, {"pivot", Json::array({0.5, 0.5})}, {"shapes", shapes}};
}

// Puts the doll together: the Doll component sits on the root, and the body, the arrow and the
// sounds are its children. The paths in the component are written from this root.
Json MakeDollTemplate(const Look& look, const Skeleton& skeleton, int price) {
    // PartPath supplies the way to each limb, so a change of parents in the skeleton needs no
    // change here.
    Json holders = Json::array(
        {PartPath(skeleton, "spine1") + "/holderSeat", PartPath(skeleton, "armLL") + "/holderHandL",
         PartPath(skeleton, "armRL") + "/holderHandR", PartPath(skeleton, "footL") + "/holderFootL",
         PartPath(skeleton, "footR") + "/holderFootR"});
    Json doll{{"type", "Doll"},
              {"_price", price},
              {"dollCase", skeleton.variant},
              {"ArrowStart", "arrow/arrowStart"},
              {"ArrowEnd", "arrow"},
              {"Holders", holders},
              {"ScreamSound", "Sounds/Scream"},
              {"OuchSound", "Sounds/Ouch"},
              {"TearBloodPrefab", "Effects/TearBlood"},
              {"MinDamage", kMinDamage},
              {"DamageToBrake", kDamageToBrake}};
    // Hit, Bone and Ouch choose among several clips. Scream has one, so its AudioSource names the
    // clip directly and no RandomAudio is needed.
    Json sounds{{"name", "Sounds"},
                {"children", Json::array({SoundNode("Hit", {"Hit1", "Hit2", "Hit3"}),
                                          SoundNode("Bone", {"BoneBreak1", "BoneBreak2", "BoneBreak3"}),
                                          SoundNode("Ouch", {"Ouch1", "Ouch2"}),
                                          {{"name", "Scream"},
                                           {"components", Json::array({{{"type", "AudioSource"},
                                                                        {"clip", "Sounds/Scream1"},
                                                                        {"playOnAwake", false}}})}}})}};
    // PartNode is called once, for spine1, and reaches the other parts by recursion, so spine1
    // must be the root of the skeleton.
    Json children =
        Json::array({PartNode(look, skeleton, skeleton.Part("spine1")), ArrowNode(skeleton), sounds});
    return {{"components", Json::array({doll})}, {"children", children}};
}

}  // namespace dolls
