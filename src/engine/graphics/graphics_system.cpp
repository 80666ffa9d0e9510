/*
 * Runs the drawing side of each frame and turns the current DrawState into device calls. Counters
 * restart at the Input phase, cameras render at theirs, and the finished picture goes to the
 * window at Present. Draw and DrawInstanced choose a program, then Submit resolves the target and
 * uniforms and calls the device. The screen texture is sized, created and cleared on demand by
 * Screen(), which ResolveTarget also reaches when the state names no texture. The state is reset
 * before the cameras run and again before presenting, so settings do not carry over.
 */
#include "engine/graphics/graphics_system.h"

#include "engine/graphics/camera.h"
#include "engine/graphics/models/model_loader.h"
#include "engine/graphics/renderer.h"
#include "engine/graphics/shaders/builtin_uniforms.h"
#include "engine/system/engine_log.h"
#include "engine/system/guarded.h"
#include "engine/system/screen.h"
#include "engine/system/window_system.h"

namespace Tav {
namespace {

constexpr int kScreenDepthBits = 24;

Ptr<Texture2D> MakePixel(Color color) {
    const auto texture = Make<Texture2D>();
    texture->SetPixel(0, 0, color);
    texture->filterMode = FilterMode::Point;
    return texture;
}

RectInt Intersection(RectInt a, RectInt b) {
    return RectInt::Round(Rect::Intersection(a.ToRect(), b.ToRect()));
}

bool IsEmpty(RectInt area) {
    return area.width <= 0 || area.height <= 0;
}

}  // namespace

// Tests the frustum first, then the box around the projected corners against the rectangle. That
// box can be larger than the shape itself, so the test may accept too much. The finite check adds
// all four limits at once, because an infinity or NaN in one of them keeps the sum from being
// finite.
bool ViewCulling::Sees(const Bounds& bounds) const {
    if (!frustum.Intersects(bounds)) return false;
    if (!rect) return true;
    // An inside-out range, so that the first corner sets both limits.
    Vector2 low = Vector2::one * Mathf::Infinity;
    Vector2 high = -low;
    for (const Vector3& corner : bounds.corners()) {
        const Vector2 clip = worldToClip.MultiplyPoint(corner).xy();
        low = Vector2::Min(low, clip);
        high = Vector2::Max(high, clip);
    }
    // As cautious as the frustum: a box that cannot be placed is drawn.
    if (!std::isfinite(low.x + low.y + high.x + high.y)) return true;
    // Touching counts: for a rectangle from -0.5 to 0 in x, a box from 0 to 0.4 passes and one
    // from 0.1 to 0.4 does not.
    return high.x >= rect->xMin() && low.x <= rect->xMax() && high.y >= rect->yMin() && low.y <= rect->yMax();
}

// Without a graphics context a plain GraphicsDevice takes the GL device's place, so the calls
// through device_ need no separate path.
GraphicsSystem::GraphicsSystem(Engine& engine)
    : white(MakePixel(Color::white)),
      black(MakePixel(Color::black)),
      blackCube(Make<RenderTexture>(RenderTextureDescriptor{.isCube = true})),
      cube(Make<Mesh>(BuildUnitCube())),
      quad(Make<Mesh>(BuildUnitQuad())),
      strip(Make<Mesh>()),
      device_(engine.hasGraphicsContext() ? CreateGlDevice() : std::make_unique<GraphicsDevice>()),
      screen_(Make<RenderTexture>()) {}

void GraphicsSystem::OnPhase(FramePhase phase) {
    if (phase == FramePhase::Input) statistics_ = {};
    if (phase == FramePhase::Cameras) RenderCameras();
    if (phase == FramePhase::Present) Present();
    // A picture that is shown late is drawn meanwhile.
    if (phase == FramePhase::EndOfFrame && isPictureUnshown_) device_->Flush();
}

void GraphicsSystem::RenderCameras() {
    state = {};
    // Only marks the old picture; Screen() does the clearing when it is next asked for.
    isScreenStale_ = true;
    isPictureUnshown_ = true;
    const std::vector<Camera*> ordered = Camera::allCameras();
    // Copied into handles and tested just before each turn, since one camera's drawing may destroy
    // or disable a later one.
    for (const Handle<Camera>& camera : std::vector<Handle<Camera>>(ordered.begin(), ordered.end())) {
        if (camera && camera->isActiveAndEnabled()) Guarded([&] { camera->Render(); });
    }
}

void GraphicsSystem::Present() {
    state = {};
    isPictureUnshown_ = false;
    const Screen::Placement& place = Screen::placement();
    // If no camera touched the screen this frame, this call does the pending clear, so black is
    // presented and not the last picture.
    if (DeviceTexture* picture = Screen()->Resident()) {
        // False when bars remain around the picture, as with 800 x 600 in a window of 1000 x 600.
        const bool coversWindow = place.width == place.windowWidth && place.height == place.windowHeight;
        device_->Present(*picture, {place.x, place.y, place.width, place.height}, coversWindow);
        // Waits as a window's swap would, so that the driver never falls frames behind.
        if (!GetModule<WindowSystem>().swapWaitsForDriver()) device_->Finish();
    }
    if (const std::string errors = device_->TakeErrors(); !errors.empty()) EngineLog::Error(errors);
}

const Ptr<RenderTexture>& GraphicsSystem::Screen() {
    // Set on every call, so that a new screen size reaches the texture at its next use.
    screen_->SetDescriptor({Screen::width(), Screen::height(), TextureFormat::RGBA8, kScreenDepthBits});
    if (!screen_->IsCreated()) {
        // The screen must exist whatever a test makes the device refuse.
        auto filter = std::exchange(device_->capabilities.allowRenderTexture, nullptr);
        screen_->Create();
        device_->capabilities.allowRenderTexture = std::move(filter);
    }
    // Clearing this late lets the driver merge it with the first camera's own clear.
    if (std::exchange(isScreenStale_, false) && screen_->IsCreated()) {
        DeviceTexture* buffers = screen_->Resident();
        // Goes straight to the device because the member Clear would follow the active target,
        // viewport and scissor instead of covering the whole screen.
        device_->Clear({buffers, buffers}, {0, 0, screen_->width(), screen_->height()}, Color::black, true);
    }
    return screen_;
}

RectInt GraphicsSystem::Viewport() const {
    return state.viewport ? *state.viewport : RectInt{0, 0, state.target.width(), state.target.height()};
}

GraphicsStatistics GraphicsSystem::Statistics() const {
    GraphicsStatistics statistics = statistics_;
    // Each IsCreated() counts as 0 or 1: with five textures created, the screen and the black cube
    // among them, the result is 3.
    statistics.renderTextures = device_->renderTextureCount() - screen_->IsCreated() - blackCube->IsCreated();
    return statistics;
}

// Color and depth are resolved apart, and either falls back to the screen's when unset. A texture
// that lacks the wanted buffer leaves that side null, which is allowed as long as the other side
// has one. May create and clear the screen on the way.
std::optional<DeviceTarget> GraphicsSystem::ResolveTarget() {
    DeviceTexture* color = (state.target.color ? state.target.color : Screen())->Resident();
    DeviceTexture* depth = (state.target.depth ? state.target.depth : Screen())->Resident();
    if (!color || !depth) return std::nullopt;
    const DeviceTarget target{color->hasColor() ? color : nullptr, depth->hasDepth() ? depth : nullptr,
                              state.cubeFace};
    if (!target.color && !target.depth) return std::nullopt;
    return target;
}

void GraphicsSystem::Clear(bool depth, std::optional<Color> color) {
    // The device takes one area here, so the scissor is cut to the viewport: 0 to 100 with a
    // scissor of 50 to 150 leaves 50 to 100.
    const RectInt area = state.scissor ? Intersection(Viewport(), *state.scissor) : Viewport();
    const std::optional<DeviceTarget> target = ResolveTarget();
    if (target && !IsEmpty(area)) device_->Clear(*target, area, color, depth);
}

void GraphicsSystem::Draw(const MeshRange& range, const Matrix4x4& model, const Material& material,
                          const Shader& shader, ShaderPass& pass) {
    Submit(range, model, model.mirrors(), material, shader, pass,
           shader.definition().ProgramFor(pass, material), {});
}

bool GraphicsSystem::DrawInstanced(Mesh& mesh, bool mirrors, std::span<const InstanceData> instances,
                                   const Material& material, const Shader& shader, ShaderPass& pass) {
    DeviceProgram* program = shader.definition().ProgramFor(pass, material, true);
    if (!program) return false;
    // Submit takes an empty span to mean an ordinary draw, so without this check an empty batch
    // would draw one copy at the origin. The result is still true, since the pass can be
    // instanced.
    if (!instances.empty())
        Submit({mesh}, Matrix4x4::identity, mirrors, material, shader, pass, program, instances);
    return true;
}

void GraphicsSystem::Submit(const MeshRange& range, const Matrix4x4& model, bool mirrors,
                            const Material& material, const Shader& shader, const ShaderPass& pass,
                            DeviceProgram* program, std::span<const InstanceData> instances) {
    const RectInt viewport = Viewport();
    if (range.indexCount == 0 || IsEmpty(viewport) || (state.scissor && IsEmpty(*state.scissor))) return;
    const std::optional<DeviceTarget> target = ResolveTarget();
    if (!target || !program) return;
    // Both sets of defaults are listed because a replacement shader's differ from those of the
    // material's own shader.
    const UniformSources sources{*this,
                                 model,
                                 {&material, &Shader::globals(), &material.shader->definition().defaults,
                                  &shader.definition().defaults}};
    // Holds one value per uniform, at the same index as in the program. The vector is a member so
    // that its memory is reused, and the next draw overwrites it.
    values_.clear();
    for (const Uniform& uniform : program->uniforms) {
        values_.push_back(ResolveUniform(uniform, sources));
        const bool isSampler =
            uniform.type == UniformType::Texture || uniform.type == UniformType::CubeTexture;
        if (isSampler && !values_.back().texture) return;  // The device has refused even the stand-in.
    }
    // Inverted culling and a mirrored model cancel out, hence the inequality for `mirrored`.
    device_->Draw({.target = *target,
                   .viewport = viewport,
                   .scissor = state.scissor,
                   .state = pass.state,
                   .mirrored = state.invertCulling != mirrors,
                   .program = program,
                   .values = values_,
                   .mesh = &range.mesh.Resident(),
                   .firstIndex = range.firstIndex,
                   .indexCount = range.indexCount,
                   .instances = instances});
    ++statistics_.drawCalls;
    // 36 indices are 12 triangles, or 120 for ten instances. An ordinary draw has an empty span
    // and counts once.
    statistics_.triangles += range.indexCount / 3 * std::max(1, static_cast<int>(instances.size()));
}

void GraphicsSystem::Add(Renderer& renderer) {
    renderer.listIndex_ = renderers_.size();
    renderers_.push_back(&renderer);
}

// Moves the last renderer into the gap, so removal takes constant time but does not keep the
// order: taking B from A, B, C, D leaves A, D, C, and D's index becomes 1. The check lets a
// renderer that is not in the list pass without effect.
void GraphicsSystem::Remove(Renderer& renderer) {
    const size_t index = renderer.listIndex_;
    if (index >= renderers_.size() || renderers_[index] != &renderer) return;
    renderers_[index] = renderers_.back();
    renderers_[index]->listIndex_ = index;
    renderers_.pop_back();
}

}  // namespace Tav
