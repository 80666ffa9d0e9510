/*
 * Keeps one helper camera and one square texture for each master camera that views the plane.
 * `UpdateCameraModes` is the way in: it fetches or creates the slave, then copies the master's
 * settings and overrides those that must differ. `ObliqueNearClip` comes after the slave has its
 * final pose, because it reads the slave's view matrix. Textures come from a pool shared through
 * the engine and go back there when a slave is discarded or its size changes.
 */
#include "rendering/water/slaved_offscreen_camera.h"

#include <fmt/format.h>

#include "engine/engine.h"
#include "engine/graphics/graphics.h"
#include "engine/scene/transform.h"
#include "rendering/helper_nodes.h"

namespace Tav::Water {
namespace {

// Holds only textures that are not in use: creating takes one out, destroying puts it back.
struct TexturePool : EngineModule {
    std::vector<Ptr<RenderTexture>> textures;
};

}  // namespace

Ptr<RenderTexture> SlavedOffscreenCamera::CreateRenderTexture(std::string name,
                                                              const RenderTextureDescriptor& descriptor,
                                                              FilterMode filterMode, WrapMode wrapMode) {
    std::vector<Ptr<RenderTexture>>& pool = GetModule<TexturePool>().textures;
    const auto found = std::ranges::find_if(pool, [&](const Ptr<RenderTexture>& pooled) {
        return pooled->descriptor() == descriptor && pooled->filterMode == filterMode &&
               pooled->wrapMode == wrapMode;
    });
    // Copied before the erase, which invalidates `found`. For a new texture the erase finds
    // nothing.
    const Ptr<RenderTexture> texture = found == pool.end() ? Make<RenderTexture>(descriptor) : *found;
    std::erase(pool, texture);
    texture->name = std::move(name);
    texture->filterMode = filterMode;
    texture->wrapMode = wrapMode;
    texture->Create();
    return texture;
}

void SlavedOffscreenCamera::DestroyRenderTexture(Ptr<RenderTexture>& texture) {
    if (!texture) return;
    // The next owner may get this texture at once, so it must not stay bound as the target.
    if (Graphics::activeTarget().color == texture) Graphics::SetRenderTarget(nullptr);
    GetModule<TexturePool>().textures.push_back(std::exchange(texture, nullptr));
}

SlavedOffscreenCamera::SlaveCamera& SlavedOffscreenCamera::GetSlaveCamera(Camera& master) {
    const auto nameWith = [&](std::string_view role) {
        return fmt::format("{}[{}] for {}[{}] __SlavedOffscreenCamera{}__", plane_->name(),
                           plane_.instanceId(), master.name(), master.instanceId(), role);
    };
    if (!slaves_.contains(master.instanceId())) {
        // Slaves of vanished masters are dropped only when a new master turns up, so the map does
        // not grow with each replaced camera.
        CleanupGCed();
        Camera& camera = CreateHelperCamera(nameWith(""), *plane_);
        slaves_[master.instanceId()] = {&camera, &master, &camera.sceneNode().AddComponent<Skybox>(),
                                        nullptr};
        if (master.GetComponent<FlareLayer>()) camera.sceneNode().AddComponent<FlareLayer>();
    }

    SlaveCamera& slave = slaves_.at(master.instanceId());
    const int size = static_cast<int>(textureSize);
    // Covers both a new slave, whose texture is null, and a changed `textureSize`. The camera lets
    // go of the old texture before the pool gets it.
    if (!slave.texture || slave.texture->width() != size) {
        slave.camera->target = nullptr;
        DestroyRenderTexture(slave.texture);
        slave.texture = CreateRenderTexture(nameWith(" Target"), {size, size, TextureFormat::RGBA8, 24});
        // The pool may supply a texture with old contents, so no frame counts as drawn yet.
        slave.textureContentsValidFrame = -1;
    }
    return slave;
}

SlavedOffscreenCamera::SlaveCamera& SlavedOffscreenCamera::UpdateCameraModes(Camera& master) {
    SlaveCamera& slave = GetSlaveCamera(master);
    Camera& camera = *slave.camera;
    // Comes first, as it would overwrite the layers, target and rectangle set below.
    camera.CopyFrom(master);
    if (master.clearFlags == CameraClearFlags::Skybox) {
        const Skybox* sky = master.GetComponent<Skybox>();
        slave.skybox->material = sky ? sky->material : nullptr;
        slave.skybox->SetEnabled(slave.skybox->material != nullptr);
    } else {
        // A master that clears only depth, or nothing, would leave the texture's old contents
        // visible in the slave.
        camera.clearFlags = CameraClearFlags::SolidColor;
    }
    camera.cullingMask = cullingMask;
    camera.target = slave.texture;
    // The master may cover just part of the screen, but the slave fills its whole texture.
    camera.rect = {0, 0, 1, 1};
    return slave;
}

void SlavedOffscreenCamera::ObliqueNearClip(const Camera& master, Camera& slave, float bias) const {
    const Matrix4x4 view = slave.worldToCameraMatrix();
    const Vector3 point = view.MultiplyPoint3x4(plane_->position() + plane_->up() * bias);
    const Vector3 normal = view.MultiplyVector(plane_->up());
    // In the slave's camera space. The plane's value is positive on the side that its up vector
    // points to.
    const Vector4 plane(normal, -Vector3::Dot(point, normal));

    // Scales the plane so that the far plane, which tilts with it, still passes through the opposite corner.
    Matrix4x4 m = master.projectionMatrix();
    // The far corner on the plane's side, in camera space, scaled to z = -1. With near 1 and far
    // 3, m[2][2] is -2 and m[2][3] is -3, so w = (1 - 2) / -3 = 1/3, which is a depth of 3.
    const Vector4 corner((Mathf::Sign(plane.x) + m[0][2]) / m[0][0],
                         (Mathf::Sign(plane.y) + m[1][2]) / m[1][1], -1, (1 + m[2][2]) / m[2][3]);
    // The last row of a perspective matrix is (0, 0, -1, 0). Adding (0, 0, 1, 0) cancels it in the
    // near test z + w = 0, which leaves just the scaled plane.
    m.SetRow(2, plane * (2 / Vector4::Dot(plane, corner)) + Vector4(0, 0, 1, 0));
    slave.customProjection = m;
}

// Leaves the map entry in place; the callers erase it. Erasing alone would not return the texture
// to the pool.
void SlavedOffscreenCamera::Discard(SlaveCamera& slave) {
    DestroyHelper(slave.camera);
    DestroyRenderTexture(slave.texture);
}

void SlavedOffscreenCamera::Cleanup() {
    for (auto& [id, slave] : slaves_) Discard(slave);
    slaves_.clear();
}

void SlavedOffscreenCamera::CleanupGCed() {
    for (auto& [id, slave] : slaves_) {
        if (!slave.master) Discard(slave);
    }
    // A separate pass, because erasing inside the loop above would invalidate its iterator.
    std::erase_if(slaves_, [](const auto& entry) { return !entry.second.master; });
}

}  // namespace Tav::Water
