/*
 * Feeds colour settings to a shader as three matrix rows and a few scalars. OnUpdate compares the
 * settings with those last recorded and calls Upload only after a change. The values go to a
 * clone, so the material that was assigned keeps its own.
 */
#include "rendering/model_viewer/hsv.h"

#include "engine/canvas/widgets/image.h"
#include "runtime/reflection/type_registry.h"

namespace Tav {

Color HSV::color() const {
    return sprite->color();
}

void HSV::SetColor(Color color) {
    sprite->SetColor(color);
}

void HSV::PrepareMaterial() {
    // Does nothing until the material, the image and its texture exist, and nothing once the clone
    // is made, so repeated calls are harmless.
    if (!material || working_ || !sprite || !sprite->texture()) return;
    working_ = material->Clone();
    working_->SetMainTexture(sprite->texture());
    sprite->SetMaterial(working_);
}

void HSV::OnUpdate() {
    const std::array settings{Hue, Saturate, Value, Brightness, Contrast, Factor};
    // The optional is empty at first and equals no settings, so the first update always goes on.
    if (std::exchange(uploaded_, settings) == settings) return;
    PrepareMaterial();
    if (working_) Upload(*working_);
}

void HSV::Upload(Material& target) const {
    // A turn about the luma axis of the YIQ colour space.
    const Vector3 luma = Vector3(0.299f, 0.587f, 0.114f) * Value;
    // With Hue 0 and both factors 1, u is 1 and w is 0, and the first row becomes (1, 0, 0): red
    // is unchanged. With Saturate 0 the three rows are equal, which gives grey.
    const float u = Value * Saturate * std::cos(Hue * Mathf::Deg2Rad);
    const float w = Value * Saturate * std::sin(Hue * Mathf::Deg2Rad);
    const auto row = [&](Vector3 byU, Vector3 byW) { return Vector4(luma + byU * u + byW * w); };
    target.SetVector("_Row1", row({0.701f, -0.587f, -0.114f}, {0.168f, 0.330f, -0.497f}));
    target.SetVector("_Row2", row({-0.299f, 0.413f, -0.114f}, {-0.328f, 0.035f, 0.292f}));
    target.SetVector("_Row3", row({-0.300f, -0.588f, 0.886f}, {1.250f, -1.050f, -0.203f}));

    // Contrast 0 gives 1, 100 gives 4, and -100 gives 0, which the clamp raises to 0.0001.
    const float contrast = (Contrast + 100) / 100;
    target.SetFloat("_Contrast", Mathf::Clamp(contrast * contrast, 0.0001f, 100.0f));
    target.SetFloat("_Brightness", Brightness);
    target.SetFloat("_Factor", Factor);
}

void RegisterHSV(TypeRegistry& types) {
    types.Class<HSV, Component>("HSV")
        .Member<&HSV::sprite>("sprite")
        .Member<&HSV::material>("material")
        .Member<&HSV::Hue>("Hue")
        .Member<&HSV::Saturate>("Saturate")
        .Member<&HSV::Value>("Value")
        .Member<&HSV::Contrast>("Contrast")
        .Member<&HSV::Brightness>("Brightness")
        .Member<&HSV::Factor>("Factor");
}

}  // namespace Tav
