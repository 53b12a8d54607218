#include "engine/render/PixelRaster.h"

#include <SDL.h>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "engine/render/Texture.h"

namespace zv {

namespace {

// x / 255 for x in 0 .. 255 * 255, rounded.
inline uint32_t Div255(uint32_t x) {
    x += 128;
    return (x + (x >> 8)) >> 8;
}

// One RGBA32 pixel (red in the low byte) over `d`, two channels at a time in 16-bit lanes:
// d = s * a + d * (1 - a) for colour, d.a = a + d.a * (1 - a).
inline uint32_t Over(uint32_t d, uint32_t srb, uint32_t sag, uint32_t ia) {
    uint32_t rb = (d & 0x00FF00FFu) * ia + srb + 0x00800080u;
    uint32_t ag = ((d >> 8) & 0x00FF00FFu) * ia + sag + 0x00800080u;
    rb = ((rb + ((rb >> 8) & 0x00FF00FFu)) >> 8) & 0x00FF00FFu;
    ag = ((ag + ((ag >> 8) & 0x00FF00FFu)) >> 8) & 0x00FF00FFu;
    return rb | (ag << 8);
}

inline void BlendPixel(uint32_t* d, uint32_t r, uint32_t g, uint32_t b, uint32_t a) {
    if (a == 0) return;
    if (a == 255) {
        *d = r | (g << 8) | (b << 16) | 0xFF000000u;
        return;
    }
    *d = Over(*d, r * a | (b * a) << 16, g * a | (255 * a) << 16, 255 - a);
}

// `n` pixels from `d` covered by one colour.
void BlendRun(uint32_t* d, int n, Color32 c) {
    if (c.a == 0 || n <= 0) return;
    if (c.a == 255) {
        uint32_t v;
        std::memcpy(&v, &c, 4);
        std::fill_n(d, n, v);
        return;
    }
    // Premultiplied source terms, computed once.
    const uint32_t a = c.a, ia = 255 - a;
    const uint32_t srb = c.r * a | (c.b * a) << 16, sag = c.g * a | (255 * a) << 16;
    int i = 0;
#if defined(__SSE2__)
    if (n >= 4) {
        // Four pixels at a time in 16-bit lanes: d = (d * (255 - a) + s * a + 128) / 255.
        const __m128i zero = _mm_setzero_si128();
        const __m128i inv = _mm_set1_epi16(static_cast<short>(ia));
        const __m128i bias = _mm_set1_epi16(128);
        const __m128i src =
            _mm_add_epi16(_mm_setr_epi16(static_cast<short>(c.r * a), static_cast<short>(c.g * a),
                                         static_cast<short>(c.b * a), static_cast<short>(255 * a),
                                         static_cast<short>(c.r * a), static_cast<short>(c.g * a),
                                         static_cast<short>(c.b * a), static_cast<short>(255 * a)),
                          bias);
        auto blend = [&](__m128i half) {
            __m128i v = _mm_add_epi16(_mm_mullo_epi16(half, inv), src);
            return _mm_srli_epi16(_mm_add_epi16(v, _mm_srli_epi16(v, 8)), 8);
        };
        for (; i + 4 <= n; i += 4) {
            const __m128i px = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + i));
            const __m128i lo = blend(_mm_unpacklo_epi8(px, zero)), hi = blend(_mm_unpackhi_epi8(px, zero));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i), _mm_packus_epi16(lo, hi));
        }
    }
#endif
    for (; i < n; ++i) d[i] = Over(d[i], srb, sag, ia);
}

}  // namespace

PixelRaster::PixelRaster(SDL_Surface* s) {
    if (!s || s->format->format != SDL_PIXELFORMAT_RGBA32 || SDL_MUSTLOCK(s)) return;
    _pixels = static_cast<uint8_t*>(s->pixels);
    _width = s->w;
    _height = s->h;
    _pitch = s->pitch;
    SetClip(std::nullopt);
}

void PixelRaster::SetClip(std::optional<std::array<int, 4>> clip) {
    if (!clip) {
        _cx0 = _cy0 = 0;
        _cx1 = _width;
        _cy1 = _height;
        return;
    }
    _cx0 = std::clamp((*clip)[0], 0, _width);
    _cy0 = std::clamp((*clip)[1], 0, _height);
    _cx1 = std::clamp((*clip)[2], _cx0, _width);
    _cy1 = std::clamp((*clip)[3], _cy0, _height);
}

bool PixelRaster::Span(float x0, float y0, float x1, float y1, int& ix0, int& iy0, int& ix1, int& iy1) const {
    if (!(x1 > x0) || !(y1 > y0)) return false;
    ix0 = std::max(_cx0, static_cast<int>(std::ceil(std::max(x0 - 0.5f, -1e6f))));
    iy0 = std::max(_cy0, static_cast<int>(std::ceil(std::max(y0 - 0.5f, -1e6f))));
    ix1 = std::min(_cx1, static_cast<int>(std::ceil(std::min(x1 - 0.5f, 1e6f))));
    iy1 = std::min(_cy1, static_cast<int>(std::ceil(std::min(y1 - 0.5f, 1e6f))));
    return ix1 > ix0 && iy1 > iy0;
}

