/*
 * Works out how far apart the taps of one blur pass lie, and turns the screen size into the scale
 * factors and texture sizes that effects ask for.
 */
#include "rendering/post_processing/effects/separable_blur.h"

#include "rendering/post_processing/post_process_manager.h"

namespace Tav {

float SeparableBlur::BlurSpread(Axis axis, int iteration, float spread,
                                const RenderTextureWrapper& source) const {
    const auto pixels = static_cast<float>(axis == Horizontal ? source.Width() : source.Height());
    // For a source 256 pixels wide, a size factor of 1, a spread of 2 and iteration 2, this gives
    // 1.5 * 2 / 256, about 0.0117.
    return (1 + 0.25f * static_cast<float>(iteration)) * sizeFactor[axis] * spread / pixels;
}

void SeparableBlur::Step(Axis axis, int iteration, float spread, const RenderTextureWrapper& source,
                         const RenderTextureWrapper& destination) const {
    Vector4 offsets;
    // The axis doubles as a vector index, 0 for x and 1 for y, so the order of the enum matters.
    offsets[axis] = BlurSpread(axis, iteration, spread, source);
    material->SetVector("offsets", offsets);
    RenderTextureManager::Blit(source, &destination, *material, SEPARABLE_BLUR_PASS_INDEX);
}

Vector2 PostProcessScreenSize() {
    RectInt screen;
    PostProcessManager::GetScreenSize(screen.width, screen.height);
    return screen.ToRect().size();
}

float ScreenSizeFactor() {
    const Vector2 size = PostProcessScreenSize();
    return std::max(size.x, size.y) / PostEffect::NOMINAL_SCREEN_SIZE;
}

RenderTextureDescriptor ScreenFraction(int divisor) {
    int width = 0;
    int height = 0;
    PostProcessManager::GetScreenSize(width, height);
    // Integer division rounds down, so a side of 3 pixels over 4 would come to 0 without the
    // clamp.
    return {std::max(width / divisor, 1), std::max(height / divisor, 1)};
}

Ptr<RenderTextureWrapper> DemandScreenFraction(RenderTextureManager& textures, int divisor, int passIndex,
                                               bool isFinal) {
    const RenderTextureDescriptor size = ScreenFraction(divisor);
    return textures.RegisterRenderTextureDemand({size.width, size.height, passIndex, isFinal});
}

}  // namespace Tav
