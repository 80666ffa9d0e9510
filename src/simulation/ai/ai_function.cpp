#include "simulation/ai/ai_function.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "simulation/ai/ai_settings.h"

namespace Tav::Kel {
namespace {

constexpr float ShootingRingWidth = 6;
constexpr float DangerStretch = 1.5f;
constexpr float ArenaRadius = 18.5f;

float Bell(float x) {
    return UMathf::Exp(-(x * x));
}

/// From here on the dip of an `AIAvoidElement` is too shallow to change a float, which spares most elements
/// the exponential.
constexpr float FlatBeyondWidths = 4.25f;

float EllipseDistance(const AIDangerElement& element, UVector3 position) {
    const UVector3 offset = position - element.center;
    return UVector3(UVector3::Dot(element.along, offset) / DangerStretch, 0,
                    UVector3::Dot(element.across, offset))
        .magnitude();
}

float MaxAbs(UVector3 v) {
    return UMathf::Max(UMathf::Abs(v.x), UMathf::Max(UMathf::Abs(v.y), UMathf::Abs(v.z)));
}

// Squares of distances, in float alone: only for telling what lies well beyond a distance.
float RoughSquaredDistance(UVector3 a, UVector3 b) {
    const UVector3 offset = a - b;
    return offset.x * offset.x + offset.y * offset.y + offset.z * offset.z;
}
float RoughSquaredEllipseDistance(const AIDangerElement& element, UVector3 position) {
    const UVector3 offset = position - element.center;
    const UVector3 along = element.along;
    const UVector3 across = element.across;
    const float alongOffset = (along.x * offset.x + along.y * offset.y + along.z * offset.z) / DangerStretch;
    const float acrossOffset = across.x * offset.x + across.y * offset.y + across.z * offset.z;
    return alongOffset * alongOffset + acrossOffset * acrossOffset;
}

/// Every term of the field in the order of its sum: the layers, each element of a layer, and the arena's
/// edge after the obstacles.
template <class Visit>
void VisitTerms(const AIFunction& field, Visit&& visit) {
    const auto layer = [&](const auto& layer) {
        for (const auto& element : layer.elements) {
            visit(layer.coefficient, element);
        }
    };
    layer(field.shooting);
    layer(field.danger);
    layer(field.avoidPlayer);
    layer(field.avoidOpponent);
    layer(field.noise);
    layer(field.supplyDrop);
    layer(field.environmentCollision);
    visit(field.environmentCollision.coefficient, field.arenaEdge);
    layer(field.firingLine);
}

bool IsFiniteVector(UVector3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// Whether a profile stays finite at any finite point: then a term without weight adds a zero. A point or a
// centre that is NaN or infinite makes the product NaN, which must reach the sum.
bool IsFinite(const AIShootingElement& element) {
    return !std::isnan(element.range) && IsFiniteVector(element.opponent);
}
bool IsFinite(const AIDangerElement& element) {
    return element.radius > 0 && IsFiniteVector(element.center);
}
bool IsFinite(const AIAvoidElement& element) {
    return element.width > 0 && IsFiniteVector(element.center);
}
bool IsFinite(const AINoiseElement& element) {
    return std::isfinite(element.drift.x) && std::isfinite(element.drift.y);
}
bool IsFinite(const AISupplyDropElement& element) {
    return IsFiniteVector(element.center);
}
bool IsFinite(const AIEnvironmentFieldCircle&) {
    return true;
}
bool IsFinite(const AIFiringLineElement& element) {
    return !element.isBlocked ||
           (element.width > 0 && IsFiniteVector(element.origin) && IsFiniteVector(element.sideways));
}

/// The field at the four points of the central differences, summed side by side. Each sum takes the terms
/// that `Evaluate` takes at its point, in the same order, so the two agree to the bit. What the walk leaves
/// out adds a zero, which cannot change a float sum that starts at +0, since such a sum is never -0; what it
/// does not work out is a profile that is exactly 1 at all four points.
class GradientSamples {
public:
    GradientSamples(UVector3 position, float step)
        : sums{},
          position_(position),
          points_{position + UVector3(step, 0, 0), position - UVector3(step, 0, 0),
                  position + UVector3(0, 0, step), position - UVector3(0, 0, step)},
          // A point is at most a step from the position. The rest covers rounding, which is far smaller.
          reach_(UMathf::Abs(step) * 1.001f + 1e-4f * (1 + MaxAbs(position))),
          pointsAreFinite_(std::ranges::all_of(points_, IsFiniteVector)) {}

    template <class Element>
    void operator()(float layerCoefficient, const Element& element) {
        const float weight = layerCoefficient * element.coefficient;
        if (weight == 0 && pointsAreFinite_ && IsFinite(element)) return;
        for (size_t point = 0; point < points_.size(); ++point) {
            sums[point] += weight * element.Profile(points_[point]);
        }
    }

    void operator()(float layerCoefficient, const AIFiringLineElement& element) {
        const float weight = layerCoefficient * element.coefficient;
        if (!element.isBlocked && std::isfinite(weight)) return;
        operator()<AIFiringLineElement>(layerCoefficient, element);
    }

    /// Flat beyond the edge of its ellipse, whose distance changes by at most a step from point to point. A
    /// zone without radius is flat but at its centre, unless the radius is -0, which makes it 0 outside.
    void operator()(float layerCoefficient, const AIDangerElement& element) {
        if (element.radius >= 0 && !std::signbit(element.radius) &&
            IsBeyond(RoughSquaredEllipseDistance(element, position_), element.radius, element.center)) {
            AddFlat(layerCoefficient * element.coefficient);
        } else {
            operator()<AIDangerElement>(layerCoefficient, element);
        }
    }

    void operator()(float layerCoefficient, const AIAvoidElement& element) {
        if (element.width > 0 && IsBeyond(RoughSquaredDistance(position_, element.center),
                                          FlatBeyondWidths * element.width, element.center)) {
            AddFlat(layerCoefficient * element.coefficient);
        } else {
            operator()<AIAvoidElement>(layerCoefficient, element);
        }
    }

    std::array<float, 4> sums;  ///< Ahead of and behind the position along x, then along z.

private:
    /// Whether all four points lie beyond `distance` of a shape around `center`, which is at the square root
    /// of `squaredDistance` from the position. NaN is never beyond.
    bool IsBeyond(float squaredDistance, float distance, UVector3 center) const {
        const float beyond = distance * 1.001f + reach_ + 1e-4f * MaxAbs(center);
        return squaredDistance * 0.998f > beyond * beyond;
    }

    /// The term of a profile that is 1 everywhere.
    void AddFlat(float weight) {
        if (weight == 0) return;
        for (float& sum : sums) sum += weight;
    }

    UVector3 position_;
    std::array<UVector3, 4> points_;
    float reach_;
    bool pointsAreFinite_;
};

}  // namespace

float AIShootingElement::Profile(UVector3 position) const {
    return Bell((UVector3::Distance(position, opponent) - range - ShootingRingWidth) / ShootingRingWidth);
}

float AIDangerElement::Profile(UVector3 position) const {
    return UMathf::Clamp01(EllipseDistance(*this, position) / radius);
}

float AIAvoidElement::Profile(UVector3 position) const {
    const float widths = UVector3::Distance(position, center) / width;
    return widths > FlatBeyondWidths ? 1 : 1 - Bell(widths);
}

float AINoiseElement::Profile(UVector3 position) const {
    constexpr float period = 32;
    constexpr float turn = 6.283186f;
    return UMathf::Sin((position.x + drift.x) * turn / period) *
           UMathf::Cos((position.z + drift.y) * turn / period);
}

float AISupplyDropElement::Profile(UVector3 position) const {
    const float distance = UVector3::Distance(position, center);
    return (Bell(distance / 2.5f) + Bell(distance / 12.5f)) * 0.5f;
}

float AIEnvironmentFieldCircle::Profile(UVector3 position) const {
    return UMathf::Exp(-UMathf::Pow(position.magnitude() / ArenaRadius, 36)) - 1;
}

float AIEnvironmentFieldCapsule::Profile(UVector3 position) const {
    constexpr float halfLength = 16;
    constexpr float radius = 9;
    position.z -= UMathf::Clamp(position.z, -halfLength, halfLength);
    return 1 - UMathf::Clamp01(position.magnitude() - radius);
}

float AIFiringLineElement::Profile(UVector3 position) const {
    return isBlocked ? UMathf::Abs(UVector3::Dot(sideways, position - origin)) / width : 0;
}

float AIFunction::Evaluate(UVector3 position) const {
    // One running sum, and no skipping of what weighs nothing: order and NaNs both show in the result.
    float sum = 0;
    VisitTerms(*this, [&](float layerCoefficient, const auto& element) {
        sum += layerCoefficient * element.coefficient * element.Profile(position);
    });
    return sum / LayerCount;
}

UVector3 GetGradientDirection(const AIPlayerSettings& settings, UVector3 position, const AIFunction& field) {
    const float step = settings.playerStepSize;
    GradientSamples samples(position, step);
    VisitTerms(field, samples);
    const auto slope = [&](float ahead, float behind) {
        return (ahead / AIFunction::LayerCount - behind / AIFunction::LayerCount) / (step + step);
    };
    return {slope(samples.sums[0], samples.sums[1]), 0, slope(samples.sums[2], samples.sums[3])};
}

}  // namespace Tav::Kel