void PixelRaster::Fill(float x0, float y0, float x1, float y1, Color32 c) {
    int ix0, iy0, ix1, iy1;
    if (!_pixels || c.a == 0 || !Span(x0, y0, x1, y1, ix0, iy0, ix1, iy1)) return;
    for (int y = iy0; y < iy1; ++y)
        BlendRun(reinterpret_cast<uint32_t*>(_pixels + y * _pitch) + ix0, ix1 - ix0, c);
}

namespace {

// One texel over `n` pixels from `d`, tinted: white tints only scale the alpha.
inline void BlendTexel(uint32_t* d, int n, Color32 s, Color32 tint, bool white) {
    if (s.a == 0) return;
    Color32 c;
    if (white) {
        c = {s.r, s.g, s.b, static_cast<uint8_t>(tint.a == 255 ? s.a : Div255(s.a * tint.a))};
    } else {
        c = {static_cast<uint8_t>(Div255(s.r * tint.r)), static_cast<uint8_t>(Div255(s.g * tint.g)),
             static_cast<uint8_t>(Div255(s.b * tint.b)), static_cast<uint8_t>(Div255(s.a * tint.a))};
    }
    if (n == 1) {
        BlendPixel(d, c.r, c.g, c.b, c.a);
    } else {
        BlendRun(d, n, c);
    }
}

// `n` texels (`texel(i)` gives the i-th, RGBA32) tinted and blended over the pixels from
// `d`, as BlendTexel does one at a time, to the same value: four at a time where SSE2 is.
template <class TexelAt>
inline void BlendTexels(uint32_t* d, int n, Color32 tint, bool white, TexelAt texel) {
    int i = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    const __m128i tint16 = _mm_setr_epi16(tint.r, tint.g, tint.b, tint.a, tint.r, tint.g, tint.b, tint.a);
    const __m128i bias = _mm_set1_epi16(128), full = _mm_set1_epi16(255);
    const __m128i colour = _mm_setr_epi16(-1, -1, -1, 0, -1, -1, -1, 0);
    const __m128i alpha255 = _mm_setr_epi16(0, 0, 0, 255, 0, 0, 0, 255);
    const bool plain = white && tint.a == 255;
    auto div255 = [&](__m128i x) {
        x = _mm_add_epi16(x, bias);
        return _mm_srli_epi16(_mm_add_epi16(x, _mm_srli_epi16(x, 8)), 8);
    };
    // Two pixels in 16-bit lanes: s = texel * tint, d = s * a + d * (1 - a), d.a = a + d.a * (1 - a).
    auto over = [&](__m128i s, __m128i dst) {
        s = div255(_mm_mullo_epi16(s, tint16));
        __m128i a = _mm_shufflehi_epi16(_mm_shufflelo_epi16(s, _MM_SHUFFLE(3, 3, 3, 3)), _MM_SHUFFLE(3, 3, 3, 3));
        const __m128i src = _mm_mullo_epi16(_mm_or_si128(_mm_and_si128(s, colour), alpha255), a);
        const __m128i v = _mm_add_epi16(_mm_mullo_epi16(dst, _mm_sub_epi16(full, a)), src);
        return div255(v);
    };
    for (; i + 4 <= n; i += 4) {
        const uint32_t t0 = texel(i), t1 = texel(i + 1), t2 = texel(i + 2), t3 = texel(i + 3);
        if (((t0 | t1 | t2 | t3) & 0xFF000000u) == 0) continue;  // nothing shows
        if (plain && (t0 & t1 & t2 & t3) >= 0xFF000000u) {
            const uint32_t q[4] = {t0, t1, t2, t3};
            std::memcpy(d + i, q, sizeof q);
            continue;
        }
        const __m128i s = _mm_setr_epi32(static_cast<int>(t0), static_cast<int>(t1), static_cast<int>(t2),
                                         static_cast<int>(t3));
        const __m128i px = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + i));
        const __m128i lo = over(_mm_unpacklo_epi8(s, zero), _mm_unpacklo_epi8(px, zero));
        const __m128i hi = over(_mm_unpackhi_epi8(s, zero), _mm_unpackhi_epi8(px, zero));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i), _mm_packus_epi16(lo, hi));
    }
#endif
    for (; i < n; ++i) {
        const uint32_t t = texel(i);
        const Color32 c{static_cast<uint8_t>(t), static_cast<uint8_t>(t >> 8), static_cast<uint8_t>(t >> 16),
                        static_cast<uint8_t>(t >> 24)};
        BlendTexel(d + i, 1, c, tint, white);
    }
}

