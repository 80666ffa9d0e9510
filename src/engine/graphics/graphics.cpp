/*
 * Passes immediate drawing calls on to the engine's GraphicsSystem. The setters here only write
 * the shared DrawState, and a later clear or draw reads it, so the target must be set before the
 * viewport and a pass before any draw. Quads become strips, strips fill one shared mesh, and
 * meshes end in DrawMeshRange, which checks the pass and the range before the system draws.
 */
#include "engine/graphics/graphics.h"

#include "engine/graphics/graphics_system.h"
#include "engine/graphics/shaders/shader_definition.h"

namespace Tav::Graphics {
namespace {

DrawState& State() {
    return GraphicsSystem::Get().state;
}

}  // namespace

GraphicsCapabilities& capabilities() {
    return GraphicsSystem::Get().device().capabilities;
}

// Depth depends on what the device reports, which a test may change; of the other formats only
// RGBA32F is refused.
bool SupportsRenderTextureFormat(TextureFormat format) {
    return format == TextureFormat::Depth ? capabilities().depthTextures : format != TextureFormat::RGBA32F;
}

GraphicsStatistics statistics() {
    return GraphicsSystem::Get().Statistics();
}

FogSettings& fog() {
    return GraphicsSystem::Get().fog;
}

const RenderTarget& activeTarget() {
    return State().target;
}

void SetRenderTarget(RenderTarget target) {
    DrawState& state = State();
    state.target = std::move(target);
    // The face, viewport and scissor were meant for the old target, so they go back to their
    // defaults. A caller that wants another face or a smaller viewport has to set it after this
    // call.
    state.cubeFace = 0;
    state.viewport.reset();
    state.scissor.reset();
}

RectInt viewport() {
    return GraphicsSystem::Get().Viewport();
}

void SetViewport(RectInt pixels) {
    State().viewport = pixels;
}

void SetScissor(std::optional<RectInt> pixels) {
    State().scissor = pixels;
}

void Clear(bool depth, bool color, Color background) {
    GraphicsSystem::Get().Clear(depth, color ? std::optional(background) : std::nullopt);
}

void PushMatrix() {
    // The stack is itself part of DrawState, so pushes left over inside a StateScope vanish when
    // the scope ends.
    State().pushedMatrices.push_back(State().matrices);
}

void PopMatrix() {
    DrawState& state = State();
    if (state.pushedMatrices.empty()) throw InvalidOperationException("No matrices were pushed");
    state.matrices = state.pushedMatrices.back();
    state.pushedMatrices.pop_back();
}

void SetMatrices(const Matrix4x4& view, const Matrix4x4& projection) {
    // The product is stored beside its factors, so the three must be replaced together. View is
    // applied first, then projection.
    State().matrices = {view, projection, projection * view};
}

void LoadOrtho() {
    // The depth range of -1 to 100 keeps geometry at z = 0, such as DrawQuad's, inside the view.
    SetMatrices(Matrix4x4::identity, Matrix4x4::Ortho(0, 1, 0, 1, -1, 100));
}

void SetInvertCulling(bool invert) {
    State().invertCulling = invert;
}

StateScope::StateScope() {
    GraphicsSystem& system = GraphicsSystem::Get();
    // A full copy goes on a stack, so scopes may nest.
    system.savedStates.push_back(system.state);
}

StateScope::~StateScope() {
    GraphicsSystem& system = GraphicsSystem::Get();
    // Takes the last entry as its own, which holds only while scopes end in the reverse order of
    // their start.
    system.state = std::move(system.savedStates.back());
    system.savedStates.pop_back();
}

void DrawMeshNow(Mesh& mesh, const Matrix4x4& localToWorld) {
    DrawMeshRange(mesh, localToWorld, 0, mesh.indexCount());
}

void DrawMeshRange(Mesh& mesh, const Matrix4x4& localToWorld, int firstIndex, int indexCount) {
    GraphicsSystem& system = GraphicsSystem::Get();
    const Material* material = system.state.material.get();
    if (!material || !material->shader) throw InvalidOperationException("No shader pass is active");
    // Subtracting avoids the overflow that firstIndex + indexCount could cause. With 36 indices, a
    // start of 30 allows at most 6; a start of 40 leaves -4, so even a count of 0 is refused.
    if (firstIndex < 0 || indexCount < 0 || indexCount > mesh.indexCount() - firstIndex) {
        throw ArgumentOutOfRangeException("The range lies outside the mesh");
    }
    ShaderPass& pass = At(material->shader->definition().subShaders.front().passes, system.state.pass);
    system.Draw({mesh, firstIndex, indexCount}, localToWorld, *material, *material->shader, pass);
}

void DrawTriangleStrip(std::span<const StripVertex> vertices) {
    Mesh& strip = *GraphicsSystem::Get().strip;
    // Each strip overwrites the same mesh, so its contents last only until the next one.
    MeshData& data = strip.Edit();
    data.Clear();
    for (uint32_t i = 0; i < vertices.size(); ++i) {
        data.vertices.push_back(vertices[i].position);
        data.uv[0].emplace_back(vertices[i].uv);
        // Odd triangles swap their first two corners so that all wind the same way: i = 2 gives 0,
        // 1, 2 and i = 3 gives 2, 1, 3. Fewer than three vertices give no triangles.
        if (i >= 2) data.triangles.insert(data.triangles.end(), {i - 2 + i % 2, i - 1 - i % 2, i});
    }
    DrawMeshNow(strip);
}

void DrawQuad(Rect area, Rect uv) {
    const StripVertex corners[] = {{{area.xMin(), area.yMin(), 0}, {uv.xMin(), uv.yMin()}},
                                   {{area.xMax(), area.yMin(), 0}, {uv.xMax(), uv.yMin()}},
                                   {{area.xMin(), area.yMax(), 0}, {uv.xMin(), uv.yMax()}},
                                   {{area.xMax(), area.yMax(), 0}, {uv.xMax(), uv.yMax()}}};
    DrawTriangleStrip(corners);
}

void Blit(const Ptr<Texture>& source, RenderTarget destination, const Ptr<Material>& material, int pass) {
    const Ptr<Material> drawn = material ? material : Material::Create("Hidden/Copy");
    if (source) drawn->SetMainTexture(source);
    SetRenderTarget(std::move(destination));
    // Opened after the target is set, so the destination stays active on return while the matrices
    // and pass are put back.
    const StateScope scope;
    LoadOrtho();
    // With three passes, -1 runs 0 to 2, while 1 runs only pass 1.
    const int last = pass < 0 ? drawn->passCount() - 1 : pass;
    for (int each = std::max(pass, 0); each <= last; ++each) {
        drawn->SetPass(each);
        DrawQuad();
    }
}

const Ptr<RenderTexture>& screen() {
    return GraphicsSystem::Get().Screen();
}

Ptr<Texture2D> CaptureScreenshot() {
    const Ptr<Texture2D> picture = screen()->ReadPixels();
    std::vector<uint8_t> bytes(picture->bytes().begin(), picture->bytes().end());
    // Alpha is every fourth byte, starting at index 3.
    for (size_t alpha = 3; alpha < bytes.size(); alpha += 4) bytes[alpha] = 255;
    picture->SetBytes({0, 0, picture->width(), picture->height()}, bytes);
    return picture;
}

// The system keeps only a weak pointer and the returned Disposable holds the strong one, so
// disposing of it ends the hook. Expired entries are swept out at the next registration.
Disposable OnCameraDrawn(std::function<void(Camera&)> draw) {
    auto hook = std::make_shared<std::function<void(Camera&)>>(std::move(draw));
    auto& hooks = GraphicsSystem::Get().cameraHooks;
    std::erase_if(hooks, [](const auto& other) { return other.expired(); });
    hooks.push_back(hook);
    return MakeDisposable([hook = std::move(hook)]() mutable { hook.reset(); });
}

std::string TakeErrors() {
    return GraphicsSystem::Get().device().TakeErrors();
}

}  // namespace Tav::Graphics
