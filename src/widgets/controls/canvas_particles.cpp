/*
 * Turns live particles into a canvas mesh. A generator registers with the graphic beside it when
 * enabled and leaves when disabled. While the system lives, each frame marks the vertices dirty;
 * the rebuild then lets every registered generator write its quads into common buffers, which are
 * copied to the mesh. The base generator derives position, size and colour, and its subclasses
 * supply the two half axes. The same rebuild can refresh a rectangular mesh for the system to emit
 * from.
 */
#include "widgets/controls/canvas_particles.h"

#include <numbers>

#include "engine/graphics/mesh.h"
#include "runtime/math/mathf.h"
#include "runtime/reflection/type_registry.h"

namespace Tav {
namespace {

/// Lower left, upper left, upper right, lower right.
constexpr Vector2 Corners[] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};

Vector2 PointOf(Rect rect, Vector2 corner) {
    return rect.min() + Vector2::Scale(rect.size(), corner);
}

}  // namespace

void ParticleGeometryGenerator::ProcessParticle(const ParticleSystem& system, const Particle& particle,
                                                int vertexIndex, std::span<Vector3> vertices, Rect spriteUV,
                                                std::span<Vector2> uvs, std::span<Color32> colors,
                                                std::vector<int>& indices, Vector3 pivot) const {
    const Vector2 position = GetParticlePosition(system, particle);
    const HalfAxes axes = GetHalfAxes(particle, GetParticleSize(system, particle));
    const Color32 color = GetParticleColor(system, particle);

    for (int i = 0; i < 4; ++i) {
        const Vector2 corner = Corners[i];
        // Counts in half axes: with a pivot of 0, corners 0 and 1 become -1 and +1. A pivot of 0.5
        // gives 0 and 2, which moves the quad by half its size.
        const Vector2 reach = (corner + pivot.xy()) * 2 - Vector2(1, 1);
        const auto k = static_cast<std::size_t>(vertexIndex + i);
        At(vertices, k) = Vector3(position.x, position.y, 0) + axes.right * reach.x + axes.up * reach.y;
        At(uvs, k) = PointOf(spriteUV, corner);
        At(colors, k) = color;
    }
    const int k = vertexIndex;
    // Both triangles share the diagonal from lower left to upper right. A quad at 4 adds 4, 5, 6
    // and 4, 6, 7.
    indices.insert(indices.end(), {k, k + 1, k + 2, k, k + 2, k + 3});
}

Matrix4x4 ParticleGeometryGenerator::GetTransformationMatrix(const ParticleSystem& system) const {
    switch (system.simulationSpace) {
        // A local position is taken as an offset from the node along the world's axes, so the
        // node's rotation and scale are undone: on an unrotated node of scale 2, an offset of 4
        // becomes 2.
        case ParticleSimulationSpace::Local:
            return transform().worldToLocalMatrix() * Matrix4x4::Translate(transform().position());
        case ParticleSimulationSpace::World: return transform().worldToLocalMatrix();
        case ParticleSimulationSpace::Custom: return Matrix4x4::identity;
    }
    throw NotSupportedException("simulation space not supported");
}

Vector2 ParticleGeometryGenerator::GetParticlePosition(const ParticleSystem& system,
                                                       const Particle& particle) const {
    return GetTransformationMatrix(system)
        .MultiplyPoint3x4({particle.position.x, particle.position.y, 0})
        .xy();
}

Vector2 ParticleGeometryGenerator::GetParticleSize(const ParticleSystem& system,
                                                   const Particle& particle) const {
    const Matrix4x4 matrix = GetTransformationMatrix(system);
    // The lengths of the first two columns are the scales of the x and y axes, whatever the
    // rotation.
    const Vector2 scale(matrix.GetColumn(0).xyz().magnitude(), matrix.GetColumn(1).xyz().magnitude());
    return scale * system.CurrentSize(particle);
}

Color32 ParticleGeometryGenerator::GetParticleColor(const ParticleSystem& system,
                                                    const Particle& particle) const {
    return Color32(system.CurrentColor(particle));
}

