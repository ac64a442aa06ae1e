#include "tools/screenshot/TextureUtility.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/core/Screen.h"

using namespace engine;

namespace MobileScreenshot {

Vector2 TextureUtility::GetFitScreenshotSize(const Vector2& initSize) {
    return FitSize(Screen::width(), Screen::height(), initSize);
}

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

Color TextureUtility::CaculateCombineColor(const Color& sourceColor, const Color& additionColor, float additionStrength) {
    const float a = additionColor.a * additionStrength;
    return Color(additionColor.r * a + sourceColor.r * (1 - a), additionColor.g * a + sourceColor.g * (1 - a),
                 additionColor.b * a + sourceColor.b * (1 - a), sourceColor.a);
}

float TextureUtility::CaculateCombineRGB(float rgb1, float, float rgb2, float alpha2) {
    return rgb2 * alpha2 + (1 - alpha2) * rgb1;
}

float TextureUtility::CaculateCombineAlpha(float alpha1, float alpha2) { return alpha1 + alpha2 - alpha1 * alpha2; }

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

std::shared_ptr<Texture> TextureUtility::CreateColorTexture(const Color& targetColor, int width, int height) {
    auto t = Texture::Solid(width, height, Color(targetColor.r, targetColor.g, targetColor.b, 1));
    t->Apply();
    return t;
}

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

std::shared_ptr<Texture> TextureUtility::ScaleTexture(const Texture& source, int targetWidth, int targetHeight) {
    auto t = std::make_shared<Texture>(targetWidth, targetHeight);
    const int w = t->width(), h = t->height();
    auto& px = t->MutablePixels();
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            px[static_cast<size_t>(y) * w + x] = static_cast<Color32>(
                source.GetPixelBilinear(static_cast<float>(x) / static_cast<float>(w), static_cast<float>(y) / static_cast<float>(h)));
    t->Apply();
    return t;
}

}  // namespace MobileScreenshot
