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
    const uint32_t tr = tint.r, tg = tint.g, tb = tint.b, ta = tint.a;
    const std::vector<Texture::RowSpan>& spans = tex.RowSpans();
    const double inverse = stepU != 0 ? 1.0 / static_cast<double>(stepU) : 0.0;
    for (int y = iy0; y < iy1; ++y) {
        int tv = static_cast<int>(std::floor(v0 + (y + 0.5 - y0) * dv));
        tv = std::clamp(tv, vlo, vhi);
        // Only the pixels whose texels may show: the row's span with any alpha, widened by a
        // pixel for rounding.
        const Texture::RowSpan span = spans[static_cast<size_t>(tv)];
        if (span.begin >= span.end) continue;
        int xs = ix0, xe = ix1;
        if (stepU != 0) {
            const double k1 =
                (span.begin * 65536.0 - static_cast<double>(startU)) / static_cast<double>(stepU);
            const double k2 = (span.end * 65536.0 - static_cast<double>(startU)) / static_cast<double>(stepU);
            xs = std::max(ix0, ix0 + static_cast<int>(std::floor(std::max(std::min(k1, k2), -1e9))) - 1);
            xe = std::min(ix1, ix0 + static_cast<int>(std::ceil(std::min(std::max(k1, k2), 1e9))) + 1);
            if (xs >= xe) continue;
        }
        const Color32* srow = src + static_cast<size_t>(tv) * static_cast<size_t>(tw);
        auto* d = reinterpret_cast<uint32_t*>(_pixels + y * _pitch) + xs;
        int64_t u = startU + static_cast<int64_t>(xs - ix0) * stepU;
        if (stepU >= 65536 || stepU <= -65536) {
            // A texel a pixel or fewer: no runs to find.
            for (int x = xs; x < xe; ++x, ++d, u += stepU) {
                const Color32 s = srow[std::clamp(static_cast<int>(u >> 16), ulo, uhi)];
                if (s.a == 0) continue;
                if (white) {
                    BlendPixel(d, s.r, s.g, s.b, ta == 255 ? s.a : Div255(s.a * ta));
                } else {
                    BlendPixel(d, Div255(s.r * tr), Div255(s.g * tg), Div255(s.b * tb), Div255(s.a * ta));
                }
            }
            continue;
        }
        for (int x = xs; x < xe;) {
            const int raw = static_cast<int>(u >> 16);
            const int tu = std::clamp(raw, ulo, uhi);
            // The run of pixels on this texel (long on a magnified sprite) takes one colour:
            // up to the pixel whose coordinate crosses into the next texel, or to the end of
            // the row past the texture's edge.
            int n = xe - x;
            // (A multiply by the step's inverse, set exact by a step either way, costs far less
            // than a division.)
            if (stepU > 0 && raw < uhi) {
                const int64_t next = static_cast<int64_t>(std::max(raw, ulo - 1) + 1) << 16;
                int64_t k = static_cast<int64_t>(static_cast<double>(next - u) * inverse) + 1;
                while (k > 1 && u + (k - 1) * stepU >= next) --k;
                while (u + k * stepU < next) ++k;
                n = static_cast<int>(std::min<int64_t>(n, k));
            } else if (stepU < 0 && raw > ulo) {
                const int64_t start = static_cast<int64_t>(std::min(raw, uhi + 1)) << 16;
                int64_t k = static_cast<int64_t>(static_cast<double>(u - start) * -inverse) + 1;
                while (k > 1 && u + (k - 1) * stepU < start) --k;
                while (u + k * stepU >= start) ++k;
                n = static_cast<int>(std::min<int64_t>(n, k));
            }
            n = std::max(n, 1);
            u += stepU * n;
            const Color32 s = srow[tu];
            if (s.a != 0) {
                if (n == 1) {
                    if (white) {
                        BlendPixel(d, s.r, s.g, s.b, ta == 255 ? s.a : Div255(s.a * ta));
                    } else {
                        BlendPixel(d, Div255(s.r * tr), Div255(s.g * tg), Div255(s.b * tb), Div255(s.a * ta));
                    }
                } else if (white) {
                    BlendRun(d, n, {s.r, s.g, s.b, static_cast<uint8_t>(ta == 255 ? s.a : Div255(s.a * ta))});
                } else {
                    BlendRun(
                        d, n,
                        {static_cast<uint8_t>(Div255(s.r * tr)), static_cast<uint8_t>(Div255(s.g * tg)),
                         static_cast<uint8_t>(Div255(s.b * tb)), static_cast<uint8_t>(Div255(s.a * ta))});
                }
            }
            x += n;
            d += n;
        }
    }
}

bool PixelRaster::BlitTurned(const Texture& tex, const std::array<Vector2, 4>& c, float u0, float v0, float u1,
                             float v1, Color32 tint) {
    if (!_pixels || tex.Width() == 0 || tex.Height() == 0) return false;
    // Picture coordinates: s from the left edge to the right, t from the top edge down.
    const Vector2 tl = c[3], e1 = c[2] - c[3], e2 = c[0] - c[3];
    const Vector2 br = tl + e1 + e2;
    if (std::fabs(br.x - c[1].x) > 0.5f || std::fabs(br.y - c[1].y) > 0.5f) return false;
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
    const uint32_t tr = tint.r, tg = tint.g, tb = tint.b, ta = tint.a;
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
        for (int x = xs; x < xe; ++x, ++d, u += stepU, v += stepV) {
            const int tu = std::clamp(static_cast<int>(u >> 16), 0, tw - 1);
            const int tv = std::clamp(static_cast<int>(v >> 16), 0, th - 1);
            const Color32 s = src[static_cast<size_t>(tv) * static_cast<size_t>(tw) + static_cast<size_t>(tu)];
            if (s.a == 0) continue;
            if (white) {
                BlendPixel(d, s.r, s.g, s.b, ta == 255 ? s.a : Div255(s.a * ta));
            } else {
                BlendPixel(d, Div255(s.r * tr), Div255(s.g * tg), Div255(s.b * tb), Div255(s.a * ta));
            }
        }
    }
    return true;
}

}  // namespace zv
