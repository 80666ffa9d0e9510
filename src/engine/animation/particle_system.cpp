/*
 * Simulates particles step by step. Each advance first ages and moves the live ones, then works
 * out how many the elapsed time and the node's travel have earned and launches them from the
 * chosen shape. `Play` resets the clock, the burst, the fraction owed and the last position
 * together, and emission carries these from one step to the next. Positions are drawn in the
 * node's space and converted at birth only when simulating in the world.
 */
#include "engine/animation/particle_system.h"

#include <algorithm>

#include "engine/scene/transform.h"
#include "runtime/base/format.h"
#include "runtime/base/parse.h"
#include "runtime/base/text.h"

namespace Tav {
namespace {

/// A node that moves farther in one frame was put somewhere else, and leaves no trail.
constexpr float kJumpDistance = 5;

/// Where a particle starts and which way it goes, in the node's space.
struct Launch {
    Vector3 position;
    Vector3 direction;
};

/// A unit vector spread evenly over the directions within `degrees` of +y.
Vector3 AroundUp(float degrees, RandomGenerator& random) {
    // Equal bands of height on a sphere have equal areas, so an even height gives even directions.
    // 90 degrees gives heights from 0 to 1, 180 the whole sphere. The `max` below keeps a rounding
    // error from reaching the root.
    const float height = random.Range(std::cos(degrees * Mathf::Deg2Rad), 1);
    const float turn = random.Range(0, 2 * Mathf::PI);
    const float reach = std::sqrt(std::max(1 - height * height, 0.0f));
    return {reach * std::cos(turn), height, reach * std::sin(turn)};
}

Launch FromMesh(const Ptr<Mesh>& mesh, RandomGenerator& random) {
    if (!mesh || mesh->indexCount() < 3) return {{}, Vector3::up};
    const MeshData& data = mesh->data();
    // Triangles are picked by index, whatever their size, so finely divided parts of a mesh give
    // off more particles.
    const int first = 3 * random.Next(mesh->indexCount() / 3);
    // Goes from the first corner towards a point on the opposite edge. The root makes up for the
    // triangle widening on the way; without it particles would crowd at that corner.
    const float toEdge = std::sqrt(random.Range(0, 1));
    const float alongEdge = random.Range(0, 1);
    const auto blend = [&](const std::vector<Vector3>& values) {
        const auto corner = [&](int index) { return At(values, data.triangles[first + index]); };
        return Vector3::Lerp(corner(0), Vector3::Lerp(corner(1), corner(2), alongEdge), toEdge);
    };
    return {blend(data.vertices), data.normals.empty() ? Vector3::up : blend(data.normals).normalized()};
}

Launch DrawLaunch(const ParticleSystem& system, RandomGenerator& random) {
    const float turn = random.Range(0, 2 * Mathf::PI);
    const Vector3 level(std::cos(turn), 0, std::sin(turn));
    // The root spreads points evenly over a disc's area: a draw of 0.25 gives half the radius,
    // which encloses a quarter of the disc.
    const float reach = system.radius * std::sqrt(random.Range(0, 1));
    // The direction is kept apart from the position, so a radius of 0 still sends particles
    // outwards.
    const auto outwards = [reach](Vector3 direction) { return Launch{direction * reach, direction}; };
    // Swaps y and z, which stands the level disc up in the xy plane and turns "around up" into
    // "around forward".
    const auto upright = [](Vector3 v) { return Vector3(v.x, v.z, v.y); };
    switch (system.shape) {
        case ParticleShape::Sphere: return outwards(AroundUp(180, random));
        case ParticleShape::Hemisphere: return outwards(AroundUp(90, random));
        case ParticleShape::Circle: return outwards(level);
        case ParticleShape::Ring: return {level * system.radius, level};
        case ParticleShape::Burst: return outwards(upright(level));
        case ParticleShape::Cone: return {upright(level) * reach, upright(AroundUp(system.angle, random))};
        case ParticleShape::Fountain: return {level * reach, AroundUp(system.angle, random)};
        case ParticleShape::Box: {
            const Vector3 unit{random.Range(-0.5f, 0.5f), random.Range(-0.5f, 0.5f),
                               random.Range(-0.5f, 0.5f)};
            return {Vector3::Scale(unit, system.boxSize), Vector3::up};
        }
        case ParticleShape::Mesh: return FromMesh(system.shapeMesh, random);
    }
    return {};
}

}  // namespace

FloatRange FloatRange::Parse(std::string_view text) {
    text = Trim(text);
    const size_t space = text.find(' ');
    // A single number sets `min`, and `max` takes the same value by its default.
    if (space == text.npos) return {Tav::Parse<float>(text)};
    return {Tav::Parse<float>(text.substr(0, space)), Tav::Parse<float>(text.substr(space))};
}

std::string FloatRange::ToString() const {
    return Format("{0} {1}", min, max);
}

std::vector<ParticleSystem*> ParticleSystem::Systems(bool withChildren) {
    return withChildren ? GetComponentsInChildren<ParticleSystem>() : std::vector{this};
}

void ParticleSystem::Play(bool withChildren) {
    for (ParticleSystem* system : Systems(withChildren)) {
        // A system that is already emitting keeps its clock, while others in the subtree still
        // start.
        if (std::exchange(system->isEmitting_, true)) continue;
        system->random_ = RandomGenerator(RandomGenerator::Shared().Next());
        system->time_ = -system->startDelay;
        system->isBurstDue_ = true;
        system->owed_ = 0;
        // Otherwise the way the node went while stopped would earn particles.
        system->lastPosition_.reset();
    }
}

void ParticleSystem::Stop(bool withChildren) {
    for (ParticleSystem* system : Systems(withChildren)) system->isEmitting_ = false;
}

void ParticleSystem::Clear(bool withChildren) {
    for (ParticleSystem* system : Systems(withChildren)) system->particles_.clear();
}

bool ParticleSystem::IsAlive(bool withChildren) {
    return isPlaying() || std::ranges::any_of(Systems(withChildren), &ParticleSystem::isPlaying);
}

float ParticleSystem::CurrentSize(const Particle& particle) const {
    return particle.startSize * sizeOverLife.Evaluate(particle.lifeFraction());
}

Color ParticleSystem::CurrentColor(const Particle& particle) const {
    return particle.startColor * colorOverLife.Evaluate(particle.lifeFraction());
}

void ParticleSystem::OnEnable() {
    AnimatedComponent::OnEnable();
    // Only this system, since those below decide by their own `playOnAwake` when they are enabled.
    if (playOnAwake) Play(false);
}

void ParticleSystem::OnDisable() {
    AnimatedComponent::OnDisable();
    isEmitting_ = false;
    particles_.clear();
}

void ParticleSystem::Advance(float seconds) {
    // Moving comes first, so that new particles are not aged by the step that bore them.
    if (!particles_.empty()) Move(seconds);
    if (isEmitting_ && seconds > 0) EmitDue(seconds);
}

void ParticleSystem::Move(float seconds) {
    Vector3 fall = Vector3::down * gravity * seconds;
    // Gravity pulls down in the world, so for particles kept in the node's space it is turned into
    // that space. They fall straight even from a tilted node.
    if (gravity != 0 && simulationSpace != ParticleSimulationSpace::World)
        fall = transform().InverseTransformDirection(fall);
    // An exponential gives the same slowing however the time is cut into frames. With a drag of 2,
    // half a second leaves about 0.37 of the speed.
    const float slowing = std::exp(-drag * seconds);
    for (Particle& particle : particles_) {
        particle.remainingLifetime -= seconds;
        particle.velocity = particle.velocity * slowing + fall;
        particle.position += particle.velocity * seconds;
        particle.rotation += particle.angularVelocity * seconds;
    }
    std::erase_if(particles_, [](const Particle& particle) { return particle.remainingLifetime <= 0; });
}

void ParticleSystem::EmitDue(float seconds) {
    // Leaves the delay out of the emission time: a step of 0.25 s from -0.1 earns 0.15 s, which at
    // a rate of 10 is one particle and 0.5 owed.
    const float from = std::max(time_, 0.0f);
    time_ += seconds;
    if (time_ < 0) return;

    const Vector3 position = transform().position();
    Vector3 pathBehind = lastPosition_.value_or(position) - position;
    if (pathBehind.magnitude() > kJumpDistance) pathBehind = {};
    lastPosition_ = position;

    // The burst gets no path and so starts at the node, not along its trail.
    if (std::exchange(isBurstDue_, false)) Emit(burst, {});
    // Without looping, time past the end earns nothing. With a duration of 1, a step from 0.9 to
    // 1.1 counts as 0.1 s, or as 0.2 s when looping.
    owed_ += rate * ((loop ? time_ : std::min(time_, duration)) - from) +
             rateOverDistance * pathBehind.magnitude();
    const int count = Mathf::FloorToInt(owed_);
    // Taken off even if `Emit` finds no room, so a full system builds up no backlog.
    owed_ -= static_cast<float>(count);
    Emit(count, pathBehind);

    if (time_ < duration) return;
    isEmitting_ = isBurstDue_ = loop;
    // The overrun starts the next lap, 1.1 becoming 0.1 for a duration of 1. Its particles were
    // already earned above, and the next burst comes with the following step.
    time_ = duration > 0 ? std::fmod(time_, duration) : 0;
}

void ParticleSystem::Emit(int count, Vector3 pathBehind) {
    // Negative if `maxParticles` was lowered below the present count; the loop then does nothing.
    count = std::min(count, maxParticles - particleCount());
    for (int i = 0; i < count; ++i) {
        const Launch launch = DrawLaunch(*this, random_);
        // Kept above zero because `lifeFraction` divides by it.
        const float life = std::max(Draw(lifetime), 1e-3f);
        Particle particle{.position = launch.position,
                          .velocity = launch.direction * Draw(speed) + velocity,
                          .rotation = Draw(startRotation),
                          .angularVelocity = Draw(spin),
                          .startSize = Draw(startSize),
                          .startColor = startColor.Evaluate(random_.Range(0, 1)),
                          .startLifetime = life,
                          .remainingLifetime = life,
                          .randomSeed = static_cast<uint32_t>(random_.NextBits())};
        if (simulationSpace == ParticleSimulationSpace::World) {
            // Spread along the way the node came, so that a fast emitter leaves no gaps.
            const float behind = static_cast<float>(i) / static_cast<float>(count);
            // Of four particles the first is at the node and the others 0.25, 0.5 and 0.75 of the
            // way back. The path is in world units, so it is added after the transform.
            particle.position = transform().TransformPoint(particle.position) + pathBehind * behind;
            particle.velocity = transform().TransformVector(particle.velocity);
        }
        particles_.push_back(particle);
    }
}

}  // namespace Tav
