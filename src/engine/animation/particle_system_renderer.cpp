/*
 * Rebuilds one mesh from a particle system's live particles each time a camera asks for geometry.
 * Positions go through SimulationToWorld, so the vertices are already in world space and the
 * geometry is returned with the identity matrix. Depending on renderMode, a particle becomes a
 * textured quad or a turned and tinted copy of a mesh. OnEnable finds the system, and bounds and
 * PrepareGeometry both check it, and that it has particles, before SimulationToWorld may
 * dereference it.
 */
#include "engine/animation/particle_system.h"
#include "engine/graphics/camera.h"
#include "engine/scene/transform.h"

namespace Tav {
namespace {

/// A particle as it is seen now, in world space.
struct Shown {
    Vector3 position;
    // World units, with the transform's scale already applied: the side of a quad, or the factor
    // on a mesh's vertices.
    float size;
    Color color;
};

// Both half vectors reach from the centre to an edge, so the corner values 0 and 1 become -1 and 1
// along them. Corner (0, 1) lies at centre - halfRight + halfUp.
void AddQuad(MeshData& data, Vector3 centre, Vector3 halfRight, Vector3 halfUp, Color32 color,
             const Rect& uv) {
    // Must come before the vertices are added: the current count is the index that the quad's
    // first corner is about to get.
    data.AddQuadTriangles(static_cast<uint32_t>(data.vertices.size()));
    for (const Vector2 corner : {Vector2(0, 0), Vector2(0, 1), Vector2(1, 1), Vector2(1, 0)}) {
        data.vertices.push_back(centre + halfRight * (2 * corner.x - 1) + halfUp * (2 * corner.y - 1));
        data.uv[0].emplace_back(uv.x + uv.width * corner.x, uv.y + uv.height * corner.y, 0, 0);
        data.colors.push_back(color);
    }
}

void AddCopy(MeshData& data, const MeshData& shape, const Particle& particle, const Shown& shown) {
    // Takes one byte of the seed as a number from -127.5 to 127.5. The half keeps it from ever
    // being 0 (byte 127 gives -0.5, byte 128 gives 0.5), so the axis built from three of them
    // always has a direction. A particle keeps its axis for as long as its seed stays the same.
    const auto component = [&](int shift) {
        return static_cast<float>(particle.randomSeed >> shift & 255) - 127.5f;
    };
    const Quaternion turn =
        Quaternion::AngleAxis(particle.rotation, {component(0), component(8), component(16)});
    // The shape's indices count from 0, so they are shifted by the vertices that earlier copies
    // have put in the mesh.
    const auto first = static_cast<uint32_t>(data.vertices.size());
    for (size_t i = 0; i < shape.vertices.size(); ++i) {
        data.vertices.push_back(shown.position + turn * shape.vertices[i] * shown.size);
        // A shape may have fewer normals or colours than vertices. The gaps are filled, so that
        // both arrays grow in step with the vertices.
        data.normals.push_back(i < shape.normals.size() ? turn * shape.normals[i] : Vector3::up);
        data.colors.emplace_back(i < shape.colors.size() ? shown.color * shape.colors[i] : shown.color);
    }
    for (const uint32_t index : shape.triangles) data.triangles.push_back(first + index);
}

}  // namespace

std::string_view ParticleSystemRenderer::defaultShaderName() const {
    return renderMode == ParticleRenderMode::Mesh ? Renderer::defaultShaderName() : "Kel/Particle";
}

void ParticleSystemRenderer::OnLoaded() {
    Renderer::OnLoaded();
    if (!sprite) return;
    // Done on the template, so that all its copies share the one material.
    const Ptr<Material> given = sharedMaterial() ? sharedMaterial() : defaultMaterial();
    // Without a material there is nothing to clone, and one that already shows the sprite's
    // texture can stay shared as it is.
    if (!given || given->mainTexture() == sprite->texture) return;
    // The texture is set on a clone because other renderers may use the given material too.
    const Ptr<Material> textured = given->Clone();
    textured->SetMainTexture(sprite->texture);
    SetSharedMaterial(textured);
}

void ParticleSystemRenderer::OnEnable() {
    Renderer::OnEnable();
    system_ = GetComponent<ParticleSystem>();
}

Matrix4x4 ParticleSystemRenderer::SimulationToWorld() const {
    return system_->simulationSpace == ParticleSimulationSpace::World ? Matrix4x4::identity
                                                                      : transform().localToWorldMatrix();
}

// The box starts as a point at the transform, so it contains that point even when all particles
// have moved away from it.
Bounds ParticleSystemRenderer::bounds() const {
    Bounds box(transform().position(), Vector3::zero);
    if (!system_ || system_->particleCount() == 0) return box;
    const Matrix4x4 toWorld = SimulationToWorld();
    float largest = 0;
    for (const Particle& particle : system_->particles()) {
        box.Encapsulate(toWorld.MultiplyPoint3x4(particle.position));
        largest = std::max(largest, system_->CurrentSize(particle));
    }
    // The loop took in only the particles' centres, so the box grows to make room for their size.
    // A largest size of 0.5 under a scale of -2 expands it by 2 * 0.5 * 2 = 2; the absolute value
    // keeps a mirrored transform from shrinking it.
    box.Expand(2 * largest * std::abs(transform().worldScale().x));
    return box;
}

RenderGeometry ParticleSystemRenderer::PrepareGeometry(const Camera& camera) {
    if (!system_ || system_->particleCount() == 0) return {};
    // The mesh is made once and refilled from then on, so what an earlier call returned changes
    // with the next call.
    if (!geometry_) geometry_ = Make<Mesh>();
    MeshData& data = geometry_->Edit();
    data.Clear();

    // A flat quad lies in the world's right and forward plane whichever way the camera looks. The
    // other quads are spanned by the camera's own axes and so face it.
    const bool isFlat = renderMode == ParticleRenderMode::Flat;
    const Vector3 right = isFlat ? Vector3::right : camera.transform().right();
    const Vector3 up = isFlat ? Vector3::forward : camera.transform().up();
    const Rect uv = sprite ? sprite->outerUv() : Rect(0, 0, 1, 1);
    const Matrix4x4 toWorld = SimulationToWorld();
    const float scale = std::abs(transform().worldScale().x);

    for (const Particle& particle : system_->particles()) {
        const Shown shown{toWorld.MultiplyPoint3x4(particle.position), system_->CurrentSize(particle) * scale,
                          system_->CurrentColor(particle)};
        if (renderMode == ParticleRenderMode::Mesh) {
            AddCopy(data, (mesh ? mesh : Mesh::cube())->data(), particle, shown);
            continue;
        }
        // The direction of the quad's width within the plane it is drawn in, and how wide it is.
        Vector2 along(std::cos(particle.rotation * Mathf::Deg2Rad),
                      -std::sin(particle.rotation * Mathf::Deg2Rad));
        // A rotation of 90 degrees makes the direction (0, -1), so the width points down: positive
        // angles turn the quad clockwise as seen along the view.
        float width = shown.size;
        if (renderMode == ParticleRenderMode::Stretch) {
            const Vector3 velocity = toWorld.MultiplyVector(particle.velocity);
            // Only the part of the velocity that lies in the quad's plane counts. A particle
            // flying straight at the camera is not stretched.
            const Vector2 seen(Vector3::Dot(velocity, right), Vector3::Dot(velocity, up));
            // A particle that hardly moves in the plane has no usable direction, and keeps the one
            // from its rotation.
            if (seen.magnitude() > kVectorEpsilon) along = seen.normalized();
            // With a size of 1, a seen speed of 4 and a velocityScale of 0.5, the width is 1 + 4 *
            // 0.5 = 3. The height stays 1.
            width += seen.magnitude() * velocityScale;
        }
        const Vector3 halfRight = (right * along.x + up * along.y) * (width / 2);
        // This is the width's direction turned by a quarter, so the quad stays a rectangle at any
        // angle.
        const Vector3 halfUp = (up * along.x - right * along.y) * (shown.size / 2);
        // The pivot counts in whole widths and heights, hence the doubled halves, and follows the
        // quad's rotation. A pivot of (0.5, 0) moves the centre by half a width, which puts the
        // particle on the quad's edge.
        AddQuad(data, shown.position + (halfRight * pivot.x + halfUp * pivot.y) * 2, halfRight, halfUp,
                shown.color, uv);
    }
    return {geometry_.get(), Matrix4x4::identity};
}

}  // namespace Tav
