#include "engine/render/SoftwareRaster.h"

#include <algorithm>
#include <cstring>

namespace Eng {

namespace {

constexpr std::uint32_t kLanes = 0x00FF00FFu; // red and blue, or green and alpha, a 16-bit lane each

// Four pixels at once: as 32-bit pixels, or as eight 16-bit lanes holding either their red and
// blue or their green and alpha channels (the compiler makes SIMD of these where it can).
typedef std::uint32_t Pixels4 __attribute__((vector_size(16)));
typedef std::uint16_t Lanes8 __attribute__((vector_size(16)));

[[gnu::always_inline]] inline Pixels4 Load4(const std::uint32_t* pFrom) {
    Pixels4 v;
    std::memcpy(&v, pFrom, sizeof v);
    return v;
}

[[gnu::always_inline]] inline void Store4(std::uint32_t* pTo, Pixels4 pV) { std::memcpy(pTo, &pV, sizeof pV); }

[[gnu::always_inline]] inline Lanes8 RedBlue(Pixels4 pV) { return reinterpret_cast<Lanes8>(pV & kLanes); }
[[gnu::always_inline]] inline Lanes8 GreenAlpha(Pixels4 pV) { return reinterpret_cast<Lanes8>((pV >> 8) & kLanes); }
[[gnu::always_inline]] inline Pixels4 Join(Lanes8 pRedBlue, Lanes8 pGreenAlpha) {
    return reinterpret_cast<Pixels4>(pRedBlue) | (reinterpret_cast<Pixels4>(pGreenAlpha) << 8);
}
// x / 255 truncated, for lanes up to 255 * 255.
[[gnu::always_inline]] inline Lanes8 Div255(Lanes8 pX) { return (pX + (pX >> 8) + 1) >> 8; }
// Each pixel's alpha in both lanes of its pair.
[[gnu::always_inline]] inline Lanes8 AlphaBoth(Pixels4 pV) {
    const Pixels4 a = pV >> 24;
    return reinterpret_cast<Lanes8>(a | (a << 16));
}
[[gnu::always_inline]] inline Pixels4 Select(Pixels4 pMask, Pixels4 pYes, Pixels4 pNo) { return (pMask & pYes) | (~pMask & pNo); }

// BlendShifted for four pixels, straight and clear sources included.
[[gnu::always_inline]] inline Pixels4 BlendSourceOver4(Pixels4 pSrc, Pixels4 pDst) {
    const Pixels4 alpha = pSrc >> 24;
    const Lanes8 a = AlphaBoth(pSrc), inv = 255 - a;
    const Lanes8 aGreenAlpha = reinterpret_cast<Lanes8>(alpha | (255u << 16)); // the alpha channel's weight is 255
    const Lanes8 rb = ((RedBlue(pSrc) * a) >> 8) + ((RedBlue(pDst) * inv) >> 8);
    const Lanes8 ga = ((GreenAlpha(pSrc) * aGreenAlpha) >> 8) + ((GreenAlpha(pDst) * inv) >> 8);
    const Pixels4 full = reinterpret_cast<Pixels4>(alpha == 255u), clear = reinterpret_cast<Pixels4>(alpha == 0u);
    return Select(full, pSrc, Select(clear, pDst, Join(rb, ga)));
}

// BlendTinted for four pixels.
[[gnu::always_inline]] inline Pixels4 BlendTinted4(Pixels4 pSrc, Pixels4 pDst, Lanes8 pTintRedBlue, Lanes8 pTintGreenAlpha) {
    Lanes8 rb = Div255(RedBlue(pSrc) * pTintRedBlue);
    Lanes8 ga = Div255(GreenAlpha(pSrc) * pTintGreenAlpha);
    const Pixels4 alpha = reinterpret_cast<Pixels4>(ga) >> 16;
    const Lanes8 a = reinterpret_cast<Lanes8>(alpha | (alpha << 16)), inv = 255 - a;
    rb = Div255(rb * a);
    const Lanes8 g = reinterpret_cast<Lanes8>(reinterpret_cast<Pixels4>(Div255(ga * a)) & 0xFFFFu);
    ga = reinterpret_cast<Lanes8>(reinterpret_cast<Pixels4>(g) | (alpha << 16));
    return Join(rb + Div255(RedBlue(pDst) * inv), ga + Div255(GreenAlpha(pDst) * inv));
}

[[gnu::always_inline]] inline Lanes8 LanesOf(std::uint32_t pLow, std::uint32_t pHigh) {
    const std::uint32_t pair = pLow | (pHigh << 16);
    return reinterpret_cast<Lanes8>(Pixels4{pair, pair, pair, pair});
}

// Source over target, colour channels weighted by source alpha (a 1..254), each product shifted
// down by 8 and the two added: the arithmetic of SDL's per-pixel alpha blitter, so that copies
// land on the same bytes it writes.
[[gnu::always_inline]] inline std::uint32_t BlendShifted(std::uint32_t pSrc, std::uint32_t pDst, std::uint32_t pAlpha) {
    const std::uint32_t inv = 255 - pAlpha;
    const std::uint32_t rb = ((((pSrc & kLanes) * pAlpha) >> 8) & kLanes) + ((((pDst & kLanes) * inv) >> 8) & kLanes);
    const std::uint32_t srcG = (pSrc >> 8) & 0xFFu, dstG = (pDst >> 8) & 0xFFu, dstA = pDst >> 24;
    const std::uint32_t g = ((srcG * pAlpha) >> 8) + ((dstG * inv) >> 8);
    const std::uint32_t a = ((pAlpha * 255) >> 8) + ((dstA * inv) >> 8);
    return rb | (g << 8) | (a << 24);
}

[[gnu::always_inline]] inline std::uint32_t BlendSourceOver(std::uint32_t pSrc, std::uint32_t pDst) {
    const std::uint32_t alpha = pSrc >> 24;
    if (alpha == 255) return pSrc;
    if (alpha == 0) return pDst;
    return BlendShifted(pSrc, pDst, alpha);
}

// The tinted blend, as SDL's modulating blitters (its triangles and nearest stretches too, with a
// white tint) do it: the source multiplied by the tint, then by its alpha, then added to the
// target scaled by the rest; every product divided by 255 and truncated.
[[gnu::always_inline]] inline std::uint32_t BlendTinted(std::uint32_t pSrc, std::uint32_t pDst, Color32 pTint) {
    std::uint32_t r = pSrc & 0xFFu, g = (pSrc >> 8) & 0xFFu, b = (pSrc >> 16) & 0xFFu, a = pSrc >> 24;
    r = r * pTint.r / 255;
    g = g * pTint.g / 255;
    b = b * pTint.b / 255;
    a = a * pTint.a / 255;
    if (a < 255) {
        r = r * a / 255;
        g = g * a / 255;
        b = b * a / 255;
    }
    const std::uint32_t inv = 255 - a;
    const std::uint32_t dr = pDst & 0xFFu, dg = (pDst >> 8) & 0xFFu, db = (pDst >> 16) & 0xFFu, da = pDst >> 24;
    return (r + inv * dr / 255) | ((g + inv * dg / 255) << 8) | ((b + inv * db / 255) << 16) | ((a + inv * da / 255) << 24);
}

// One step of SDL's bilinear stretch along an axis: the fixed-point position of the first target
// pixel's centre in the source, and the step between target pixels.
struct LinearAxis {
    std::int64_t start = 0;
    std::int64_t step = 0;
    LinearAxis(int pSource, int pTarget) {
        step = (static_cast<std::int64_t>(pSource) << 16) / pTarget;
        start = ((step * 0x8000 + 0x8000) >> 16) - 0x8000;
    }
    // The source pixel and the 7-bit weight of the one after it, for target pixel pI; clamped to
    // the edge pixels outside.
    void At(int pI, int pSource, std::uint32_t& pIndex, std::uint32_t& pFraction) const {
        const std::int64_t at = start + step * pI;
        if (at < 0) {
            pIndex = 0;
            pFraction = 0;
            return;
        }
        const std::int64_t index = at >> 16;
        if (index > pSource - 2) {
            pIndex = static_cast<std::uint32_t>(pSource - 2);
            pFraction = 128;
            return;
        }
        pIndex = static_cast<std::uint32_t>(index);
        pFraction = static_cast<std::uint32_t>((at >> 9) & 127);
    }
};

// Division rounding down, for either sign of pA (pB > 0).
std::int64_t FloorDiv(std::int64_t pA, std::int64_t pB) {
    const std::int64_t q = pA / pB;
    return q * pB > pA ? q - 1 : q;
}

std::int64_t Cross(SoftwareRaster::Point pA, SoftwareRaster::Point pB, std::int64_t pX, std::int64_t pY) {
    return static_cast<std::int64_t>(pB.x - pA.x) * (pY - pA.y) - static_cast<std::int64_t>(pB.y - pA.y) * (pX - pA.x);
}

// Whether the edge pA to pB is a top or left one, which owns the pixels on it.
bool TopLeft(SoftwareRaster::Point pA, SoftwareRaster::Point pB, bool pClockwise) {
    if (pClockwise) return (pA.y == pB.y && pA.x < pB.x) || pB.y < pA.y;
    return (pA.y == pB.y && pB.x < pA.x) || pA.y < pB.y;
}

} // namespace

void SoftwareRaster::SetTarget(const PixelTarget& pTarget) {
    mTarget = pTarget;
    SetClip(nullptr);
}

void SoftwareRaster::SetClip(const PixelRect* pClip) {
    PixelRect c{0, 0, mTarget.width, mTarget.height};
    if (pClip) {
        const int x0 = std::max(c.x, pClip->x), y0 = std::max(c.y, pClip->y);
        const int x1 = std::min(c.x + c.w, pClip->x + pClip->w), y1 = std::min(c.y + c.h, pClip->y + pClip->h);
        c = {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
    }
    mClip = c;
}

void SoftwareRaster::Clear(Color32 pColor) {
    std::uint32_t value;
    std::memcpy(&value, &pColor, 4);
    for (int y = 0; y < mTarget.height; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(mTarget.pixels + y * mTarget.pitch);
        std::fill_n(row, mTarget.width, value);
    }
}

void SoftwareRaster::Fill(const PixelRect& pRect, Color32 pColor, bool pReplace) {
    const int x0 = std::max(pRect.x, mClip.x), x1 = std::min(pRect.x + pRect.w, mClip.x + mClip.w);
    const int y0 = std::max(pRect.y, mClip.y), y1 = std::min(pRect.y + pRect.h, mClip.y + mClip.h);
    if (x0 >= x1 || y0 >= y1) return;
    if (!pReplace && pColor.a == 0) return;
    if (pReplace || pColor.a == 255) {
        std::uint32_t value;
        std::memcpy(&value, &pColor, 4);
        for (int y = y0; y < y1; ++y)
            std::fill_n(reinterpret_cast<std::uint32_t*>(mTarget.pixels + y * mTarget.pitch) + x0, x1 - x0, value);
        return;
    }
    // SDL's blended fill: the colour multiplied by its alpha once, then added to each target
    // channel scaled by the rest, every product divided by 255 and truncated.
    const std::uint32_t a = pColor.a, inv = 255 - pColor.a;
    const std::uint32_t r = pColor.r * a / 255, g = pColor.g * a / 255, b = pColor.b * a / 255;
    const Lanes8 addRedBlue = LanesOf(r, b), addGreenAlpha = LanesOf(g, a);
    for (int y = y0; y < y1; ++y) {
        auto* p = reinterpret_cast<std::uint32_t*>(mTarget.pixels + y * mTarget.pitch) + x0;
        int n = x1 - x0;
        for (; n >= 4; n -= 4, p += 4) {
            const Pixels4 d = Load4(p);
            Store4(p,
                   Join(addRedBlue + Div255(RedBlue(d) * static_cast<std::uint16_t>(inv)),
                        addGreenAlpha + Div255(GreenAlpha(d) * static_cast<std::uint16_t>(inv))));
        }
        for (; n > 0; --n, ++p) {
            const std::uint32_t d = *p;
            *p = (r + (d & 0xFFu) * inv / 255) | ((g + ((d >> 8) & 0xFFu) * inv / 255) << 8) |
                ((b + ((d >> 16) & 0xFFu) * inv / 255) << 16) | ((a + (d >> 24) * inv / 255) << 24);
        }
    }
}

const std::uint32_t* SoftwareRaster::SampleRow(int pRow, int pX0, int pX1) {
    const PixelSource& s = *mSource;
    auto sourceRow = [&](int pY) {
        return reinterpret_cast<const std::uint32_t*>(s.topRow + static_cast<std::ptrdiff_t>(mFrom.y + pY) * s.pitch) + mFrom.x;
    };
    if (mFrom.w == mTo.w && mFrom.h == mTo.h) return sourceRow(pRow) + pX0;
    std::uint32_t* out = mRow.data();
    if (mFilter == Filter::Nearest) {
        // SDL's nearest stretch: 16.16 steps, the first sample half a step in.
        const std::uint64_t stepY = (static_cast<std::uint64_t>(mFrom.h) << 16) / static_cast<std::uint64_t>(mTo.h);
        const std::uint32_t* row = sourceRow(static_cast<int>((stepY / 2 + stepY * static_cast<std::uint64_t>(pRow)) >> 16));
        for (int x = pX0; x < pX1; ++x) out[x - pX0] = row[mColumnIndex[x]];
        return out;
    }
    const LinearAxis axisY(mFrom.h, mTo.h);
    std::uint32_t index = 0, fraction = 0;
    axisY.At(pRow, mFrom.h, index, fraction);
    const std::uint32_t* upper = sourceRow(static_cast<int>(index));
    const std::uint32_t* lower = fraction > 0 && static_cast<int>(index) + 1 < mFrom.h ? sourceRow(static_cast<int>(index) + 1) : upper;
    if (fraction == 128) { // below the last row's centre: that row alone
        upper = lower;
        fraction = 0;
    }
    // Vertical first, kept at full precision: each source column's red and blue, and its green
    // and alpha, as a pair of 32-bit lanes.
    const int columns = mFrom.w;
    std::uint64_t* redBlue = mVertical[0].data();
    std::uint64_t* greenAlpha = mVertical[1].data();
    const auto keep = static_cast<std::uint16_t>(128 - fraction), take = static_cast<std::uint16_t>(fraction);
    int c = 0;
    for (; c + 4 <= columns; c += 4) {
        const Pixels4 p = Load4(upper + c), q = Load4(lower + c);
        const Lanes8 rb = RedBlue(p) * keep + RedBlue(q) * take, ga = GreenAlpha(p) * keep + GreenAlpha(q) * take;
        for (int k = 0; k < 4; ++k) {
            redBlue[c + k] = static_cast<std::uint64_t>(rb[2 * k]) | (static_cast<std::uint64_t>(rb[2 * k + 1]) << 32);
            greenAlpha[c + k] = static_cast<std::uint64_t>(ga[2 * k]) | (static_cast<std::uint64_t>(ga[2 * k + 1]) << 32);
        }
    }
    for (; c < columns; ++c) {
        auto lanes = [&](int pShift) {
            const std::uint64_t low = ((upper[c] >> pShift) & 0xFFu) * keep + ((lower[c] >> pShift) & 0xFFu) * take;
            const std::uint64_t high = ((upper[c] >> (pShift + 16)) & 0xFFu) * keep + ((lower[c] >> (pShift + 16)) & 0xFFu) * take;
            return low | (high << 32);
        };
        redBlue[c] = lanes(0);
        greenAlpha[c] = lanes(8);
    }
    // Then horizontal, and one shift at the end.
    constexpr std::uint64_t kByteLanes = 0x000000FF000000FFull;
    for (int x = pX0; x < pX1; ++x) {
        const std::uint32_t i = mColumnIndex[x], f = mColumnFraction[x], k = 128 - f;
        const std::uint64_t rb = ((redBlue[i] * k + redBlue[i + 1] * f) >> 14) & kByteLanes;
        const std::uint64_t ga = ((greenAlpha[i] * k + greenAlpha[i + 1] * f) >> 14) & kByteLanes;
        out[x - pX0] = static_cast<std::uint32_t>(rb | (rb >> 16)) | (static_cast<std::uint32_t>(ga | (ga >> 16)) << 8);
    }
    return out;
}

bool SoftwareRaster::Copy(const PixelSource& pSource, const PixelRect& pFrom, const PixelRect& pTo, Color32 pTint, Filter pFilter) {
    if (!pSource.topRow || pFrom.w <= 0 || pFrom.h <= 0 || pTo.w <= 0 || pTo.h <= 0) return false;
    if (pFrom.x < 0 || pFrom.y < 0 || pFrom.x + pFrom.w > pSource.width || pFrom.y + pFrom.h > pSource.height) return false;
    const bool scaled = pFrom.w != pTo.w || pFrom.h != pTo.h;
    if (scaled && pFilter == Filter::Linear && (pFrom.w < 2 || pFrom.h < 2)) return false;
    const int x0 = std::max(pTo.x, mClip.x), x1 = std::min(pTo.x + pTo.w, mClip.x + mClip.w);
    const int y0 = std::max(pTo.y, mClip.y), y1 = std::min(pTo.y + pTo.h, mClip.y + mClip.h);
    if (x0 >= x1 || y0 >= y1) return true;

    mSource = &pSource;
    mFrom = pFrom;
    mTo = pTo;
    mFilter = pFilter;
    if (scaled) {
        const auto columns = static_cast<std::size_t>(pTo.w);
        if (mRow.size() < columns) mRow.resize(columns);
        if (mColumnIndex.size() < columns) mColumnIndex.resize(columns);
        if (mColumnFraction.size() < columns) mColumnFraction.resize(columns);
        for (auto& lanes : mVertical)
            if (lanes.size() < static_cast<std::size_t>(pFrom.w)) lanes.resize(static_cast<std::size_t>(pFrom.w));
        if (pFilter == Filter::Nearest) {
            const std::uint64_t stepX = (static_cast<std::uint64_t>(pFrom.w) << 16) / static_cast<std::uint64_t>(pTo.w);
            for (int x = 0; x < pTo.w; ++x)
                mColumnIndex[x] = static_cast<std::uint32_t>((stepX / 2 + stepX * static_cast<std::uint64_t>(x)) >> 16);
        } else {
            const LinearAxis axisX(pFrom.w, pTo.w);
            for (int x = 0; x < pTo.w; ++x) axisX.At(x, pFrom.w, mColumnIndex[x], mColumnFraction[x]);
        }
    }

    const bool tinted = !(pTint == Color32{255, 255, 255, 255});
    // SDL copies opaque untinted pixels without blending; a nearest stretch with blending goes
    // through its modulating blitter, whose arithmetic is the tinted one with a white tint.
    const bool replace = pSource.opaque && !tinted;
    const bool tintedArithmetic = tinted || (scaled && pFilter == Filter::Nearest);
    const Lanes8 tintRedBlue = LanesOf(pTint.r, pTint.b), tintGreenAlpha = LanesOf(pTint.g, pTint.a);
    for (int y = y0; y < y1; ++y) {
        const std::uint32_t* src = SampleRow(y - pTo.y, x0 - pTo.x, x1 - pTo.x);
        auto* dst = reinterpret_cast<std::uint32_t*>(mTarget.pixels + y * mTarget.pitch) + x0;
        const int n = x1 - x0;
        if (replace) {
            std::memcpy(dst, src, static_cast<std::size_t>(n) * 4);
        } else if (tintedArithmetic) {
            int i = 0;
            for (; i + 4 <= n; i += 4) Store4(dst + i, BlendTinted4(Load4(src + i), Load4(dst + i), tintRedBlue, tintGreenAlpha));
            for (; i < n; ++i) dst[i] = BlendTinted(src[i], dst[i], pTint);
        } else {
            int i = 0;
            for (; i + 4 <= n; i += 4) {
                const Pixels4 s4 = Load4(src + i);
                const Pixels4 alpha = s4 >> 24;
                // Runs of clear or of opaque pixels are common: skip or copy them whole.
                if (alpha[0] == 0 && alpha[1] == 0 && alpha[2] == 0 && alpha[3] == 0) continue;
                if (alpha[0] == 255 && alpha[1] == 255 && alpha[2] == 255 && alpha[3] == 255) Store4(dst + i, s4);
                else Store4(dst + i, BlendSourceOver4(s4, Load4(dst + i)));
            }
            for (; i < n; ++i) dst[i] = BlendSourceOver(src[i], dst[i]);
        }
    }
    return true;
}

void SoftwareRaster::CopyTriangle(const PixelSource& pSource, const Point pFrom[3], const Point pTo[3], const Color32 pColors[3]) {
    const Point d0 = pTo[0], d1 = pTo[1], d2 = pTo[2];
    std::int64_t area = Cross(d0, d1, d2.x, d2.y);
    if (area == 0) return;
    // The pixels of the corners' bounding box (its last row and column left out), clipped.
    const int minX = std::min({d0.x, d1.x, d2.x}), maxX = std::max({d0.x, d1.x, d2.x});
    const int minY = std::min({d0.y, d1.y, d2.y}), maxY = std::max({d0.y, d1.y, d2.y});
    int x0 = minX >> 1, y0 = minY >> 1;
    int x1 = x0 + ((maxX - minX) >> 1), y1 = y0 + ((maxY - minY) >> 1);
    x0 = std::max(x0, mClip.x);
    y0 = std::max(y0, mClip.y);
    x1 = std::min(x1, mClip.x + mClip.w);
    y1 = std::min(y1, mClip.y + mClip.h);
    if (x0 >= x1 || y0 >= y1) return;

    // Source corners on the far edge of their box step back inside it.
    Point s[3] = {pFrom[0], pFrom[1], pFrom[2]};
    const int sMinX = std::min({s[0].x, s[1].x, s[2].x}), sMaxX = std::max({s[0].x, s[1].x, s[2].x});
    const int sMinY = std::min({s[0].y, s[1].y, s[2].y}), sMaxY = std::max({s[0].y, s[1].y, s[2].y});
    for (Point& p : s) {
        if (sMaxX > sMinX && p.x == sMaxX) --p.x;
        if (sMaxY > sMinY && p.y == sMaxY) --p.y;
        p.x = std::clamp(p.x, 0, pSource.width - 1); // a corner on the edge of a triangle without width
        p.y = std::clamp(p.y, 0, pSource.height - 1);
    }

    const bool clockwise = area > 0;
    const int sign = clockwise ? 1 : -1;
    area = clockwise ? area : -area;
    // Edge functions at the first pixel's centre and their steps a pixel right and a row down.
    const std::int64_t cx = 2 * static_cast<std::int64_t>(x0) + 1, cy = 2 * static_cast<std::int64_t>(y0) + 1;
    std::int64_t row0 = sign * Cross(d1, d2, cx, cy), row1 = sign * Cross(d2, d0, cx, cy), row2 = sign * Cross(d0, d1, cx, cy);
    const std::int64_t stepX0 = sign * 2 * (d1.y - d2.y), stepX1 = sign * 2 * (d2.y - d0.y), stepX2 = sign * 2 * (d0.y - d1.y);
    const std::int64_t stepY0 = sign * 2 * (d2.x - d1.x), stepY1 = sign * 2 * (d0.x - d2.x), stepY2 = sign * 2 * (d1.x - d0.x);
    const int bias0 = TopLeft(d1, d2, clockwise) ? 0 : -1, bias1 = TopLeft(d2, d0, clockwise) ? 0 : -1,
              bias2 = TopLeft(d0, d1, clockwise) ? 0 : -1;
    const std::int64_t s20x = s[0].x - s[2].x, s21x = s[1].x - s[2].x, s20y = s[0].y - s[2].y, s21y = s[1].y - s[2].y;
    const std::int64_t s2xArea = s[2].x * area, s2yArea = s[2].y * area;
    const bool uniform = pColors[0] == pColors[1] && pColors[1] == pColors[2];

    const Lanes8 tintRedBlue = LanesOf(pColors[0].r, pColors[0].b), tintGreenAlpha = LanesOf(pColors[0].g, pColors[0].a);
    const std::int64_t stepNx = stepX0 * s20x + stepX1 * s21x, stepNy = stepX0 * s20y + stepX1 * s21y;
    const std::int64_t stepQx = FloorDiv(stepNx, area), stepRx = stepNx - stepQx * area;
    const std::int64_t stepQy = FloorDiv(stepNy, area), stepRy = stepNy - stepQy * area;
    for (int y = y0; y < y1; ++y, row0 += stepY0, row1 += stepY1, row2 += stepY2) {
        // The row's span inside all three edges.
        std::int64_t lo = 0, hi = x1 - x0 - 1;
        const std::int64_t at[3] = {row0 + bias0, row1 + bias1, row2 + bias2}, step[3] = {stepX0, stepX1, stepX2};
        for (int k = 0; k < 3; ++k) {
            if (step[k] == 0) {
                if (at[k] < 0) hi = -1;
            } else if (step[k] > 0) {
                lo = std::max(lo, -FloorDiv(at[k], step[k])); // ceil(-at / step)
            } else {
                hi = std::min(hi, FloorDiv(at[k], -step[k]));
            }
        }
        if (lo > hi) continue;
        auto* dst = reinterpret_cast<std::uint32_t*>(mTarget.pixels + y * mTarget.pitch) + x0;
        std::int64_t w0 = row0 + stepX0 * lo, w1 = row1 + stepX1 * lo, w2 = row2 + stepX2 * lo;
        // Texture coordinates as quotient and remainder, stepped without dividing.
        const std::int64_t nx = w0 * s20x + w1 * s21x + s2xArea, ny = w0 * s20y + w1 * s21y + s2yArea;
        std::int64_t qx = nx / area, rx = nx - qx * area, qy = ny / area, ry = ny - qy * area;
        auto texelAt = [&]() {
            std::uint32_t texel;
            std::memcpy(&texel, pSource.topRow + static_cast<std::ptrdiff_t>(qy) * pSource.pitch + static_cast<std::ptrdiff_t>(qx) * 4, 4);
            qx += stepQx;
            rx += stepRx;
            if (rx >= area) {
                rx -= area;
                ++qx;
            }
            qy += stepQy;
            ry += stepRy;
            if (ry >= area) {
                ry -= area;
                ++qy;
            }
            return texel;
        };
        std::int64_t x = lo;
        if (uniform) {
            // Four texels gathered, then blended together.
            for (; x + 3 <= hi; x += 4) {
                Pixels4 texels;
                for (int k = 0; k < 4; ++k) texels[k] = texelAt();
                Store4(dst + x, BlendTinted4(texels, Load4(dst + x), tintRedBlue, tintGreenAlpha));
            }
            for (; x <= hi; ++x) dst[x] = BlendTinted(texelAt(), dst[x], pColors[0]);
            continue;
        }
        for (; x <= hi; ++x, w0 += stepX0, w1 += stepX1, w2 += stepX2) {
            auto mix = [&](std::uint8_t Color32::*pChannel) {
                return static_cast<std::uint8_t>((w0 * (pColors[0].*pChannel) + w1 * (pColors[1].*pChannel) + w2 * (pColors[2].*pChannel)) /
                                                 area);
            };
            const Color32 tint{mix(&Color32::r), mix(&Color32::g), mix(&Color32::b), mix(&Color32::a)};
            dst[x] = BlendTinted(texelAt(), dst[x], tint);
        }
    }
}

} // namespace Eng