// Pixels from one column on that take the same texel column, on every row of an upright blit.
struct ColumnRun {
    int x, n, tu;
};

// Reused from blit to blit, so that drawing allocates nothing once warmed up.
std::vector<ColumnRun>& RunScratch() {
    thread_local std::vector<ColumnRun> runs;
    return runs;
}
std::vector<int>& ColumnScratch() {
    thread_local std::vector<int> columns;
    return columns;
}

}  // namespace

void PixelRaster::Blit(const Texture& tex, float x0, float y0, float x1, float y1, float u0, float v0,
                       float u1, float v1, Color32 tint) {
    int ix0, iy0, ix1, iy1;
    if (!_pixels || tint.a == 0 || tex.Width() == 0 || tex.Height() == 0 ||
        !Span(x0, y0, x1, y1, ix0, iy0, ix1, iy1)) {
        return;
    }
    const int tw = tex.Width(), th = tex.Height();
    const Color32* src = tex.Pixels().data();
    // Texel of pixel i: u0 + (i + 0.5 - x0) * du, in 16.16 fixed point.
    const double du = (u1 - u0) / (x1 - x0), dv = (v1 - v0) / (y1 - y0);
    const int64_t stepU = static_cast<int64_t>(du * 65536.0);
    const int64_t startU = static_cast<int64_t>((u0 + (ix0 + 0.5 - x0) * du) * 65536.0);
    const int umin = static_cast<int>(std::floor(std::min(u0, u1))),
              umax = static_cast<int>(std::ceil(std::max(u0, u1))) - 1;
    const int vmin = static_cast<int>(std::floor(std::min(v0, v1))),
              vmax = static_cast<int>(std::ceil(std::max(v0, v1))) - 1;
    const int ulo = std::clamp(umin, 0, tw - 1), uhi = std::clamp(umax, 0, tw - 1);
    const int vlo = std::clamp(vmin, 0, th - 1), vhi = std::clamp(vmax, 0, th - 1);
    const bool white = tint.r == 255 && tint.g == 255 && tint.b == 255;
    // The texel column of a pixel is the same on every row: the runs of pixels on one column
    // (long on a magnified picture, single on a shrunk one) are found once.
    std::vector<ColumnRun>& runs = RunScratch();
    std::vector<int>& columns = ColumnScratch();
    runs.clear();
    columns.resize(static_cast<size_t>(ix1 - ix0));
    {
        int64_t u = startU;
        for (int x = ix0; x < ix1; ++x, u += stepU) {
            const int tu = std::clamp(static_cast<int>(u >> 16), ulo, uhi);
            columns[static_cast<size_t>(x - ix0)] = tu;
            if (!runs.empty() && runs.back().tu == tu) {
                ++runs.back().n;
            } else {
                runs.push_back({x, 1, tu});
            }
        }
    }
    // Runs of a few pixels are blended pixel by pixel, several at a time; long ones a run at once.
    const bool shortRuns = runs.size() * 4 > columns.size();
    const bool rising = stepU >= 0;  // texel columns along the runs rise (or fall)
    const std::vector<Texture::RowSpan>& spans = tex.RowSpans();
    for (int y = iy0; y < iy1; ++y) {
        int tv = static_cast<int>(std::floor(v0 + (y + 0.5 - y0) * dv));
        tv = std::clamp(tv, vlo, vhi);
        // Only the runs whose texels may show: those on the row's columns with any alpha.
        const Texture::RowSpan span = spans[static_cast<size_t>(tv)];
        if (span.begin >= span.end) continue;
        auto first = runs.begin(), last = runs.end();
        if (rising) {
            first = std::partition_point(runs.begin(), runs.end(), [&](const ColumnRun& r) { return r.tu < span.begin; });
            last = std::partition_point(first, runs.end(), [&](const ColumnRun& r) { return r.tu < span.end; });
        } else {
            first = std::partition_point(runs.begin(), runs.end(), [&](const ColumnRun& r) { return r.tu >= span.end; });
            last = std::partition_point(first, runs.end(), [&](const ColumnRun& r) { return r.tu >= span.begin; });
        }
        const Color32* srow = src + static_cast<size_t>(tv) * static_cast<size_t>(tw);
        auto* row = reinterpret_cast<uint32_t*>(_pixels + y * _pitch);
        const auto* texels = reinterpret_cast<const uint32_t*>(srow);
        if (shortRuns) {
            if (first == last) continue;
            const int from = first->x, to = (last - 1)->x + (last - 1)->n;
            const int* cols = columns.data() + (from - ix0);
            BlendTexels(row + from, to - from, tint, white, [&](int i) { return texels[cols[i]]; });
            continue;
        }
        for (auto r = first; r != last;) {
            if (r->n > 1) {
                BlendTexel(row + r->x, r->n, srow[r->tu], tint, white);
                ++r;
                continue;
            }
            // Pixels each on a texel of their own (a shrunk picture), several at a time.
            auto e = r + 1;
            while (e != last && e->n == 1) ++e;
            BlendTexels(row + r->x, static_cast<int>(e - r), tint, white, [&](int i) { return texels[r[i].tu]; });
            r = e;
        }
    }
}

