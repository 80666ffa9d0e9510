// Shifts the picture by what some layers draw into a texture of their own. The main camera should not see
// them.
#pragma once

#include "engine/graphics/camera.h"
#include "rendering/post_processing/post_process_configuration.h"

namespace Tav {

class DistortionPostEffectSettings : public PostEffectSettings {
public:
    enum class DistortionResolution { Full = 0, Half = 1, Quarter = 2, Eighth = 3 };

    LayerMask distortLayerMask;
    DistortionResolution resolution = DistortionResolution::Full;
    /// Lets the scene hide distorting objects. They then share its depth buffer, and so are drawn at full
    /// size.
    bool accountSceneDepth = false;
    float distortionFactor = 0;

    PostEffectType GetPostEffectType() const override;
    void Blend(PostEffectSettings& fromSett, PostEffectSettings& toSett, float lerpTime) override;
};

class DistortionPostEffect : public PostEffect {
public:
    /// No shift.
    static constexpr Color CLEAR_COLOR{0.5019608f, 0.5019608f, 0.5019608f, 0};
    static constexpr std::string_view CLEAR_SHADER = "Hidden/DistortionClear";

    void Init(PostEffectSettings& settings, Camera& managerCamera, RenderTextureManager& textures) override;
    void Destroy() override;
    int GetPassCount() const override { return 1; }
    PipelineResetStatus Tick(PostEffectSettings& settings) override;
    void DoPass(PostEffectSettings& settings, const PostEffectSources& sources, int passIndex) override;
    void PatchCompose(PostEffectSettings& settings, Material& composeMaterial) override;

private:
    PropertyId keyword() const override { return "DISTORTION_ENABLED"; }

    Handle<Camera> managerCamera_;
    Handle<Camera> camera_;
    Ptr<RenderTexture> texture_;
    Ptr<Material> clearMaterial_;  ///< Only while the scene's depth counts.
};

void RegisterDistortion(TypeRegistry& types);

}  // namespace Tav
