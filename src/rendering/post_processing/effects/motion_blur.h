// Smears the picture along what has moved since the last frame: the camera, if depth is captured, and the
// objects that carry a capture helper.
#pragma once

#include "engine/graphics/camera.h"
#include "engine/graphics/renderer.h"
#include "rendering/post_processing/post_process_configuration.h"

namespace Tav {

class MotionBlurPostEffectSettings : public PostEffectSettings {
public:
    enum class VelocityBufferSize { Quarter = 0, Half = 1 };

    VelocityBufferSize velocityBufferSize = VelocityBufferSize::Quarter;
    float blurScale = 1;
    /// Lets the blur trail out behind an object's silhouette.
    bool stretchBlurredGeometry = false;
    bool perspectiveCorrectVelocity = false;
    LayerMask cullingMask = LayerMask::Everything();

    PostEffectType GetPostEffectType() const override;
    void Blend(PostEffectSettings& fromSett, PostEffectSettings& toSett, float lerpTime) override;
};

/// Has the renderer beside it blurred by its own motion. Without one it disables itself.
class MotionBlurPostEffectCaptureVelocityHelper : public Component {
public:
    static constexpr std::string_view MOTION_BLUR_DUMMY_SHADER = "Lumetra/Post Effect/Motion Blur (Dummy)";
    static constexpr std::string_view MOTION_BLUR_DUMMY_SKINNED_SHADER =
        "Lumetra/Post Effect/Motion Blur (Dummy Skinned)";

    /// Until `PostMotionRender`, the object draws its velocity in place of its colour.
    void PreMotionRender(const Matrix4x4& previousView, const Matrix4x4& previousViewProjection);
    void PostMotionRender();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void FreezePose(const SkinnedMeshRenderer& skin);

    Handle<Renderer> renderer_;
    std::optional<Matrix4x4> previousLocalToWorld_;
    Ptr<Material> captureMaterial_;
    std::vector<Ptr<Material>> savedMaterials_;
    /// Stands in for a skinned renderer. Its tangents are where its vertices were.
    Handle<MeshRenderer> frozen_;
    std::vector<Vector3> previousVertices_;
    bool wasRendererEnabled_ = false;
};

class MotionBlurPostEffect : public PostEffect {
public:
    static constexpr std::string_view CAMERA_VELOCITY_FIELD_SHADER =
        "Lumetra/Post Effect/Motion Blur (Camera Velocity Field)";
    static constexpr std::string_view CAPTURE_VELOCITY_FIELD_SHADER =
        "Lumetra/Post Effect/Motion Blur (Capture Velocity Field)";

    static void RegisterObject(MotionBlurPostEffectCaptureVelocityHelper& helper);
    static void DeregisterObject(MotionBlurPostEffectCaptureVelocityHelper& helper);

    void Init(PostEffectSettings& settings, Camera& managerCamera, RenderTextureManager& textures) override;
    void Destroy() override;
    void Show() override;
    int GetPassCount() const override { return 1; }
    PipelineResetStatus Tick(PostEffectSettings& settings) override;
    void DoPass(PostEffectSettings& settings, const PostEffectSources& sources, int passIndex) override;
    void PatchCompose(PostEffectSettings& settings, Material& composeMaterial) override;

private:
    struct View {
        Matrix4x4 view;
        Matrix4x4 viewProjection;
    };

    PropertyId keyword() const override { return "MOTION_BLUR_ENABLED"; }

    Handle<Camera> managerCamera_;
    Handle<Camera> camera_;
    Ptr<RenderTexture> velocity_;
    Ptr<Shader> captureShader_;
    Ptr<Material> cameraVelocityMaterial_;
    std::optional<View> previous_;
    MotionBlurPostEffectSettings::VelocityBufferSize size_{};
};

void RegisterMotionBlur(TypeRegistry& types);

}  // namespace Tav
