/*
 * Groups flares by atlas texture and draws each group as one mesh just before the post-process
 * program runs. Registration only edits the lists and marks an atlas dirty; the rest waits for
 * `Draw`, which sizes the lookup texture, rebuilds dirty meshes, writes a column for each flare
 * and then draws. A flare's column is its index within its atlas, built into the mesh, plus an
 * offset for the atlas that is set on each draw, so `RebuildMesh` and `Draw` must walk the flares
 * in the same order.
 */
#include "rendering/post_processing/flares/flare_renderer.h"

#include "engine/graphics/graphics.h"
#include "engine/scene/transform.h"
#include "engine/system/engine_log.h"
#include "rendering/post_processing/post_process_manager.h"
#include "runtime/reflection/type_registry.h"

namespace Tav {

void FlareRenderer::OnEnable() {
    // Registering below calls `RegisterFlare` at once for the flares already known, and that makes
    // materials from this shader, so it has to be loaded first.
    shader_ = Shader::Require(flareShaderName);
    FlareRegistry::RegisterRenderer(*this);
    auto* manager = GetComponent<PostProcessManager>();
    if (!manager) {
        SetEnabled(false);
        return EngineLog::Error("Flare renderer requires PostProcessManager", &sceneNode());
    }
    subscription_ = manager->onBeforePostProcessProgramExecuted.Subscribe(
        [this](PostProcessManager& sender) { Draw(sender); });
}

void FlareRenderer::OnDisable() {
    FlareRegistry::UnregisterRenderer(*this);
    subscription_ = nullptr;
    // Emptied last, because unregistering puts the meshes and lists of the disposed atlases back
    // into the pools.
    pools_ = {};
}

void FlareRenderer::RegisterFlare(FlareSetup* setup) {
    if (!setup || !setup->atlas()) return EngineLog::Warning("Trying to register an invalid flare.");
    const Ptr<Atlas>* known = atlases_.TryGetValue(setup->atlas().get());
    Atlas& atlas = known ? **known : CreateAtlas(setup->atlas());
    if (!atlas.flares->Add(setup, {setup}))
        return EngineLog::Warning("Flare is already registered!", &setup->sceneNode());
    ++flareCount_;
    atlas.isDirty = true;
}

void FlareRenderer::UnregisterFlare(FlareSetup* setup) {
    if (!setup || !setup->atlas()) return EngineLog::Warning("Trying to unregister an invalid flare.");
    const Ptr<Atlas>* atlas = atlases_.TryGetValue(setup->atlas().get());
    if (!atlas || !(*atlas)->flares->RemoveKey(setup)) {
        return EngineLog::Warning(
            "FlareSetup has tried to be unregistered in the renderer which knows nothing about it.");
    }
    --flareCount_;
    (*atlas)->isDirty = true;
    if ((*atlas)->flares->Count() == 0) DisposeAtlas(*atlas);
}

FlareRenderer::Atlas& FlareRenderer::CreateAtlas(const Ptr<FlareAtlasTexture>& texture) {
    const Ptr<Atlas> atlas = pools_.atlases.Get();
    *atlas = {texture, pools_.meshes.Get(), Make<Material>(shader_), pools_.flareLists.Get()};
    atlas->material->SetTexture("_FlareTex", texture->texture);
    atlases_.Add(texture.get(), atlas);
    return *atlas;
}

// Takes the pointer by value, so that the record outlives its removal from the list and can go
// back to the pool.
void FlareRenderer::DisposeAtlas(Ptr<Atlas> atlas) {
    atlases_.Remove(atlas);
    atlas->mesh->Clear();
    pools_.meshes.Put(atlas->mesh);
    pools_.flareLists.Put(atlas->flares);
    *atlas = {};
    pools_.atlases.Put(std::move(atlas));
}

void FlareRenderer::GrowCoordsTexture() {
    constexpr int kGrain = 32;
    // Rounds up to a multiple of 32 that exceeds the count: 31 flares give 32 columns, 32 give 64.
    const int width = (flareCount_ + kGrain) / kGrain * kGrain;
    if (coordsTexture_ && coordsTexture_->width() >= width) return;
    coordsTexture_ = Make<Texture2D>(width, 2, TextureFormat::RGBA32F);
    // Every mesh has the width of a column built into it.
    for (const Ptr<Atlas>& atlas : atlases_) atlas->isDirty = true;
}

void FlareRenderer::RebuildMesh(Atlas& atlas) {
    constexpr Vector2 kCorners[] = {{-1, -1}, {-1, 1}, {1, 1}, {1, -1}};
    atlas.material->SetTexture("_FlareCoordsTex", coordsTexture_);
    MeshData& mesh = atlas.mesh->Edit();
    mesh.Clear();
    for (int column = 0; column < atlas.flares->Count(); ++column) {
        // Aims at the centre of a texel: column 2 of 32 gives 2.5 / 32 = 0.078125. The heights
        // 0.25 and 0.75 below are likewise the centres of the two rows, position and tint.
        const float u = (0.5f + static_cast<float>(column)) * columnWidth();
        for (const FlareSetup::SingleFlareData& item : (*atlas.flares)[column].setup->items()) {
            const Quaternion turn = Quaternion::AngleAxis(item.rotation, Vector3::forward);
            std::array<Vector2, 4> uvs;
            atlas.texture->GetChunkUVs(item.chunkIndex, uvs);
            // Comes before the corners are added, while the vertex count is still the index of the
            // quad's first corner.
            mesh.AddQuadTriangles(static_cast<uint32_t>(mesh.vertices.size()));
            for (size_t corner = 0; corner < uvs.size(); ++corner) {
                mesh.vertices.push_back(
                    turn * Vector3(Vector2::Scale(kCorners[corner], {item.quadWidth, item.quadHeight})));
                mesh.uv[0].emplace_back(uvs[corner]);
                mesh.uv[1].emplace_back(u, 0.25f, 0, 0);
                mesh.uv[2].emplace_back(u, 0.75f, 0, 0);
            }
        }
    }
}

void FlareRenderer::Draw(const PostProcessManager& manager) {
    if (atlases_.Count() == 0) return;
    // Has to precede the rebuilding, which divides by the texture's width and binds the texture to
    // the material.
    GrowCoordsTexture();
    int column = 0;
    for (const Ptr<Atlas>& atlas : atlases_) {
        if (std::exchange(atlas->isDirty, false)) RebuildMesh(*atlas);
        // If the first atlas has 3 flares and the texture 32 columns, the second atlas is shifted
        // by 3 / 32, so its own column 0 lands on column 3.
        atlas->material->SetVector("_UVConstOffset", {columnWidth() * static_cast<float>(column), 0, 0, 0});
        for (const Flare& flare : *atlas->flares) {
            coordsTexture_->SetPixel(column, 0, Color(Vector4(flare.setup->transform().position(), 1)));
            coordsTexture_->SetPixel(column++, 1, flare.setup->dynamicData.tint);
        }
    }

    const Camera& camera = Require(Camera::current());
    for (const Ptr<Atlas>& atlas : atlases_) {
        Material& material = *atlas->material;
        material.SetTexture("_CameraDepthTexture", manager.TargetDepthTexture());
        material.SetMatrix("_ViewMatrix", camera.worldToCameraMatrix());
        material.SetMatrix("_ProjectionMatrix",
                           Graphics::GetGpuProjectionMatrix(camera.projectionMatrix(), true));
        // With a far plane at 1000 and a falloff of 10 the factor is 100, which takes a depth
        // difference of 10 units, or 0.01 of the far distance, to 1.
        material.SetFloat("_FalloffDistanceFactor", camera.farClipPlane / falloffDistance);
        material.SetPass(0);
        Graphics::DrawMeshNow(*atlas->mesh);
    }
}

void RegisterFlareRenderer(TypeRegistry& types) {
    types.Class<FlareRenderer, Component>("FlareRenderer")
        .Member<&FlareRenderer::flareShaderName>("_flareShaderName")
        .Member<&FlareRenderer::falloffDistance>("_FalloffDistance");
}

}  // namespace Tav
