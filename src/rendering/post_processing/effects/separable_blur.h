// The Gaussian blur that several effects share: horizontal and vertical passes in turn, between two textures.
#pragma once

#include "rendering/post_processing/render_texture_manager.h"

namespace Tav {

/// The value is the number of horizontal and vertical pairs.
enum class BlurQuality { Low = 1, Medium = 2, High = 3, VeryHigh = 4 };

class SeparableBlur {
public:
    enum Axis { Horizontal, Vertical };

    static constexpr std::string_view SEPARABLE_BLUR_SHADER = "Lumetra/Post Effect/Separable Gaussian Blur";
    static constexpr int SEPARABLE_BLUR_PASS_INDEX = 0;
    static constexpr int BOX_FILTER_DOWNSAMPLE_PASS_INDEX = 1;
    static constexpr int MAX_FILTER_DOWNSAMPLE_PASS_INDEX = 2;

    Ptr<Material> material;
    /// Source pixels for each unit of spread, on each axis.
    Vector2 sizeFactor = Vector2::one;

    /// The distance between taps, as a fraction of the source. Each iteration widens it by a quarter.
    float BlurSpread(Axis axis, int iteration, float spread, const RenderTextureWrapper& source) const;
    void Step(Axis axis, int iteration, float spread, const RenderTextureWrapper& source,
              const RenderTextureWrapper& destination) const;
};

/// The size of the post-process manager's textures, in pixels.
Vector2 PostProcessScreenSize();
/// The screen's longer side over the nominal one.
float ScreenSizeFactor();
/// The screen's size divided by `divisor`, and never empty.
RenderTextureDescriptor ScreenFraction(int divisor);
Ptr<RenderTextureWrapper> DemandScreenFraction(RenderTextureManager& textures, int divisor, int passIndex,
                                               bool isFinal);

}  // namespace Tav
