// Particles simulated on the CPU, and the renderer that shows them in the world. Scaling the node scales the
// whole effect. Deactivating the node removes its particles.
#pragma once

#include <span>

#include "engine/animation/animated_component.h"
#include "engine/animation/curve.h"
#include "engine/graphics/renderer.h"
#include "engine/graphics/sprite.h"
#include "runtime/base/random.h"

namespace Tav {

/// Each particle draws its own value. In XML one number, or two.
struct FloatRange {
    float min = 0;
    float max = min;

    static FloatRange Parse(std::string_view text);
    std::string ToString() const;
};

struct Particle {
    Vector3 position;  ///< In the system's simulation space, like the velocity.
    Vector3 velocity;
    float rotation = 0;         ///< Degrees, clockwise.
    float angularVelocity = 0;  ///< Degrees a second.
    float startSize = 1;
    Color startColor = Color::white;
    float startLifetime = 1;
    float remainingLifetime = 1;  ///< At 0 or below, the particle is removed.
    uint32_t randomSeed = 0;      ///< Stays the same for all its life.

    /// 0 at birth, 1 at death.
    float lifeFraction() const { return 1 - remainingLifetime / startLifetime; }
};

enum class ParticleShape {
    Sphere,      ///< Outwards in all directions.
    Hemisphere,  ///< Outwards and up.
    Circle,      ///< From a level disc, outwards.
    Ring,        ///< From that disc's edge, outwards.
    Burst,       ///< From a disc in the xy plane, outwards: for the canvas.
    Cone,        ///< Forward, within `angle`.
    Fountain,    ///< Up, within `angle`.
    Box,         ///< From anywhere in `boxSize`, up.
    Mesh,        ///< From the triangles of `shapeMesh`, along their normals.
};

enum class ParticleSimulationSpace {
    Local,   ///< Particles move with the node.
    World,   ///< Particles stay behind.
    Custom,  ///< Like `Local`; the canvas takes the coordinates as its own.
};

class ParticleSystem : public AnimatedComponent {
public:
    ParticleSystem() : AnimatedComponent(FramePhase::Particles) {}

    bool playOnAwake = true;  ///< Plays whenever it is enabled.
    bool loop = false;
    float startDelay = 0;
    float duration = 1;  ///< Seconds of emission, or of one lap.
    int maxParticles = 100;
    int burst = 0;               ///< Particles at the start of each lap.
    float rate = 0;              ///< Particles a second.
    float rateOverDistance = 0;  ///< Particles for each world unit that the node moves.

    ParticleShape shape = ParticleShape::Sphere;
    float radius = 0;
    float angle = 25;  ///< Degrees off the axis.
    Vector3 boxSize{1, 1, 1};
    Ptr<Mesh> shapeMesh;
    ParticleSimulationSpace simulationSpace = ParticleSimulationSpace::Local;

    FloatRange lifetime{1};
    FloatRange speed{1};
    FloatRange startSize{1};
    FloatRange startRotation{0};
    FloatRange spin{0};                                      ///< Degrees a second.
    Gradient startColor = Gradient::Constant(Color::white);  ///< Each particle takes a random point of it.
    Vector3 velocity;                                        ///< Added to what the shape gives.
    float gravity = 0;                                       ///< Downwards, in units a second squared.
    float drag = 0;  ///< The speed falls by a factor of e in 1/drag s.
    AnimationCurve sizeOverLife = AnimationCurve::Constant(1);
    Gradient colorOverLife = Gradient::Constant(Color::white);

    /// Starts emitting from the beginning, unless it is emitting already. Live particles stay.
    void Play(bool withChildren = true);
    /// Stops emitting; live particles finish.
    void Stop(bool withChildren = true);
    void Clear(bool withChildren = true);
    bool isEmitting() const { return isEmitting_; }
    /// Emitting, or with live particles.
    bool isPlaying() const { return isEmitting_ || !particles_.empty(); }
    bool IsAlive(bool withChildren = true);

    int particleCount() const { return static_cast<int>(particles_.size()); }
    /// To read and change in place. Good until the system next advances.
    std::span<Particle> particles() { return particles_; }
    std::span<const Particle> particles() const { return particles_; }
    float CurrentSize(const Particle& particle) const;
    Color CurrentColor(const Particle& particle) const;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Advance(float seconds) override;

private:
    std::vector<ParticleSystem*> Systems(bool withChildren);
    void Move(float seconds);
    void EmitDue(float seconds);
    void Emit(int count, Vector3 pathBehind);
    float Draw(FloatRange range) { return random_.Range(range.min, range.max); }

    std::vector<Particle> particles_;
    RandomGenerator random_{0};
    bool isEmitting_ = false;
    float time_ = 0;  ///< Within the lap; negative during the delay.
    bool isBurstDue_ = false;
    float owed_ = 0;  ///< The fraction of a particle that the rates have earned.
    std::optional<Vector3> lastPosition_;
};

enum class ParticleRenderMode {
    Billboard,  ///< Faces the camera.
    Flat,       ///< Lies level.
    Stretch,    ///< Faces the camera, drawn out along its velocity.
    Mesh,       ///< A tumbling copy of `mesh`.
};

/// Draws the particle system beside it.
class ParticleSystemRenderer : public Renderer {
public:
    ParticleRenderMode renderMode = ParticleRenderMode::Billboard;
    Ptr<Sprite> sprite;  ///< Without one, the material's whole texture.
    Ptr<Mesh> mesh;
    Vector3 pivot;                ///< Shifts each particle, in multiples of its size.
    float velocityScale = 0.05f;  ///< For `Stretch`: seconds of travel added to the length.

    Bounds bounds() const override;
    RenderGeometry PrepareGeometry(const Camera& camera) override;

protected:
    std::string_view defaultShaderName() const override;
    void OnLoaded() override;
    void OnEnable() override;

private:
    /// The system's particles to world space.
    Matrix4x4 SimulationToWorld() const;

    Handle<ParticleSystem> system_;
    Ptr<Mesh> geometry_;
};

}  // namespace Tav
