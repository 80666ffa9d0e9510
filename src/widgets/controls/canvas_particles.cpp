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
                                                Rect spriteUV, Vector3 pivot, VertexBuilder& builder) const {
    const Vector2 position = GetParticlePosition(system, particle);
    const HalfAxes axes = GetHalfAxes(particle, GetParticleSize(system, particle));
    const Color32 color = GetParticleColor(system, particle);

    const int first = builder.vertexCount();
    for (const Vector2 corner : Corners) {
        const Vector2 reach = (corner + pivot.xy()) * 2 - Vector2(1, 1);
        builder.AddVertex(
            {.position = Vector3(position.x, position.y, 0) + axes.right * reach.x + axes.up * reach.y,
             .color = color,
             .uv = PointOf(spriteUV, corner)});
    }
    builder.AddTriangle(first, first + 1, first + 2);
    builder.AddTriangle(first, first + 2, first + 3);
}

Matrix4x4 ParticleGeometryGenerator::GetTransformationMatrix(const ParticleSystem& system) const {
    switch (system.simulationSpace) {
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
    const Vector2 scale(matrix.GetColumn(0).xyz().magnitude(), matrix.GetColumn(1).xyz().magnitude());
    return scale * system.CurrentSize(particle);
}

Color32 ParticleGeometryGenerator::GetParticleColor(const ParticleSystem& system,
                                                    const Particle& particle) const {
    return Color32(system.CurrentColor(particle));
}

void ParticleGeometryGenerator::OnEnable() {
    Require(GetComponent<ParticleSystemToCanvas>()).AddParticleGenerator(this);
}

void ParticleGeometryGenerator::OnDisable() {
    if (auto* graphic = GetComponent<ParticleSystemToCanvas>()) graphic->RemoveParticleGenerator(this);
}

ParticleGeometryGenerator::HalfAxes SimpleParticleGeometryGenerator::GetHalfAxes(const Particle& particle,
                                                                                 Vector2 size) const {
    const float angle = -particle.rotation * Mathf::Deg2Rad;
    return {Vector3(std::cos(angle), std::sin(angle), 0) * (size.x / 2),
            Vector3(-std::sin(angle), std::cos(angle), 0) * (size.y / 2)};
}

ParticleGeometryGenerator::HalfAxes StretchedParticleGeometryGenerator::GetHalfAxes(const Particle& particle,
                                                                                    Vector2 size) const {
    const Vector3 heading = particle.velocity.normalized();
    const float length = size.x * lengthToWidthRatio + particle.velocity.magnitude() * velocityScale;
    return {heading * (length / 2), Vector3(-heading.y, heading.x, 0) * (size.y / 2)};
}

Ptr<Texture> ParticleSystemToCanvas::mainTexture() const {
    return texture_ ? texture_->texture : Graphic::mainTexture();
}

void ParticleSystemToCanvas::AddParticleGenerator(const IParticleGeometryGenerator* generator) {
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
    if (!std::exchange(wasAliveOnPreviousFrame_, isAlive) && !isAlive) return;
    if (Change(currentTexture_, texture_)) SetMaterialDirty();
    SetVerticesDirty();
}

void ParticleSystemToCanvas::UpdateGeometry() {
    PopulateGeometryInMesh();
    ParticleSystem& system = particleSystem();
    if (generateMesh_ && system.isPlaying() && system.shape == ParticleShape::Mesh) {
        PopulateEmitterMesh(emitterVertices_);
        emitterVertices_.FillMesh(*emitterMesh());
        system.shapeMesh = emitterMesh();
    }
}

void ParticleSystemToCanvas::PopulateGeometryInMesh() {
    const ParticleSystem& system = particleSystem();
    const auto* renderer = GetComponent<ParticleSystemRenderer>();
    const Vector3 pivot = renderer ? renderer->pivot : Vector3();
    const Rect spriteUV = texture_ ? texture_->outerUv() : Rect();

    VertexBuilder& builder = EditGeometry();
    builder.Clear();
    for (const IParticleGeometryGenerator* generator : generators_) {
        for (const Particle& particle : system.particles()) {
            generator->ProcessParticle(system, particle, spriteUV, pivot, builder);
        }
    }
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
    for (const Vector2 corner : Corners) {
        const Vector2 point = PointOf(rectTransform().rect(), corner);
        const Vector2 outward = (corner - Vector2(0.5f, 0.5f)) * std::numbers::sqrt2_v<float>;
        builder.AddVertex({{point.x, point.y, 0}, Color32(color()), corner, {outward.x, outward.y, 0}});
    }
    builder.AddTriangle(2, 0, 1);
    builder.AddTriangle(0, 2, 3);
}

ParticleSystem& ParticleSystemToCanvas::particleSystem() const {
    return Require(GetComponent<ParticleSystem>());
}

void RegisterCanvasParticles(TypeRegistry& types) {
    types.Class<ParticleSystemToCanvas, Graphic>("ParticleSystemToCanvas")
        .Member<&ParticleSystemToCanvas::texture_>("texture")
        .Member<&ParticleSystemToCanvas::generateMesh_>("generateMesh");
    types.Class<SimpleParticleGeometryGenerator, UIBehaviour>("SimpleParticleGeometryGenerator");
    types.Class<StretchedParticleGeometryGenerator, UIBehaviour>("StretchedParticleGeometryGenerator")
        .Member<&StretchedParticleGeometryGenerator::lengthToWidthRatio>("lengthToWidthRatio")
        .Member<&StretchedParticleGeometryGenerator::velocityScale>("velocityScale");
}

}  // namespace Tav