void ParticleGeometryGenerator::OnEnable() {
    // The graphic keeps a bare pointer, so `OnDisable` has to withdraw it before the generator is
    // destroyed.
    Require(GetComponent<ParticleSystemToCanvas>()).AddParticleGenerator(this);
}

void ParticleGeometryGenerator::OnDisable() {
    if (auto* graphic = GetComponent<ParticleSystemToCanvas>()) graphic->RemoveParticleGenerator(this);
}

ParticleGeometryGenerator::HalfAxes SimpleParticleGeometryGenerator::GetHalfAxes(const Particle& particle,
                                                                                 Vector2 size) const {
    // Negated because sine and cosine turn counter-clockwise for growing angles. A rotation of 90
    // makes the right axis point down and the up axis point right.
    const float angle = -particle.rotation * Mathf::Deg2Rad;
    return {Vector3(std::cos(angle), std::sin(angle), 0) * (size.x / 2),
            Vector3(-std::sin(angle), std::cos(angle), 0) * (size.y / 2)};
}

ParticleGeometryGenerator::HalfAxes StretchedParticleGeometryGenerator::GetHalfAxes(const Particle& particle,
                                                                                    Vector2 size) const {
    const Vector3 heading = particle.velocity.normalized();
    // With a size of 10, a ratio of 2, a speed of 100 and a velocity scale of 0.1, the length is
    // 20 + 10 = 30.
    const float length = size.x * lengthToWidthRatio + particle.velocity.magnitude() * velocityScale;
    return {heading * (length / 2), Vector3(-heading.y, heading.x, 0) * (size.y / 2)};
}

Ptr<Texture> ParticleSystemToCanvas::mainTexture() const {
    return texture_ ? texture_->texture : Graphic::mainTexture();
}

void ParticleSystemToCanvas::AddParticleGenerator(const IParticleGeometryGenerator* generator) {
    // A second entry would draw every particle twice and claim another block of vertices.
    if (std::ranges::count(generators_, generator) > 0) return;
    generators_.push_back(generator);
    SetVerticesDirty();
}

void ParticleSystemToCanvas::RemoveParticleGenerator(const IParticleGeometryGenerator* generator) {
    if (std::erase(generators_, generator) > 0) SetVerticesDirty();
}

// A system that has just died gets one more rebuild, which empties the geometry.
void ParticleSystemToCanvas::OnUpdate() {
    ParticleSystem& system = particleSystem();
    const bool isAlive = system.IsAlive() && system.particleCount() > 0 && !culled();
    // The exchange comes first in the test so that the flag is stored on every frame, even one
    // that returns here. A culled graphic counts as dead.
    if (!std::exchange(wasAliveOnPreviousFrame_, isAlive) && !isAlive) return;
    // `SetSprite` only stores the sprite; the material learns of the change here.
    if (Change(currentTexture_, texture_)) SetMaterialDirty();
    SetVerticesDirty();
}

void ParticleSystemToCanvas::UpdateGeometry() {
    PopulateGeometryInMesh();
    ParticleSystem& system = particleSystem();
    if (generateMesh_ && system.isPlaying() && system.shape == ParticleShape::Mesh) {
        PopulateEmitterMesh(EmitterVertexHelper);
        EmitterVertexHelper.FillMesh(*emitterMesh());
        system.shapeMesh = emitterMesh();
    }
}

