// Turns the camera beside it into a post-processed view. The attached cameras draw into the manager's
// textures; once its own camera has rendered, the effects of the current configuration draw the picture on
// the screen. Effect keywords are global, so only one manager should be enabled at a time.
#pragma once

#include "engine/canvas/widget_event.h"
#include "engine/graphics/camera.h"
#include "rendering/post_processing/post_process_configuration.h"
#include "rendering/post_processing/post_process_program.h"

namespace Tav {

class PostProcessManager : public Component, public IPostRenderListener {
public:
    /// Becomes current on enabling. If it is not set, the first one in the scenes is taken.
    Handle<PostProcessConfiguration> defaultConfiguration;
    /// Without one the manager disables itself.
    Ptr<Shader> composeShader;
    /// Draws depth into a texture of its own, which effects can read.
    bool captureDepth = false;
    int depthBits = 16;  ///< Not used: see `platformDepthBits`.
    int androidDepthBits = 24;
    int frameMSAALevel = 0;
    /// Falls back to 16 bits if the device refuses more.
    bool enableAndroidDepthFallback = true;
    PostProcessProgram::DebugOutput debugOutput = PostProcessProgram::DebugOutput::Nothing;

    /// The scene is drawn and its textures are still bound.
    WidgetEvent<PostProcessManager&> onBeforePostProcessProgramExecuted;
    WidgetEvent<PostProcessManager&> onAfterPostProcessProgramExecuted;

    /// Overrides the size of the textures of all managers. Each side is clamped to 16..4096.
    static void SetScreenSize(int width, int height);
    static void ResetScreenSize();
    /// True if the size is the override.
    static bool GetScreenSize(int& width, int& height);
    /// Always the screen's own.
    static void GetRenderingSize(int& width, int& height);

    /// A camera may be attached several times, and is then released as often.
    void AttachCameraToPostProcess(Camera* camera);
    void ReleaseCameraFromPostProcess(Camera* camera);
    std::vector<Handle<Camera>> AttachedCameras() const { return cameras_; }

    // Null until they are first needed.
    const Ptr<RenderTexture>& TargetTexture() const { return color_.texture; }
    const Ptr<RenderTexture>& TargetDepthTexture() const { return depth_.texture; }
    const Ptr<RenderTextureWrapper>& TargetTextureWrapper() const { return color_.wrapper; }
    const Ptr<RenderTextureWrapper>& TargetDepthTextureWrapper() const { return depth_.wrapper; }
    PostProcessProgram* postProcessProgram() const { return program_.get(); }

    int platformDepthBits() const { return androidDepthBits; }
    bool readableDepth() const { return false; }

    PostProcessConfiguration* CurrentConfiguration() const { return current_; }
    void SetCurrentConfiguration(PostProcessConfiguration* configuration) { current_ = configuration; }
    void ResetConfiguration();
    /// Blends to `target`, which needs settings for every current effect. Ignored while a blend runs.
    void Interpolate(PostProcessConfiguration& target, float time);

    void PlayEffectIfExists(PostEffectType effectType);
    void StopEffectIfExists(PostEffectType effectType);

    /// Where the finished picture goes; null is the screen.
    void SetWindowTargetTexture(const Ptr<RenderTexture>& texture);
    /// Post-processes what the cameras last drew into `texture`. Throws before the first frame.
    void RenderScreenshot(const Ptr<RenderTexture>& texture);

    void OnPostRender(Camera& camera) override;

protected:
    void OnAwake() override;
    void OnEnable() override;
    void OnStart() override { hasStarted_ = true; }
    void OnDisable() override { Destroy(); }
    void OnApplicationPause(bool paused) override;

private:
    struct ScreenBuffer {
        Ptr<RenderTexture> texture;
        Ptr<RenderTextureWrapper> wrapper;
    };
    struct Blend {
        Handle<PostProcessConfiguration> from;
        Handle<PostProcessConfiguration> copy;  ///< Of `from`; it is what the blend writes to.
        Handle<PostProcessConfiguration> target;
        float duration = 0;
        float elapsed = 0;
    };

    void OnUpdate() override;

    bool Init();
    void Destroy();
    void DisableWithWarning(std::string_view text);
    bool usesDepthTexture() const { return appliedCaptureDepth_ && canCaptureDepth_; }
    bool Allocate(ScreenBuffer& buffer, TextureFormat format, int bits);
    bool SetTargetBuffers(Camera* camera);
    bool SetAllTargetBuffers();
    void DestroyTargetBuffers();
    void RecoverLostTextures();
    void StepBlend();
    PostEffectSources sources() const { return {*color_.wrapper, depth_.wrapper.get()}; }

    std::vector<Handle<Camera>> cameras_;  ///< The manager's own comes first.
    std::unique_ptr<PostProcessProgram> program_;
    ScreenBuffer color_;
    ScreenBuffer depth_;
    Ptr<RenderTextureWrapper> window_;
    Handle<PostProcessConfiguration> current_;
    std::optional<Blend> blend_;
    int appliedDepthBits_ = 0;
    bool appliedCaptureDepth_ = false;
    bool canCaptureDepth_ = false;
    bool hasStarted_ = false;
    bool issueOneLastFrame_ = false;
};

class SceneViewPostProcessManager : public PostProcessManager {};

/// Keeps the camera beside it attached to the first manager of the scenes while it is enabled.
class AttachCameraToPostProcess : public Component {
protected:
    void OnAwake() override { camera_ = GetComponent<Camera>(); }
    void OnEnable() override;
    void OnDisable() override;

private:
    Handle<Camera> camera_;
};

void RegisterPostProcessManager(TypeRegistry& types);

}  // namespace Tav
