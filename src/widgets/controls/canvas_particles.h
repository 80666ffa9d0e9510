// Draws the particle system beside it as a graphic, so that it sorts, masks and scales with the canvas. Each
// enabled generator on the node makes one quad of every particle, in a block of vertices of its own that is
// sized for the system's most particles. A dead system costs no rebuild, and a live one allocates nothing.
#pragma once

#include "binding/bindings/widget_contracts.h"
#include "engine/animation/particle_system.h"
#include "engine/canvas/graphic.h"

namespace Tav {

class IParticleGeometryGenerator {
public:
    virtual ~IParticleGeometryGenerator() = default;

    /// Writes the particle's quad at `vertexIndex` to `vertexIndex + 3` and adds its two triangles to
    /// `indices`. `pivot` shifts it, in multiples of the particle's size.
    virtual void ProcessParticle(const ParticleSystem& system, const Particle& particle, int vertexIndex,
                                 std::span<Vector3> vertices, Rect spriteUV, std::span<Vector2> uvs,
                                 std::span<Color32> colors, std::vector<int>& indices,
                                 Vector3 pivot) const = 0;
};

class ParticleGeometryGenerator : public UIBehaviour, public IParticleGeometryGenerator {
public:
    void ProcessParticle(const ParticleSystem& system, const Particle& particle, int vertexIndex,
                         std::span<Vector3> vertices, Rect spriteUV, std::span<Vector2> uvs,
                         std::span<Color32> colors, std::vector<int>& indices, Vector3 pivot) const override;

    /// From the system's simulation space to the node's.
    Matrix4x4 GetTransformationMatrix(const ParticleSystem& system) const;
    virtual Vector2 GetParticlePosition(const ParticleSystem& system, const Particle& particle) const;
    virtual Vector2 GetParticleSize(const ParticleSystem& system, const Particle& particle) const;
    virtual Color32 GetParticleColor(const ParticleSystem& system, const Particle& particle) const;

protected:
    /// From the centre of a quad to the middles of its right and upper sides.
    struct HalfAxes {
        Vector3 right;
        Vector3 up;
    };

    virtual HalfAxes GetHalfAxes(const Particle& particle, Vector2 size) const = 0;

    void OnEnable() override;
    void OnDisable() override;
};

/// Quads that turn with their particles.
class SimpleParticleGeometryGenerator : public ParticleGeometryGenerator {
protected:
    HalfAxes GetHalfAxes(const Particle& particle, Vector2 size) const override;
};

/// Quads that lie along their particles' velocity. One at rest is not seen.
class StretchedParticleGeometryGenerator : public ParticleGeometryGenerator {
public:
    float lengthToWidthRatio = 1;
    float velocityScale = 0;  ///< Seconds of travel added to the length.

protected:
    HalfAxes GetHalfAxes(const Particle& particle, Vector2 size) const override;
};

/// A `ParticleSystemRenderer` on the node is needed only for its pivot, and should be disabled.
class ParticleSystemToCanvas : public Graphic, public ICanvasParticles {
public:
    void SetSprite(Ptr<Sprite> sprite) override { texture_ = std::move(sprite); }
    Ptr<Texture> mainTexture() const override;

    void AddParticleGenerator(const IParticleGeometryGenerator* generator);
    void RemoveParticleGenerator(const IParticleGeometryGenerator* generator);

    /// The graphic's rectangle, as a shape to emit from.
    const Ptr<Mesh>& emitterMesh();
    /// What was drawn last: every generator's block, of which only the live particles' quads have triangles.
    const Ptr<Mesh>& mesh() const { return mesh_; }
    void PopulateEmitterMesh(VertexBuilder& builder) const;

protected:
    void UpdateGeometry() override;

private:
    friend void RegisterCanvasParticles(TypeRegistry& types);

    void OnUpdate() override;
    void PopulateGeometryInMesh();
    ParticleSystem& particleSystem() const;

    // Shared by every instance: rebuilds never overlap. The generators fill `Indices`, emptied after each.
    static inline std::vector<int> Indices;
    static inline VertexBuilder EmitterVertexHelper;

    Ptr<Sprite> texture_;
    Ptr<Sprite> currentTexture_;
    bool generateMesh_ = false;  ///< Hands `emitterMesh` to a system whose shape is a mesh.
    bool wasAliveOnPreviousFrame_ = false;
    Ptr<Mesh> mesh_;
    Ptr<Mesh> emitterMesh_;
    // Only grow: a particle for each of the most particles times the generators, and four vertices for each.
    std::vector<Particle> particles_;
    std::vector<Vector3> vertices_;
    std::vector<Vector2> uvs_;
    std::vector<Color32> colors_;
    std::vector<const IParticleGeometryGenerator*> generators_;
};

void RegisterCanvasParticles(TypeRegistry& types);

}  // namespace Tav
