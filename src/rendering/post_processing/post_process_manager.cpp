/*
 * Redirects the attached cameras into a color buffer and, if wanted, a depth buffer, and runs a
 * `PostProcessProgram` that turns these into the finished picture. `OnUpdate` does the upkeep: it
 * builds buffers and program once the component has started, rebuilds them when size or depth
 * options change, lets the program follow the current configuration and advances a blend.
 * `OnPostRender` then draws to the window target. A null `program_` means that nothing is built
 * yet or that it was torn down, and the next update builds it again. The size override lives in an
 * engine module, so it is common to all managers.
 */
#include "rendering/post_processing/post_process_manager.h"

#include "engine/engine.h"
#include "engine/graphics/graphics.h"
#include "engine/scene/scene.h"
#include "engine/system/engine_log.h"
#include "engine/system/screen.h"
#include "engine/system/time.h"
#include "rendering/post_processing/render_texture_manager.h"
#include "runtime/reflection/type_registry.h"

namespace Tav {
namespace {

struct ScreenSizeOverride : EngineModule {
    std::optional<std::pair<int, int>> size;
};

// A null target takes the camera off the buffers. The rect is set to the full target in both
// cases, replacing whatever the camera had.
void SetTarget(Camera* camera, RenderTarget target) {
    if (!camera) return;
    camera->target = std::move(target);
    camera->rect = {0, 0, 1, 1};
}

// A missing texture counts as a wrong size.
bool HasScreenSize(const RenderTexture* texture) {
    int width = 0;
    int height = 0;
    PostProcessManager::GetScreenSize(width, height);
    return texture && texture->width() == width && texture->height() == height;
}

}  // namespace

// For example, 8000 by 10 becomes 4096 by 16. The textures follow in the next `OnUpdate`, which
// sees that the color buffer no longer has this size.
void PostProcessManager::SetScreenSize(int width, int height) {
    GetModule<ScreenSizeOverride>().size = {std::clamp(width, 16, 4096), std::clamp(height, 16, 4096)};
}

void PostProcessManager::ResetScreenSize() {
    GetModule<ScreenSizeOverride>().size.reset();
}

bool PostProcessManager::GetScreenSize(int& width, int& height) {
    const auto& size = GetModule<ScreenSizeOverride>().size;
    std::tie(width, height) = size.value_or(std::pair(Screen::width(), Screen::height()));
    return size.has_value();
}

void PostProcessManager::GetRenderingSize(int& width, int& height) {
    width = Screen::width();
    height = Screen::height();
}

// While the manager is disabled the camera is only listed; `Init` gives it its target later,
// through `SetAllTargetBuffers`.
void PostProcessManager::AttachCameraToPostProcess(Camera* camera) {
    cameras_.emplace_back(camera);
    if (enabled()) SetTargetBuffers(camera);
}

void PostProcessManager::ReleaseCameraFromPostProcess(Camera* camera) {
    if (const auto found = std::find(cameras_.begin(), cameras_.end(), camera); found != cameras_.end())
        cameras_.erase(found);
    if (enabled()) SetTarget(camera, nullptr);
}

// A blend under way is not stopped here. `StepBlend` notices that its copy is no longer current
// and cleans up.
void PostProcessManager::ResetConfiguration() {
    EngineLog::Info("PPM reset config");
    current_ = defaultConfiguration;
}

// Needs a current configuration. The blend writes to a clone, so that `from` keeps its values as
// the fixed starting point for every step.
void PostProcessManager::Interpolate(PostProcessConfiguration& target, float time) {
    if (blend_) return;
    PostProcessConfiguration& copy = current_->Clone();
    blend_ = Blend{.from = current_, .copy = &copy, .target = &target, .duration = time};
    current_ = &copy;
}

void PostProcessManager::PlayEffectIfExists(PostEffectType effectType) {
    if (program_) program_->PlayEffect(*current_, effectType);
}

void PostProcessManager::StopEffectIfExists(PostEffectType effectType) {
    if (program_) program_->StopEffect(*current_, effectType);
}

void PostProcessManager::SetWindowTargetTexture(const Ptr<RenderTexture>& texture) {
    window_ = texture ? RenderTextureWrapper::WrapSingleRenderTexture(texture)
                      : RenderTextureWrapper::WrapSingleRenderTexture(Screen::width(), Screen::height());
}

void PostProcessManager::RenderScreenshot(const Ptr<RenderTexture>& texture) {
    const Graphics::StateScope scope;
    // Checked before `sources()` is called, which dereferences the color wrapper: without a
    // program there may be none.
    PostProcessProgram& program = Require(program_);
    program.Execute(*current_, sources(), *RenderTextureWrapper::WrapSingleRenderTexture(texture));
}

void PostProcessManager::OnAwake() {
    canCaptureDepth_ = Graphics::SupportsRenderTextureFormat(TextureFormat::Depth);
    // Other cameras may have been attached before this runs, so the own camera is put in front of
    // them. `Init` hands the first one to the program.
    cameras_.emplace(cameras_.begin(), GetComponent<Camera>());
}

// Only chooses the configuration; buffers and program wait for `OnUpdate`. A configuration found
// in the scenes is kept as the default for later enabling.
void PostProcessManager::OnEnable() {
    if (!composeShader) return DisableWithWarning(": no compose shader - disabling");
    if (!defaultConfiguration) defaultConfiguration = Scenes::FindFirst<PostProcessConfiguration>();
    if (!defaultConfiguration) return DisableWithWarning(": no default configuration - disabling");
    ResetConfiguration();
}

// The next `OnPostRender` still draws a picture and then frees everything. Updates after the pause
// build it anew.
void PostProcessManager::OnApplicationPause(bool paused) {
    if (paused && enabled()) issueOneLastFrame_ = true;
}

// Disabling leads to `OnDisable` and so to `Destroy`, which is why callers return right after
// this. `typeid` names the derived class in the log.
void PostProcessManager::DisableWithWarning(std::string_view text) {
    EngineLog::Warning(ShortTypeName(typeid(*this)).append(text));
    SetEnabled(false);
}

void PostProcessManager::OnUpdate() {
    if (!hasStarted_ || (!program_ && !Init())) return;
    if (!HasScreenSize(color_.texture.get())) {
        // The old buffers must go first, as `Allocate` keeps any texture that exists, whatever its
        // size.
        Destroy();
        if (!Init()) return;
    }
    // With an overridden size the screen can change while the textures stay.
    if (!window_->ColorBuffer() &&
        (window_->Width() != Screen::width() || window_->Height() != Screen::height())) {
        SetWindowTargetTexture(nullptr);
    }
    // The applied values are those the buffers were made with. `frameMSAALevel` is not compared,
    // so a change of it waits for the next allocation.
    if (appliedCaptureDepth_ != captureDepth || appliedDepthBits_ != platformDepthBits()) {
        DestroyTargetBuffers();
        if (!SetAllTargetBuffers()) return DisableWithWarning(": disabling");
    }
    RecoverLostTextures();
    program_->Update(*current_);
    // This can make another configuration current after the program has followed the old one.
    // Until the next update, the program skips effects for which the new one has no settings.
    if (blend_) StepBlend();
}

void PostProcessManager::OnPostRender(Camera&) {
    if (!program_) return;
    onBeforePostProcessProgramExecuted.Invoke(*this);
    if (!program_) return;  // A listener has disabled the manager.
    if (debugOutput == PostProcessProgram::DebugOutput::Nothing) {
        program_->Execute(*current_, sources(), *window_);
    } else {
        program_->ExecuteDebug(*current_, sources(), *window_, debugOutput);
    }
    onAfterPostProcessProgramExecuted.Invoke(*this);
    if (std::exchange(issueOneLastFrame_, false)) Destroy();
}

bool PostProcessManager::Init() {
    // A target set before the program was built is kept.
    if (!window_) SetWindowTargetTexture(nullptr);
    if (!SetAllTargetBuffers()) {
        DisableWithWarning(": disabling");
        return false;
    }
    // The program starts from the default configuration even if another is current; its `Update`
    // rebuilds the effects if their types differ.
    program_ = std::make_unique<PostProcessProgram>(
        composeShader, defaultConfiguration ? *defaultConfiguration : *current_, *At(cameras_, 0));
    return true;
}

void PostProcessManager::Destroy() {
    if (const auto program = std::exchange(program_, nullptr)) program->DestroyResources();
    DestroyTargetBuffers();
    window_ = nullptr;
}

// The buffer is filled only on success, so after a failure it stays empty and a later call tries
// again.
bool PostProcessManager::Allocate(ScreenBuffer& buffer, TextureFormat format, int bits) {
    if (buffer.texture) return true;
    const std::string type = ShortTypeName(typeid(*this));
    const bool isDepth = format == TextureFormat::Depth;
    RenderTextureDescriptor descriptor{
        .format = format, .depthBits = bits, .samples = std::max(frameMSAALevel, 0)};
    GetScreenSize(descriptor.width, descriptor.height);
    const Ptr<RenderTexture> texture = RenderTextureManager::CreateRenderTexture(
        type + (isDepth ? " depth buffer" : " color buffer"), descriptor, enableAndroidDepthFallback);
    if (!texture->IsCreated()) {
        EngineLog::Error(type + (isDepth ? ": failed to allocate screen size depth texture"
                                         : ": failed to allocate screen size texture"));
        return false;
    }
    buffer = {texture, RenderTextureWrapper::WrapSingleRenderTexture(texture)};
    return true;
}

bool PostProcessManager::SetTargetBuffers(Camera* camera) {
    // Recorded before anything else, since `usesDepthTexture` reads the applied value. With a
    // depth texture and 24 bits, the color buffer gets 0 depth bits and the depth buffer 24.
    // Without one, the color buffer gets the 24 and is the depth target as well.
    appliedCaptureDepth_ = captureDepth;
    appliedDepthBits_ = platformDepthBits();
    if (!Allocate(color_, TextureFormat::RGBA8, usesDepthTexture() ? 0 : appliedDepthBits_)) return false;
    if (usesDepthTexture() && !Allocate(depth_, TextureFormat::Depth, appliedDepthBits_)) return false;
    SetTarget(camera, {color_.texture, usesDepthTexture() ? depth_.texture : color_.texture});
    return true;
}

// The first camera causes the allocation and the others share the buffers. Stops at the first
// failure.
bool PostProcessManager::SetAllTargetBuffers() {
    return std::ranges::all_of(cameras_,
                               [&](const Handle<Camera>& camera) { return SetTargetBuffers(camera); });
}

void PostProcessManager::DestroyTargetBuffers() {
    // Cameras let go of the textures before these are destroyed.
    for (const Handle<Camera>& camera : cameras_) SetTarget(camera, nullptr);
    for (ScreenBuffer* buffer : {&color_, &depth_}) {
        RenderTextureManager::DestroyRenderTexture(buffer->texture);
        buffer->wrapper = nullptr;
    }
}

// Handles textures that still exist as objects but are no longer created on the device. A depth
// buffer that is not in use is null and skipped.
void PostProcessManager::RecoverLostTextures() {
    bool wasLost = false;
    for (const ScreenBuffer* buffer : {&color_, &depth_}) {
        if (!buffer->texture || buffer->texture->IsCreated()) continue;
        buffer->texture->Create();
        wasLost = true;
    }
    if (wasLost) SetAllTargetBuffers();
}

void PostProcessManager::StepBlend() {
    Blend& blend = *blend_;
    // Whoever made another configuration current has ended the blend; that one must not be written to.
    if (current_ == blend.copy) {
        // With a duration of 0 nothing is divided or blended, and the target takes over in the
        // first step. With 0.5 and frames of 0.2, the factors are 0.4, 0.8 and 1.2, the last
        // clamped to 1, and the blend ends there.
        if (blend.duration > 0) {
            blend.elapsed += Time::deltaTime();
            current_->Blend2PostProcessConfigurations(*blend.from, *blend.target,
                                                      blend.elapsed / blend.duration);
        }
        if (blend.elapsed < blend.duration) return;
        // Must precede the destruction of the copy: `PostProcessConfiguration::OnDestroy` disables
        // every manager whose current configuration is being destroyed.
        current_ = blend.target;
    }
    // Reached both when the blend is complete and when it was cut short. The qualified name is
    // needed because the member `Destroy` hides the free function.
    if (blend.copy) Tav::Destroy(&blend.copy->sceneNode());
    blend_.reset();
}

void AttachCameraToPostProcess::OnEnable() {
    if (auto* manager = Scenes::FindFirst<PostProcessManager>()) manager->AttachCameraToPostProcess(camera_);
}

void AttachCameraToPostProcess::OnDisable() {
    if (auto* manager = Scenes::FindFirst<PostProcessManager>())
        manager->ReleaseCameraFromPostProcess(camera_);
}

void RegisterPostProcessManager(TypeRegistry& types) {
    using Output = PostProcessProgram::DebugOutput;
    types.Enum<Output>("DebugOutput",
                       {{"Nothing", Output::Nothing}, {"Color", Output::Color}, {"Alpha", Output::Alpha}});
    types.Class<PostProcessManager, Component>("PostProcessManager")
        .Member<&PostProcessManager::defaultConfiguration>("defaultConfiguration")
        .Member<&PostProcessManager::composeShader>("composeShader")
        .Member<&PostProcessManager::captureDepth>("captureDepth")
        .Member<&PostProcessManager::depthBits>("depthBits")
        .Member<&PostProcessManager::androidDepthBits>("androidDepthBits")
        .Member<&PostProcessManager::frameMSAALevel>("frameMSAALevel")
        .Member<&PostProcessManager::enableAndroidDepthFallback>("enableAndroidDepthFallback")
        .Member<&PostProcessManager::debugOutput>("debugOutput");
    types.Class<SceneViewPostProcessManager, PostProcessManager>("SceneViewPostProcessManager");
    types.Class<AttachCameraToPostProcess, Component>("AttachCameraToPostProcess");
}

}  // namespace Tav
