/*
 * Works out the capture size and builds textures from other textures or a plain colour.
 * CombineTexture copies the picture with InstanceTexture, finds the place of each logo pixel with
 * GetIndex and mixes it in with CaculateCombineColor. ScaleTexture takes its sample positions from
 * Taps, once per column and once per row, then blends pairs of resampled source rows. Source
 * pixels are only read; the writes go to newly made textures.
 */
#include "tools/screenshot/TextureUtility.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/core/Screen.h"

using namespace engine;

namespace MobileScreenshot {

Vector2 TextureUtility::GetFitScreenshotSize(const Vector2& initSize) {
    return FitSize(Screen::width(), Screen::height(), initSize);
}

// The step count is cut down, not rounded, so the result never exceeds the target's larger side by
// a step. A 3000 x 1350 screen with a 1920 x 1080 target has ratio 0.64, which is 12 whole steps
// or 0.6; that gives 1800 x 810, and the cut to multiples of 8 makes it 1800 x 808. A screen no
// larger than the target is not enlarged, only cut: 1366 x 768 becomes 1360 x 768.
Vector2 TextureUtility::FitSize(int screenWidth, int screenHeight, const Vector2& initSize) {
    const float screenW = static_cast<float>(screenWidth), screenH = static_cast<float>(screenHeight);
    const float m = std::max(screenW, screenH);
    const float t = std::max(initSize.x, initSize.y);
    float w = screenW, h = screenH;
    if (m > t) {
        const float step = 0.05f;
        const float ratio = t / m;
        const int k = static_cast<int>(ratio / step);
        const float s = static_cast<float>(k) * step;
        w = s * w;
        h = s * h;
    }
    const int fitW = static_cast<int>(w / 8.0f) * 8, fitH = static_cast<int>(h / 8.0f) * 8;
    Log::Info(fmt::format("Screen Size ({0}, {1}), Target Size ({2}, {3})", screenWidth, screenHeight, fitW, fitH));
    return Vector2(static_cast<float>(fitW), static_cast<float>(fitH));
}

// Row 0 is the bottom row, so the upper anchors 0 to 2 add the height difference and the lower
// ones add nothing. A 100 x 50 logo on a 1920 x 1080 picture has its pixel (0, 0) at (1820, 1030)
// for anchor 2 and at (910, 515) for anchor 4. A logo larger than the picture can give negative
// positions, which CombineTexture skips.
void TextureUtility::GetIndex(int anchor, const Texture& small, const Texture& big, int smallX, int smallY, int& bigX,
                              int& bigY) {
    const int sw = small.width(), sh = small.height(), bw = big.width(), bh = big.height();
    switch (anchor) {
        case 0: bigX = smallX; bigY = smallY + bh - sh; break;
        case 1: bigX = smallX + (bw - sw) / 2; bigY = smallY + bh - sh; break;
        case 2: bigX = smallX + bw - sw; bigY = smallY + bh - sh; break;
        case 3: bigX = smallX; bigY = smallY + (bh - sh) / 2; break;
        case 4: bigX = smallX + (bw - sw) / 2; bigY = smallY + (bh - sh) / 2; break;
        case 5: bigX = smallX + bw - sw; bigY = smallY + (bh - sh) / 2; break;
        case 6: bigX = smallX; bigY = smallY; break;
        case 7: bigX = smallX + (bw - sw) / 2; bigY = smallY; break;
        default: bigX = smallX + bw - sw; bigY = smallY; break;
    }
}

// The weight is the added colour's alpha times the strength: with 0.5 and 0.5 it is 0.25, so a
// channel of 0.2 mixed with 1.0 becomes 0.4. The source's alpha is kept, so stamping a logo does
// not change how opaque the picture is.
Color TextureUtility::CaculateCombineColor(const Color& sourceColor, const Color& additionColor, float additionStrength) {
    const float a = additionColor.a * additionStrength;
    return Color(additionColor.r * a + sourceColor.r * (1 - a), additionColor.g * a + sourceColor.g * (1 - a),
                 additionColor.b * a + sourceColor.b * (1 - a), sourceColor.a);
}

// The same mix for a single channel, weighted by alpha2 alone; the unnamed parameter takes no
// part.
float TextureUtility::CaculateCombineRGB(float rgb1, float, float rgb2, float alpha2) {
    return rgb2 * alpha2 + (1 - alpha2) * rgb1;
}

// Equals 1 - (1 - alpha1) * (1 - alpha2): 0.5 and 0.5 give 0.75, and a 1 on either side gives 1.
float TextureUtility::CaculateCombineAlpha(float alpha1, float alpha2) { return alpha1 + alpha2 - alpha1 * alpha2; }

// Without a logo the caller gets the same pointer back, not a copy, so writing to the result would
// then change the source. A null source comes back as null.
std::shared_ptr<Texture> TextureUtility::CombineTexture(const std::shared_ptr<Texture>& source, const Texture* logo,
                                                        int logoAnchor, float logoAlpha) {
    if (!logo || !source) return source;
    auto result = InstanceTexture(*source);
    const int bw = source->width(), bh = source->height();
    const auto& src = source->GetPixels32();
    auto& out = result->MutablePixels();
    for (int i = 0; i < logo->width(); ++i)
        for (int j = 0; j < logo->height(); ++j) {
            int x = 0, y = 0;
            GetIndex(logoAnchor, *logo, *source, i, j, x, y);
            // A logo larger than the picture is clipped to it.
            if (x < 0 || y < 0 || x >= bw || y >= bh) continue;
            // The bounds test has to come before this: an x equal to bw would index the first
            // pixel of the next row instead of failing.
            const size_t index = static_cast<size_t>(LengthIndex(bw, bh, x, y));
            const Color mixed = CaculateCombineColor(Color(src[index]), logo->GetPixel(i, j), logoAlpha);
            out[index] = static_cast<Color32>(mixed);
        }
    result->Apply();
    return result;
}

std::shared_ptr<Texture> TextureUtility::CreateTexture(int width, int height) {
    return std::make_shared<Texture>(width, height);
}

std::shared_ptr<Texture> TextureUtility::CreateColorTexture(const Color& targetColor, const Vector2& size) {
    return CreateColorTexture(targetColor, static_cast<int>(size.x), static_cast<int>(size.y));
}

// The alpha of targetColor is ignored, so a half-transparent colour still gives an opaque texture.
std::shared_ptr<Texture> TextureUtility::CreateColorTexture(const Color& targetColor, int width, int height) {
    auto t = Texture::Solid(width, height, Color(targetColor.r, targetColor.g, targetColor.b, 1));
    t->Apply();
    return t;
}

// Copies the filter and wrap modes along with the pixels. Apply is left to the caller;
// CombineTexture calls it after its own writes.
std::shared_ptr<Texture> TextureUtility::InstanceTexture(const Texture& source) {
    auto t = std::make_shared<Texture>(source.width(), source.height());
    t->SetPixels32(source.GetPixels32());
    t->filterMode = source.filterMode;
    t->wrapMode = source.wrapMode;
    return t;
}

std::shared_ptr<Texture> TextureUtility::ScaleTexture(const Texture& source, const Vector2& targetSize) {
    return ScaleTexture(source, static_cast<int>(targetSize.x), static_cast<int>(targetSize.y));
}

namespace {

// Where one target column (or row) samples the source: the two neighbours and the weight of the
// second, exactly as Texture::GetPixelBilinear works them out.
struct Tap {
    // Both indices are already wrapped or clamped into the source, so they are used without
    // another check.
    int first, second;
    float t;
};

// With size 4 under Repeat, 4 becomes 0 and -1 becomes 3; the extra addition is needed because %
// keeps the sign of v. Other modes hold v at the nearest edge. The size must be above 0, which
// ScaleTexture ensures by returning early.
int Wrapped(int v, int size, TextureWrapMode mode) {
    if (mode == TextureWrapMode::Repeat) {
        const int r = v % size;
        return r < 0 ? r + size : r;
    }
    return std::clamp(v, 0, size - 1);
}

// Stretching 2 pixels to 4 samples at 0, 0.5, 1 and 1.5. The last one lies between pixels 1 and 2,
// and 2 becomes 0 under Repeat or 1 otherwise. Shrinking 4 to 2 samples at 0 and 2 with weight 0,
// so pixels 1 and 3 are skipped, not averaged in.
std::vector<Tap> Taps(int target, int size, TextureWrapMode mode) {
    std::vector<Tap> taps(static_cast<size_t>(target));
    for (int i = 0; i < target; ++i) {
        const float f = static_cast<float>(i) / static_cast<float>(target) * static_cast<float>(size);
        const float f0 = std::floor(f);
        // Clamped before the cast, because converting a float outside the range of int is
        // undefined.
        const int i0 = static_cast<int>(std::clamp(f0, -1e6f, 1e6f));
        taps[static_cast<size_t>(i)] = {Wrapped(i0, size, mode), Wrapped(i0 + 1, size, mode), f - f0};
    }
    return taps;
}

}  // namespace

std::shared_ptr<Texture> TextureUtility::ScaleTexture(const Texture& source, int targetWidth, int targetHeight) {
    auto t = std::make_shared<Texture>(targetWidth, targetHeight);
    const int w = t->width(), h = t->height(), sw = source.width(), sh = source.height();
    auto& px = t->MutablePixels();
    if (w == 0 || h == 0 || sw == 0 || sh == 0) {
        t->Apply();
        return t;
    }
    // The per-pixel bilinear sample at (x / w, y / h), with the taps worked out once per column
    // and row and the source read as floats once: the same arithmetic at a fraction of the cost.
    const std::vector<Tap> columns = Taps(w, sw, source.wrapMode), rows = Taps(h, sh, source.wrapMode);
    const auto& src = source.GetPixels32();
    // At the source's own size every sample may land on its pixel exactly (weight 0): the result
    // is then the source itself, since a byte survives the trip through a float colour.
    auto identity = [](const std::vector<Tap>& taps) {
        for (size_t i = 0; i < taps.size(); ++i)
            if (taps[i].first != static_cast<int>(i) || taps[i].t != 0) return false;
        return true;
    };
    // Equal sizes alone do not prove a plain copy: i / w * w in floats can land just beside i,
    // which is why the taps are checked too.
    if (w == sw && h == sh && identity(columns) && identity(rows)) {
        px = src;
        t->Apply();
        return t;
    }
    // Channels as floats (byte / 255, as Color does), four per pixel.
    static const std::array<float, 256> kUnit = [] {
        std::array<float, 256> a{};
        for (int i = 0; i < 256; ++i) a[static_cast<size_t>(i)] = static_cast<float>(i) / 255.0f;
        return a;
    }();
    // As Color32 rounds a channel: clamped, times 255, halves to the even neighbour.
    auto toByte = [](float v) { return static_cast<uint8_t>(std::nearbyint(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    std::vector<float> row0(static_cast<size_t>(w) * 4), row1(static_cast<size_t>(w) * 4);
    // Resamples one source row to the target width and leaves it as unrounded floats, so rounding
    // happens just once, after the vertical blend.
    auto horizontal = [&](int sourceRow, std::vector<float>& out) {
        const Color32* line = &src[static_cast<size_t>(sourceRow) * sw];
        float* o = out.data();
        for (int x = 0; x < w; ++x, o += 4) {
            const Tap& c = columns[static_cast<size_t>(x)];
            const Color32 a = line[c.first], b = line[c.second];
            const float ar = kUnit[a.r], ag = kUnit[a.g], ab = kUnit[a.b], aa = kUnit[a.a];
            o[0] = ar + (kUnit[b.r] - ar) * c.t;
            o[1] = ag + (kUnit[b.g] - ag) * c.t;
            o[2] = ab + (kUnit[b.b] - ab) * c.t;
            o[3] = aa + (kUnit[b.a] - aa) * c.t;
        }
    };
    // These name the source rows held in row0 and row1; -1 matches no row, so the first pass fills
    // both. Stretching 2 clamped rows to 4 takes three horizontal passes instead of eight.
    int have0 = -1, have1 = -1;
    for (int y = 0; y < h; ++y) {
        const Tap& r = rows[static_cast<size_t>(y)];
        if (have0 != r.first) {
            // When the first row needed is the old second one, the buffers change places without a
            // copy. The labels must be swapped with them, or a stale row would be taken for the
            // right one.
            if (have1 == r.first) std::swap(row0, row1), std::swap(have0, have1);
            else horizontal(r.first, row0), have0 = r.first;
        }
        // Checked after the swap, since the swap may have left an older row in row1.
        if (have1 != r.second) horizontal(r.second, row1), have1 = r.second;
        Color32* out = &px[static_cast<size_t>(y) * w];
        const float* a = row0.data();
        const float* b = row1.data();
        for (int x = 0; x < w; ++x, a += 4, b += 4)
            out[x] = Color32(toByte(a[0] + (b[0] - a[0]) * r.t), toByte(a[1] + (b[1] - a[1]) * r.t),
                             toByte(a[2] + (b[2] - a[2]) * r.t), toByte(a[3] + (b[3] - a[3]) * r.t));
    }
    t->Apply();
    return t;
}

}  // namespace MobileScreenshot
