/*
 * Turns a sprite or plain colour into quads or a triangle fan inside the component's rectangle.
 * Draw computes the tinted colour, drops invisible images and picks one route: a single quad, up
 * to nine quads for a bordered sprite, or a partial fill. Shapes are built in local space and put
 * through the transform before they reach the painter. Texture areas stay in sprite pixels, except
 * in the radial fill, which computes its own normalised texture coordinates.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/Mathf.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiPainter.h"

namespace zv {

ZV_REGISTER(Image) {
    // "type" names the component itself in templates and copies, so the image's kind goes by
    // another key.
    t.Field("sprite", &Image::sprite)
        .Field("imageType", &Image::type)
        .Field("preserveAspect", &Image::preserveAspect)
        .Field("fillMethod", &Image::fillMethod)
        .Field("fillOrigin", &Image::fillOrigin)
        .Field("fillAmount", &Image::fillAmount)
        .Field("fillClockwise", &Image::fillClockwise)
        .Field("sliceBorderMin", &Image::sliceBorderMin)
        .Field("sliceBorderMax", &Image::sliceBorderMax)
        .Field("fillCenter", &Image::fillCenter);
}

void Image::SetFillAmount(float f) {
    fillAmount = std::clamp(f, 0.0f, 1.0f);
}

Vector2 Image::NativeSize() const {
    if (!sprite) return {0, 0};
    const Rect r = sprite->TextureRect();
    // Sprite pixels become canvas units at 100 pixels per unit, so 64 x 32 pixels at 50 per unit
    // measure 128 x 64. The lower limit prevents a division by zero.
    const float k = 100.0f / std::max(1e-3f, sprite->PixelsPerUnit());
    return {r.width * k, r.height * k};
}

void Image::SetNativeSize() {
    RectTransform* rt = GetRectTransform();
    // Without a sprite the native size is zero, so returning here keeps the rectangle from
    // collapsing.
    if (!rt || !sprite) return;
    rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, NativeSize().x);
    rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, NativeSize().y);
}

namespace {

// The drawn rectangle: the whole rect, or the sprite's shape fitted inside it.
Rect DrawRect(const Rect& r, const Sprite* sprite, bool preserveAspect) {
    if (!preserveAspect || !sprite) return r;
    const Rect tr = sprite->TextureRect();
    // An empty sprite or rectangle has no usable aspect ratio, and the divisions below need
    // nonzero heights.
    if (tr.width <= 0 || tr.height <= 0 || r.width <= 0 || r.height <= 0) return r;
    const float spriteAspect = tr.width / tr.height, rectAspect = r.width / r.height;
    Rect out = r;
    // A sprite wider in shape than the rectangle is limited by the width: 200 x 100 in a 100 x 100
    // rectangle becomes 100 x 50, moved up by 25 to stay centred.
    if (spriteAspect > rectAspect) {
        out.height = r.width / spriteAspect;
        out.y = r.y + (r.height - out.height) * 0.5f;
    } else {
        out.width = r.height * spriteAspect;
        out.x = r.x + (r.width - out.width) * 0.5f;
    }
    return out;
}

std::array<Vector3, 4> Corners(const Transform* t, const Rect& r) {
    // The order goes round the rectangle from (x, y), along x first; the quads drawn in this file
    // all pass their corners this way.
    return {t->TransformPoint({r.x, r.y, 0}), t->TransformPoint({r.XMax(), r.y, 0}),
            t->TransformPoint({r.XMax(), r.YMax(), 0}), t->TransformPoint({r.x, r.YMax(), 0})};
}

}  // namespace

void Image::Draw(UiPainter& painter, float alpha) {
    const RectTransform* rt = GetRectTransform();
    if (!rt) return;
    const Color c = DrawColor(alpha);
    if (c.a <= 0.0f) return;
    if (type == ImageType::Filled) {
        DrawFilled(painter, c);
        return;
    }
    // Without a sprite or any border there is nothing to slice, and the image falls through to the
    // single quad. The sprite check also matters to DrawSliced, which uses the sprite without
    // testing it.
    if (type == ImageType::Sliced && sprite &&
        (sliceBorderMin != Vector2{0, 0} || sliceBorderMax != Vector2{0, 0})) {
        DrawSliced(painter, c);
        return;
    }
    const Rect r = DrawRect(rt->GetRect(), sprite.get(), preserveAspect);
    const Texture* tex = sprite ? sprite->GetTexture().get() : nullptr;
    painter.Quad(tex, sprite ? sprite->TextureRect() : Rect{}, Corners(GetTransform(), r), c, material.get());
}

void Image::DrawSliced(UiPainter& painter, Color c) {
    const Rect r = GetRectTransform()->GetRect();
    const Rect uv = sprite->TextureRect();
    const float k = 100.0f / std::max(1e-3f, sprite->PixelsPerUnit());
    // Borders in canvas units, shrunk together when the rectangle is smaller than both.
    float l = sliceBorderMin.x * k, b = sliceBorderMin.y * k, rr = sliceBorderMax.x * k,
          tp = sliceBorderMax.y * k;
    // Opposite borders shrink by one factor and keep their proportion: 30 and 30 in a width of 40
    // become 20 and 20, leaving no middle column.
    if (l + rr > r.width && l + rr > 0) {
        const float s = r.width / (l + rr);
        l *= s;
        rr *= s;
    }
    if (b + tp > r.height && b + tp > 0) {
        const float s = r.height / (b + tp);
        b *= s;
        tp *= s;
    }
    const float xs[4] = {r.x, r.x + l, r.XMax() - rr, r.XMax()};
    const float ys[4] = {r.y, r.y + b, r.YMax() - tp, r.YMax()};
    // Texture cuts use the original borders in sprite pixels, not the shrunk ones, so a tight
    // rectangle squeezes the corners instead of cropping them.
    const float us[4] = {uv.x, uv.x + sliceBorderMin.x, uv.XMax() - sliceBorderMax.x, uv.XMax()};
    const float vs[4] = {uv.y, uv.y + sliceBorderMin.y, uv.YMax() - sliceBorderMax.y, uv.YMax()};
    const Texture* tex = sprite->GetTexture().get();
    const Transform* t = GetTransform();
    for (int j = 0; j < 3; ++j) {
        for (int i = 0; i < 3; ++i) {
            if (i == 1 && j == 1 && !fillCenter) continue;
            const Rect cell{xs[i], ys[j], xs[i + 1] - xs[i], ys[j + 1] - ys[j]};
            // Skips columns or rows without area, such as the side of a sprite that has no border
            // there.
            if (cell.width <= 0 || cell.height <= 0) continue;
            const Rect cuv{us[i], vs[j], us[i + 1] - us[i], vs[j + 1] - vs[j]};
            painter.Quad(tex, cuv, Corners(t, cell), c, material.get());
        }
    }
}

void Image::DrawFilled(UiPainter& painter, Color c) {
    // Clamped again because fillAmount is a public, registered field that can be set without going
    // through SetFillAmount.
    const float amount = std::clamp(fillAmount, 0.0f, 1.0f);
    if (amount <= 0.0f) return;
    const Rect r = DrawRect(GetRectTransform()->GetRect(), sprite.get(), preserveAspect);
    const Texture* tex = sprite ? sprite->GetTexture().get() : nullptr;
    const Rect uv = sprite ? sprite->TextureRect() : Rect{0, 0, 1, 1};
    const Transform* t = GetTransform();

    if (fillMethod == FillMethod::Horizontal || fillMethod == FillMethod::Vertical) {
        // The rectangle and its texture area are cut by the same share, so the picture is
        // uncovered and not stretched. At amount 0.25 a width of 200 draws 50; origin 1 moves both
        // pieces to the far end.
        Rect part = r, partUv = uv;
        if (fillMethod == FillMethod::Horizontal) {
            part.width = r.width * amount;
            partUv.width = uv.width * amount;
            if (fillOrigin == 1) {
                part.x = r.XMax() - part.width;
                partUv.x = uv.XMax() - partUv.width;
            }
        } else {
            part.height = r.height * amount;
            partUv.height = uv.height * amount;
            if (fillOrigin == 1) {
                part.y = r.YMax() - part.height;
                partUv.y = uv.YMax() - partUv.height;
            }
        }
        painter.Quad(tex, partUv, Corners(t, part), c, material.get());
        return;
    }

    // Radial fills: a fan from the centre point, through the rectangle's corners on the way.
    Vector2 centre{0.5f, 0.5f};
    float start = 0, sweep = 360;  // clockwise start angle (degrees) and the whole sweep
    // Wraps any origin into 0 to 3, including negative ones: -1 becomes 3. The tables below are
    // indexed with it.
    const int o = ((fillOrigin % 4) + 4) % 4;
    if (fillMethod == FillMethod::Radial360) {
        const float starts[4] = {-90, 180, 90, 0};
        start = starts[o];
    } else if (fillMethod == FillMethod::Radial180) {
        sweep = 180;
        const Vector2 centres[4] = {{0.5f, 0}, {0, 0.5f}, {0.5f, 1}, {1, 0.5f}};
        const float starts[4] = {180, 90, 0, -90};
        centre = centres[o];
        start = starts[o];
    } else {
        sweep = 90;
        const Vector2 centres[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
        const float starts[4] = {90, 0, -90, 180};
        centre = centres[o];
        start = starts[o];
    }
    // Angles increase from a0 to a1 (counter-clockwise); a clockwise fill runs backwards from `start`.
    float a0, a1;
    // The clockwise fill keeps a1 fixed and moves a0 back. For Radial360 from the bottom at amount
    // 0.25, a1 is -90 and a0 is -180, which covers the quarter between bottom and left. The other
    // direction begins a full sweep earlier and grows a1.
    if (fillClockwise) {
        a1 = start;
        a0 = start - sweep * amount;
    } else {
        a0 = start - sweep;
        a1 = a0 + sweep * amount;
    }
    const Vector2 cp{r.x + r.width * centre.x, r.y + r.height * centre.y};
    // Follows a ray from the fan's centre to the first rectangle edge it meets. An axis the ray
    // barely moves along keeps the huge distance, so the other axis decides. From the middle of a
    // 100 x 100 rectangle, 45 degrees gives about 70.7 on both axes, which is the corner.
    auto toBoundary = [&](float deg) {
        const float rad = deg * Mathf::Deg2Rad;
        const float dx = std::cos(rad), dy = std::sin(rad);
        float tx = 1e30f, ty = 1e30f;
        if (dx > 1e-6f)
            tx = (r.XMax() - cp.x) / dx;
        else if (dx < -1e-6f)
            tx = (r.x - cp.x) / dx;
        if (dy > 1e-6f)
            ty = (r.YMax() - cp.y) / dy;
        else if (dy < -1e-6f)
            ty = (r.y - cp.y) / dy;
        const float tt = std::max(0.0f, std::min(tx, ty));
        return Vector2{cp.x + dx * tt, cp.y + dy * tt};
    };
    std::vector<float> angles{a0};
    const Vector2 corners[4] = {{r.x, r.y}, {r.XMax(), r.y}, {r.XMax(), r.YMax()}, {r.x, r.YMax()}};
    // Corners inside the sweep become fan points; without them a triangle would cut straight
    // across the corner.
    for (const Vector2& k : corners) {
        const Vector2 d = k - cp;
        // For Radial90 the centre is itself a corner, which has no direction from the centre and
        // needs no point.
        if (d.SqrMagnitude() < 1e-8f) continue;
        // atan2 gives angles from -180 to 180, while the sweep can start as low as -450, so the
        // angle is shifted by full turns to the first match at or after a0.
        float a = std::atan2(d.y, d.x) * Mathf::Rad2Deg;
        while (a < a0) a += 360;
        while (a - 360 > a0) a -= 360;
        for (; a < a1; a += 360) angles.push_back(a);
    }
    angles.push_back(a1);
    // The corners were added in rectangle order, and the fan needs its boundary points in order of
    // angle.
    std::sort(angles.begin(), angles.end());

    // Triangles is not given the material as Quad is, so the material's colour is multiplied in
    // here.
    const Color32 col = (material ? c * material->color : c).ToColor32();
    auto vertex = [&](Vector2 local) {
        const float fu = r.width > 0 ? (local.x - r.x) / r.width : 0;
        const float fv = r.height > 0 ? (local.y - r.y) / r.height : 0;
        float u = 0, v = 0;
        if (tex) {
            // The local position becomes a fraction of the rectangle and then a point in the
            // sprite's area. The v coordinate is flipped, since the sprite area is measured from
            // the opposite edge of the texture.
            u = (uv.x + fu * uv.width) / static_cast<float>(tex->Width());
            v = 1.0f - (uv.y + fv * uv.height) / static_cast<float>(tex->Height());
        }
        return UiVertex{painter.ToPixel(t->TransformPoint({local.x, local.y, 0})), col, {u, v}};
    };
    std::vector<UiVertex> verts{vertex(cp)};
    std::vector<int> idx;
    for (float a : angles) verts.push_back(vertex(toBoundary(a)));
    // Vertex 0 is the centre, and each neighbouring pair of boundary points closes a triangle with
    // it: three boundary points give (0, 1, 2) and (0, 2, 3).
    for (int i = 1; i + 1 < static_cast<int>(verts.size()); ++i) {
        idx.push_back(0);
        idx.push_back(i);
        idx.push_back(i + 1);
    }
    painter.Triangles(tex, verts, idx);
}

}  // namespace zv