bool PixelRaster::IsParallelogram(const std::array<Vector2, 4>& c) {
    const Vector2 br = c[2] + c[0] - c[3];
    return std::fabs(br.x - c[1].x) <= 0.5f && std::fabs(br.y - c[1].y) <= 0.5f;
}

bool PixelRaster::BlitTurned(const Texture& tex, const std::array<Vector2, 4>& c, float u0, float v0, float u1,
                             float v1, Color32 tint) {
    if (!_pixels || tex.Width() == 0 || tex.Height() == 0) return false;
    // Picture coordinates: s from the left edge to the right, t from the top edge down.
    const Vector2 tl = c[3], e1 = c[2] - c[3], e2 = c[0] - c[3];
    if (!IsParallelogram(c)) return false;
    const double det = static_cast<double>(e1.x) * e2.y - static_cast<double>(e1.y) * e2.x;
    if (std::fabs(det) < 1e-6) return true;  // no area
    if (tint.a == 0) return true;
    const double dsdx = e2.y / det, dsdy = -e2.x / det, dtdx = -e1.y / det, dtdy = e1.x / det;
    float minY = c[0].y, maxY = c[0].y;
    for (const Vector2& p : c) {
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    const int iy0 = std::max(_cy0, static_cast<int>(std::floor(minY)));
    const int iy1 = std::min(_cy1, static_cast<int>(std::ceil(maxY)));
    const int tw = tex.Width(), th = tex.Height();
    const Color32* src = tex.Pixels().data();
    const double du = u1 - u0, dv = v1 - v0;
    const bool white = tint.r == 255 && tint.g == 255 && tint.b == 255;
    for (int y = iy0; y < iy1; ++y) {
        const double py = y + 0.5 - tl.y;
        // s and t at x = 0 of this row, and the columns where both lie in [0, 1).
        const double s0 = (0.5 - tl.x) * dsdx + py * dsdy, t0 = (0.5 - tl.x) * dtdx + py * dtdy;
        double lo = _cx0, hi = _cx1;
        auto keep = [&](double a, double b) {
            if (b == 0) {
                if (a < 0 || a >= 1) hi = lo - 1;
                return;
            }
            double x0 = (0 - a) / b, x1 = (1 - a) / b;
            if (x0 > x1) std::swap(x0, x1);
            lo = std::max(lo, x0);
            hi = std::min(hi, x1);
        };
        keep(s0, dsdx);
        keep(t0, dtdx);
        const int xs = std::max(_cx0, static_cast<int>(std::ceil(lo)));
        const int xe = std::min(_cx1, static_cast<int>(std::ceil(hi)));
        if (xs >= xe) continue;
        // Texels along the row in 16.16 fixed point.
        const double su = u0 + (s0 + xs * dsdx) * du, sv = v0 + (t0 + xs * dtdx) * dv;
        int64_t u = static_cast<int64_t>(su * 65536.0), v = static_cast<int64_t>(sv * 65536.0);
        const int64_t stepU = static_cast<int64_t>(dsdx * du * 65536.0), stepV = static_cast<int64_t>(dtdx * dv * 65536.0);
        auto* d = reinterpret_cast<uint32_t*>(_pixels + y * _pitch) + xs;
        const auto* texels = reinterpret_cast<const uint32_t*>(src);
        const int n = xe - xs;
        const int64_t lastU = u + (n - 1) * stepU, lastV = v + (n - 1) * stepV;
        auto inside = [](int64_t a, int64_t b, int size) {
            return std::min(a, b) >= 0 && std::max(a, b) < (static_cast<int64_t>(size) << 16);
        };
        if (inside(u, lastU, tw) && inside(v, lastV, th)) {
            // The row's texels all lie within the texture (they lie on a line): no clamping.
            BlendTexels(d, n, tint, white, [&, u, v](int i) {
                return texels[((v + i * stepV) >> 16) * tw + ((u + i * stepU) >> 16)];
            });
            continue;
        }
        BlendTexels(d, n, tint, white, [&](int i) {
            const int tu = std::clamp(static_cast<int>((u + i * stepU) >> 16), 0, tw - 1);
            const int tv = std::clamp(static_cast<int>((v + i * stepV) >> 16), 0, th - 1);
            return texels[static_cast<size_t>(tv) * static_cast<size_t>(tw) + static_cast<size_t>(tu)];
        });
    }
    return true;
}

}  // namespace zv