void ParticleSystemToCanvas::PopulateGeometryInMesh() {
    const ParticleSystem& system = particleSystem();
    // A negative maximum counts as 0, since the cast would turn it into a huge unsigned number.
    const std::size_t most = static_cast<std::size_t>(std::max(system.maxParticles, 0));
    const std::size_t room = most * generators_.size();
    if (particles_.size() < room) {
        particles_.resize(room);
        vertices_.resize(4 * room);
        uvs_.resize(4 * room);
        colors_.resize(4 * room);
    }
    Indices.clear();  // Of a rebuild that failed.
    const Rect spriteUV = texture_ ? texture_->outerUv() : Rect();
    // Capped at the block size, as a particle beyond it would be written into the next generator's
    // block.
    const std::span<const Particle> live =
        system.particles().first(std::min(system.particles().size(), most));
    std::ranges::copy(live, particles_.begin());
    const auto* renderer = GetComponent<ParticleSystemRenderer>();
    const Vector3 pivot = renderer ? renderer->pivot : Vector3();

    for (std::size_t i = 0; i < generators_.size(); ++i) {
        for (std::size_t j = 0; j < live.size(); ++j) {
            // With a maximum of 100, the second generator's block starts at vertex 400, and its
            // fourth particle at 412.
            generators_[i]->ProcessParticle(system, particles_[j], static_cast<int>(4 * (i * most + j)),
                                            vertices_, spriteUV, uvs_, colors_, Indices, pivot);
        }
    }

    if (!mesh_) {
        mesh_ = Make<Mesh>();
        mesh_->name = "UI Particles Mesh (" + name() + ")";
    }
    MeshData& data = mesh_->Edit();
    data.vertices.assign(vertices_.begin(), vertices_.end());
    data.uv[0].resize(uvs_.size());
    std::ranges::transform(uvs_, data.uv[0].begin(), [](Vector2 uv) { return Vector4(uv.x, uv.y, 0, 0); });
    data.colors.assign(colors_.begin(), colors_.end());
    data.triangles.assign(Indices.begin(), Indices.end());
    const Rect area = rectTransform().rect();
    // The bounds are the graphic's rectangle, so quads that reach outside it do not enlarge them.
    mesh_->SetBounds(
        Bounds(Vector3(area.center().x, area.center().y, 0), Vector3(area.width, area.height, 0)));
    SetMesh(*mesh_);
    Indices.clear();
}

const Ptr<Mesh>& ParticleSystemToCanvas::emitterMesh() {
    if (!emitterMesh_) {
        emitterMesh_ = Make<Mesh>();
        emitterMesh_->name = "UI Emitter Mesh (" + name() + ")";
    }
    return emitterMesh_;
}

void ParticleSystemToCanvas::PopulateEmitterMesh(VertexBuilder& builder) const {
    builder.Clear();
    const Rect area = GetPixelAdjustedRect();
    for (const Vector2 corner : Corners) {
        const Vector2 point = PointOf(area, corner);
        // Half a unit along each axis times the root of 2 gives about 0.707, so each diagonal has
        // length 1.
        const Vector2 outward = (corner - Vector2(0.5f, 0.5f)) * std::numbers::sqrt2_v<float>;
        builder.AddVertex({{point.x, point.y, 0}, Color32(color()), corner, {outward.x, outward.y, 0}});
    }
    // Both triangles run clockwise, like `Corners`, and so face the same way.
    builder.AddTriangle(2, 0, 1);
    builder.AddTriangle(0, 2, 3);
}

ParticleSystem& ParticleSystemToCanvas::particleSystem() const {
    return Require(GetComponent<ParticleSystem>());
}

void RegisterCanvasParticles(TypeRegistry& types) {
    // The private fields can be named here because the class declares this function a friend.
    types.Class<ParticleSystemToCanvas, Graphic>("ParticleSystemToCanvas")
        .Member<&ParticleSystemToCanvas::texture_>("texture")
        .Member<&ParticleSystemToCanvas::generateMesh_>("generateMesh");
    types.Class<SimpleParticleGeometryGenerator, UIBehaviour>("SimpleParticleGeometryGenerator");
    types.Class<StretchedParticleGeometryGenerator, UIBehaviour>("StretchedParticleGeometryGenerator")
        .Member<&StretchedParticleGeometryGenerator::lengthToWidthRatio>("lengthToWidthRatio")
        .Member<&StretchedParticleGeometryGenerator::velocityScale>("velocityScale");
}

}  // namespace Tav
