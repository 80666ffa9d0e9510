/*
 * Copies the active target into a small texture and, on request, blurs that copy with the help of
 * two textures of half its height. ShrinkActiveTarget has to run first, since it sets the sizes
 * and the picture that Blur works from.
 */
#include "engine/canvas/drawing/backdrop.h"

#include "engine/graphics/graphics.h"

namespace Tav {
namespace {

constexpr int kShrunkHeight = 320;
constexpr int kBlurredHeight = kShrunkHeight / 2;

enum Pass { kShrinkPass, kBlurPass };

const PropertyId kStep = "_Step";

void Resize(RenderTexture& texture, int height, float aspect) {
    // For a source of 1920 by 1080, a height of 320 gives a width of 569. The minimum of 1 keeps a
    // very narrow source from giving 0.
    texture.SetDescriptor({std::max(1, Mathf::RoundToInt(static_cast<float>(height) * aspect)), height});
}

}  // namespace

Backdrop::Backdrop()
    : material_(Material::Create("Hidden/UI/Blur")),
      shrunk_(Make<RenderTexture>()),
      halfBlurred_(Make<RenderTexture>()),
      blurred_(Make<RenderTexture>()) {}

void Backdrop::ShrinkActiveTarget() {
    const Ptr<RenderTexture> source =
        Graphics::activeTarget().color ? Graphics::activeTarget().color : Graphics::screen();
    const float aspect = static_cast<float>(source->width()) / static_cast<float>(source->height());
    Resize(*shrunk_, kShrunkHeight, aspect);
    Resize(*halfBlurred_, kBlurredHeight, aspect);
    Resize(*blurred_, kBlurredHeight, aspect);
    Graphics::Blit(source, shrunk_, material_, kShrinkPass);
}

const Ptr<RenderTexture>& Backdrop::Blur() {
    const Graphics::StateScope scope;
    // Blur only reads the small copy, so more can be drawn there and blurred again later.
    Graphics::Blit(shrunk_, blurred_, material_, kShrinkPass);
    material_->SetVector(kStep, {1.0f / static_cast<float>(blurred_->width()), 0, 0, 0});
    Graphics::Blit(blurred_, halfBlurred_, material_, kBlurPass);
    material_->SetVector(kStep, {0, 1.0f / kBlurredHeight, 0, 0});
    Graphics::Blit(halfBlurred_, blurred_, material_, kBlurPass);
    return blurred_;
}

}  // namespace Tav
