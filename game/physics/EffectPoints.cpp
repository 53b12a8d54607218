/*
 * Packs an effect's strength and points into one string and unpacks it again. Parse splits on the
 * same '_' and ';' that Text writes, so the two must change together. A bad strength rejects the
 * whole text, while a bad point is only set aside.
 */
#include "game/physics/EffectPoints.h"

#include "engine/core/FloatText.h"

namespace zorvane::EffectPoints {

using zv::Vector3;

namespace {

// Keeps empty pieces and returns at least one, even for empty text, which is why Parse may read
// the first piece unchecked.
std::vector<std::string> Split(const std::string& text, char separator) {
    std::vector<std::string> pieces;
    size_t from = 0;
    for (;;) {
        const size_t at = text.find(separator, from);
        pieces.push_back(text.substr(from, at == std::string::npos ? std::string::npos : at - from));
        if (at == std::string::npos) return pieces;
        from = at + 1;
    }
}

}  // namespace

std::string Text(float strength, const std::vector<Vector3>& points) {
    std::string text = zv::FormatFloatG7(strength);
    for (const Vector3& p : points) {
        text += "_" + zv::FormatFloatG7(p.x) + ";" + zv::FormatFloatG7(p.y) + ";" + zv::FormatFloatG7(p.z);
    }
    return text;
}

std::optional<Parsed> Parse(const std::string& text) {
    const std::vector<std::string> pieces = Split(text, '_');
    const std::optional<float> strength = zv::ParseFloat(pieces[0]);
    if (!strength) return std::nullopt;
    Parsed out;
    out.strength = *strength;
    for (size_t i = 1; i < pieces.size(); ++i) {
        const std::vector<std::string> xyz = Split(pieces[i], ';');
        // The count is checked before indexing. "1_2;3;4_5;6" gives strength 1, the point (2, 3,
        // 4) and the bad piece "5;6".
        const auto x = xyz.size() == 3 ? zv::ParseFloat(xyz[0]) : std::nullopt;
        const auto y = xyz.size() == 3 ? zv::ParseFloat(xyz[1]) : std::nullopt;
        const auto z = xyz.size() == 3 ? zv::ParseFloat(xyz[2]) : std::nullopt;
        if (x && y && z) out.points.push_back({*x, *y, *z});
        else out.badPieces.push_back(pieces[i]);
    }
    return out;
}

}  // namespace zorvane::EffectPoints
