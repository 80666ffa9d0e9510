/*
 * GetGradientDirection must give the same x and z, bit for bit, as central differences taken from
 * AIFunction::Evaluate. Both tests start from a field in which nothing counts, give weight or odd
 * values to a few elements and compare the two results. One test goes through special values such
 * as NaN, infinity and negative zero, the other moves a bot in small steps across the edge of a
 * danger zone.
 */
#include <bit>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>

#include "simulation/ai/ai_function.h"
#include "simulation/ai/ai_settings.h"
#include "support/simulation/test_match.h"

namespace Tav::Kel {
namespace {

constexpr float NaN = std::numeric_limits<float>::quiet_NaN();
constexpr float Inf = std::numeric_limits<float>::infinity();

/// Every layer weighs 1 and every element 0, so that each case chooses what counts.
AIFunction Weightless() {
    AIFunction field{.shooting = {1, {{0, {5, 0, 0}, 8}}},
                     .danger = {1, {{0, {0, 0, 6}, {0, 0, 1}, {-1, 0, 0}, 4}}},
                     .avoidPlayer = {1, {{0, {-3, 0, 0}, 2.5f}}},
                     .avoidOpponent = {1, {{0, {5, 0, 0}, 7.5f}}},
                     .noise = {1, {{0, {1, 2}}}},
                     .supplyDrop = {1, {{0, {0, 0, -4}}}},
                     .environmentCollision = {1, {{0, {2, 0, 2}, 1}}},
                     .firingLine = {1, {{0, true, {0, 0, 0}, {0, 0, 1}, 2}}}};
    // The arena's edge has no list of elements to weigh down, so its own coefficient is cleared to
    // keep it out of the sum.
    field.arenaEdge.coefficient = 0;
    return field;
}

/// The central differences of `Evaluate`, which the gradient walk must give to the bit.
UVector3 Differences(const AIFunction& field, UVector3 position, float step) {
    // Bit equality depends on the exact operations: one difference of two sums, divided by step +
    // step. With a step of 0.5 the samples lie 1 apart. Regrouping this arithmetic could change
    // the last bit.
    const auto slope = [&](UVector3 offset) {
        return (field.Evaluate(position + offset) - field.Evaluate(position - offset)) / (step + step);
    };
    return {slope({step, 0, 0}), 0, slope({0, 0, step})};
}

// Any NaN equals any other here, whatever its payload. Otherwise the bits decide, so +0 and -0
// differ although == calls them equal.
bool SameBits(float a, float b) {
    return (std::isnan(a) && std::isnan(b)) || std::bit_cast<uint32_t>(a) == std::bit_cast<uint32_t>(b);
}

// Only x and z are compared, as the bot steers on the ground plane.
void ExpectSameGradient(const AIFunction& field, UVector3 position, float step, const std::string& what) {
    AIPlayerSettings settings;
    settings.playerStepSize = step;
    const UVector3 walked = GetGradientDirection(settings, position, field);
    const UVector3 expected = Differences(field, position, step);
    EXPECT_TRUE(SameBits(walked.x, expected.x) && SameBits(walked.z, expected.z))
        << what << ": walked (" << walked.x << ", " << walked.z << "), evaluated (" << expected.x << ", "
        << expected.z << ")";
}

// A term without weight may be left out only where it adds a zero; a NaN or an infinity in a position
// makes it NaN, which stops the bot as the plain sum does.
TEST(BotField, GradientWalkAgreesWithTheSumWhereverPositionsAre) {
    // The tested position (1, 0, 1) is about 1.41 from this obstacle's centre at (2, 0, 2). With
    // its weight at 1, the obstacle gives the sum something besides zeros.
    const auto liveObstacle = [](AIFunction& field) {
        field.environmentCollision.elements[0].coefficient = 1;
    };
    const struct {
        const char* what;
        std::function<void(AIFunction&)> change;
        UVector3 position;
        float step = 1;
    } cases[] = {
        {"a live obstacle", liveObstacle, {1, 0, 1}},
        {"an ignored zone at NaN",
         [&](AIFunction& field) {
             liveObstacle(field);
             // The zone's weight is still 0, but 0 times NaN is NaN, so leaving the zone out would
             // give a finite slope where Evaluate gives none.
             field.danger.elements[0].center = {NaN, 0, 0};
         },
         {1, 0, 1}},
        {"an ignored zone far out", [&](AIFunction& field) { field.danger.elements[0].center.x = Inf; }, {}},
        {"an opponent at NaN, out of the fight",
         [](AIFunction& field) { field.shooting.elements[0].opponent.z = NaN; },
         {}},
        {"an opponent at NaN, not avoided",
         [](AIFunction& field) { field.avoidOpponent.elements[0].center.y = NaN; },
         {}},
        {"a cheated-away drop at NaN",
         [](AIFunction& field) { field.supplyDrop.elements[0].center.x = NaN; },
         {}},
        {"a bot far out", [](AIFunction&) {}, {Inf, 0, 0}},
        {"a bot at NaN", [](AIFunction&) {}, {0, NaN, 0}},
        {"a step of NaN", [](AIFunction&) {}, {}, NaN},
        {"a blocked line from NaN",
         [](AIFunction& field) { field.firingLine.elements[0].origin.x = NaN; },
         {}},
        {"a live zone of radius -0 before a live obstacle",
         [&](AIFunction& field) {
             liveObstacle(field);
             field.danger.elements[0].coefficient = 1;
             // By value -0 equals +0, so a shortcut that compares the radius with == would miss a
             // difference that the sign can make.
             field.danger.elements[0].radius = -0.0f;
         },
         {1, 0, 1}},
    };
    for (const auto& testCase : cases) {
        // Each case changes a fresh field, so no NaN is carried over into the next one.
        AIFunction field = Weightless();
        testCase.change(field);
        ExpectSameGradient(field, testCase.position, testCase.step, testCase.what);
    }
}

// Just inside and just beyond the edge of a zone, whose centre may lie anywhere, off the ground or far out.
TEST(BotField, GradientWalkAgreesWithTheSumAtTheEdgeOfAZone) {
    // The centres include one 3 above the ground, one a millionth from the origin, one on it,
    // which has no direction to normalize, and one 5000 away, where floats are too coarse for
    // small offsets to stay exact.
    for (const UVector3 center : {UVector3(0, 0, 6), UVector3(4, 0, -3), UVector3(0, 3, 0),
                                  UVector3(1e-6f, 0, 0), UVector3(0, 0, 0), UVector3(3000, 0, 4000)}) {
        for (const float radius : {0.0f, 0.5f, 4.0f}) {
            for (const UVector3 direction :
                 {UVector3(1, 0, 0), UVector3(0.6f, 0, 0.8f), UVector3(0, 0, -1)}) {
                // The walk starts on the edge and, for radius 4, runs to 8.9. With a step of 0.5
                // along the line from the centre, the first pair of samples lies at 3.5 and 4.5,
                // one on each side of the edge.
                for (float distance = radius; distance < radius * 1.6f + 2.5f; distance += 0.01f) {
                    AIFunction field = Weightless();
                    // The second axis is the first turned by a quarter on the ground: for centre
                    // (0, 0, 6) they are (0, 0, 1) and (-1, 0, 0), the same pair as in the
                    // weightless field.
                    field.danger.elements[0] = {1, center, center.normalized(),
                                                UVector3(-center.z, 0, center.x).normalized(), radius};
                    // A second live term close to the zone makes the order and rounding of the
                    // additions count as well.
                    field.environmentCollision.elements[0] = {1, center + UVector3(0.3f, 0, 0.7f), 3};
                    const UVector3 position = center + direction * distance;
                    ExpectSameGradient(field, position, 0.5f, "zone at distance " + std::to_string(distance));
                }
            }
        }
    }
}

}  // namespace
}  // namespace Tav::Kel
