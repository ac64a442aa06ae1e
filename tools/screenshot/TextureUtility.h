#pragma once
// Picture operations of the screenshot feature: the fitted capture size, resampling, the logo
// stamp and the colour mixes. Pictures count rows from the bottom (row 0 is the bottom row).
#include <memory>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/render/Texture.h"

namespace MobileScreenshot {

class TextureUtility {
public:
    // The capture size for the current screen: the screen scaled down in steps of 0.05 until its
    // larger side fits the target's larger side, each side then cut to a multiple of 8. Single
    // precision throughout, so the steps land where the float arithmetic puts them.
    static engine::Vector2 GetFitScreenshotSize(const engine::Vector2& initSize);
    // The same for a given screen size (GetFitScreenshotSize reads the virtual screen).
    static engine::Vector2 FitSize(int screenWidth, int screenHeight, const engine::Vector2& initSize);

    // A copy of `source` with the logo mixed in at the anchor (0..8: upper left .. lower right,
    // anything else as 8), `logoAlpha` times the logo's own alpha. Logo pixels that fall outside
    // the picture are left out. The source itself when there is no logo.
    static std::shared_ptr<engine::Texture> CombineTexture(const std::shared_ptr<engine::Texture>& source,
                                                           const engine::Texture* logoTexture, int logoAnchor,
                                                           float logoAlpha);
    // The picture pixel of logo pixel (smallX, smallY) for the anchor.
    static void GetIndex(int anchor, const engine::Texture& small, const engine::Texture& big, int smallX, int smallY,
                         int& bigX, int& bigY);
    static engine::Color CaculateCombineColor(const engine::Color& sourceColor, const engine::Color& additionColor,
                                              float additionStrength);
    static float CaculateCombineRGB(float rgb1, float alpha1, float rgb2, float alpha2);
    static float CaculateCombineAlpha(float alpha1, float alpha2);

    static std::shared_ptr<engine::Texture> CreateTexture(int width, int height);
    static std::shared_ptr<engine::Texture> CreateColorTexture(const engine::Color& targetColor, const engine::Vector2& size);
    static std::shared_ptr<engine::Texture> CreateColorTexture(const engine::Color& targetColor, int width, int height);
    static std::shared_ptr<engine::Texture> InstanceTexture(const engine::Texture& source);
    // Resamples to the size (each side truncated): pixel (x, y) is the bilinear sample at
    // (x / width, y / height).
    static std::shared_ptr<engine::Texture> ScaleTexture(const engine::Texture& source, const engine::Vector2& targetSize);
    static std::shared_ptr<engine::Texture> ScaleTexture(const engine::Texture& source, int targetWidth, int targetHeight);
    static int LengthIndex(int width, int height, int x, int y) { return x + width * y; }
};

}  // namespace MobileScreenshot
