/*
 * Spawns a body and a canvas marker for each road node, then lets the pointer drag a camera along
 * the depth axis and throw it on release. A single per-frame step drives everything: pointer input
 * comes first, then the glide if no drag is on, then the nodes are placed against the camera's new
 * position. The drag feeds speeds into the velocity buffer, whose weighted average becomes the
 * throw's distance and duration. Speeds are in pixels a millisecond, durations in seconds.
 */
#include "meta_screens/missions_progression/progression_map.h"

#include "engine/canvas/canvas.h"
#include "engine/graphics/camera.h"
#include "engine/input/input.h"
#include "engine/scene/node_streams.h"
#include "engine/system/time.h"
#include "foundation/math/conversions.h"
#include "foundation/utilities/sequences.h"
#include "runtime/math/mathf.h"
#include "runtime/reflection/type_registry.h"
#include "simulation/scene/way_points.h"

namespace Tav::Kel {

using VelocityBuffer = ProgressionViewController::VelocityBuffer;
using Deceleration = ProgressionViewController::Deceleration;

// The loop runs upward, so an entry is overwritten before it is read for the next slot. The
// buffer's one spare slot keeps `i + 1` in range.
void VelocityBuffer::Add(Vector2 velocity) {
    for (int i = 0; 2 * i < length_; ++i) buffer_[i + 1] = buffer_[i];
    buffer_[0] = velocity;
    length_ = std::min(maxLength_, length_ + 1);
}

// Gives a weighted mean, so one sample comes back unchanged, and an empty buffer gives zero
// instead of dividing by zero. With weights 1.66 and 0.4 and a length of 4, the step is 0.315: the
// two entries that count weigh 1.66 and 1.975, and the sum is divided by 3.635.
Vector2 VelocityBuffer::CalculateWithWeights(float maxWeight, float minWeight) const {
    if (length_ <= 0) return {};
    const float step = (maxWeight - minWeight) / static_cast<float>(length_);
    Vector2 sum;
    float total = 0;
    float weight = maxWeight;
    for (int i = 0; 2 * i < length_; ++i) {
        sum += buffer_[i] * weight;
        total += weight;
        weight += step;
    }
    return sum / total;
}

const Deceleration Deceleration::Normal(0.02f, 0.998f);
const Deceleration Deceleration::Fast(0.02f, 0.99f);

// `rate` must lie between 0 and 1, so that its logarithm is negative; at 1 the divisions by it
// would fail. `fixedThrowDuration` comes to about 0.62 for `Fast` and 3.12 for `Normal`.
Deceleration::Deceleration(float minVelocity, double rate)
    : rate(rate),
      minVelocity(minVelocity),
      fixedThrowDuration(-0.1f / std::log(std::pow(rate, 16))),
      logRate_(std::log(rate)) {}

// Sums the falling speed until it reaches `minVelocity`. With `Fast`, a speed of 1 gives 0.98 /
// -0.01005, about -97.5 pixels; a speed at or below the minimum gives no throw.
double Deceleration::CalculateThrowDistance(float pixelsPerMS) const {
    return minVelocity < std::abs(pixelsPerMS) ? (pixelsPerMS - minVelocity) / logRate_ : 0;
}

// Solves speed * rate^t = `minVelocity` for t, in milliseconds, then scales to seconds. With
// `Fast`, a speed of 1 takes about 389 ms, so 0.389.
double Deceleration::CalculateDynamicThrowDuration(float pixelsPerMS) const {
    const double speed = std::abs(pixelsPerMS);
    return minVelocity < speed ? std::log(minVelocity / speed) / logRate_ * 0.001f : 0;
}

// Inverts `CalculateThrowDistance` to recover the speed: with `Fast`, -97.5 pixels leads back to a
// speed of about 1.
double Deceleration::CalculateDynamicThrowDurationForDistance(float distance) const {
    return CalculateDynamicThrowDuration(static_cast<float>(logRate_ * distance + minVelocity));
}

void ProgressionViewController::OnStart() {
    for (const RoadGraph::Node& roadNode : wayPointManager->BuildRoadGraph().nodes) {
        const Vector3 position = ToEngine(roadNode.position);
        Transform& body = Instantiate(*nodeTemplate, &sceneNode()).transform();
        body.SetPosition(position);
        Transform& marker = Instantiate(*GetRandom(nodeUITemplates), &canvas->sceneNode()).transform();
        nodes_.push_back({position, &body, &marker});
    }
    touchPosition_ = Input::mousePosition();
    // A throw of zero speed records the camera's present position. Without it the first `Glide`
    // would move the camera to the origin.
    StartThrow(0);
    Observables::EveryUpdate().StartWith(0).Subscribe(*this, [this] { Step(); });
}

void ProgressionViewController::Step() {
    if (!sceneNode().activeInHierarchy()) return;
    FollowPointer();
    // A release clears `isDragging_` in `FollowPointer`, so the glide starts in the same frame.
    if (!isDragging_) Glide();
    for (const MapNode& node : nodes_) Place(node);
}

void ProgressionViewController::FollowPointer() {
    if (Input::GetMouseButtonDown(0)) {
        isDragging_ = true;
        touchPosition_ = Input::mousePosition();
    }
    // A frame of zero length would divide by zero. Otherwise 32 pixels in 0.016 s make a speed of
    // 2. In the frame of the press the distance is zero, because `touchPosition_` has just been
    // reset.
    if (Input::GetMouseButton(0) && Time::deltaTime() > 0) {
        const Vector2 velocity = (Input::mousePosition() - touchPosition_) / (Time::deltaTime() * 1000);
        touchPosition_ = Input::mousePosition();
        velocityBuffer_.Add(velocity);
        camera->transform().SetPosition(camera->transform().position() - Vector3::forward * velocity.x);
    }
    if (Input::GetMouseButtonUp(0)) {
        isDragging_ = false;
        StartThrow(velocityBuffer_.CalculateWithWeights(1.66f, 0.4f).x);
    }
}

void ProgressionViewController::StartThrow(float speed) {
    throwDistance_ = static_cast<float>(Deceleration::Fast.CalculateThrowDistance(speed));
    throwDuration_ = static_cast<float>(Deceleration::Fast.CalculateDynamicThrowDuration(speed));
    startTime_ = Time::time();
    startCameraPosition_ = camera->transform().position();
}

void ProgressionViewController::Glide() {
    // Runs from -1 to 0 over the throw, so the cube plus 1 starts fast and ends gently: halfway it
    // is -0.125 + 1 = 0.875. Past the end the clamp holds it at 1, and without a throw the camera
    // stays at its start.
    const float remaining = throwDuration_ > 0 ? (Time::time() - startTime_) / throwDuration_ - 1 : 0;
    const float eased = Mathf::Clamp01(remaining * remaining * remaining + 1);
    camera->transform().SetPosition(startCameraPosition_ +
                                    Vector3::forward * throwDistance_ * unitsPerPixel * eased);
}

void ProgressionViewController::Place(const MapNode& node) const {
    const float focusDepth = camera->transform().position().z + lookAtDistance;
    // 0 at the focus depth, 1 from `lookAtDistance` onward. With the camera at depth 0 and a
    // distance of 10, a body at depth 15 gets 0.5. The distance must not be zero.
    const float remoteness = std::min(std::abs(focusDepth - node.body->position().z) / lookAtDistance, 1.0f);
    node.body->SetLocalScale(Vector3::one * (minScale + remoteness * (maxScale - minScale)));
    node.body->SetPosition(node.position + nodeOffset * remoteness);

    // Projected after the body has moved, so that the marker follows the displaced body.
    // Subtracting a half measures from the centre: a viewport x of 0.75 on a canvas 800 wide
    // becomes 200.
    const Vector2 seenAt = uiCamera->WorldToViewportPoint(node.body->position()).xy();
    const Vector2 onCanvas =
        Vector2::Scale(seenAt - Vector2(0.5f, 0.5f), canvas->rectTransform().rect().size());
    node.marker->SetLocalScale(Vector3::one * scaleCurve.Evaluate(seenAt.x));
    node.marker->SetLocalPosition({onCanvas.x, onCanvas.y, 0});
}

void RegisterProgressionMap(TypeRegistry& types) {
    types.Class<ProgressionViewController, Component>("ProgressionViewController")
        .Member<&ProgressionViewController::canvas>("canvas")
        .Member<&ProgressionViewController::uiCamera>("uiCamera")
        .Member<&ProgressionViewController::camera>("camera")
        .Member<&ProgressionViewController::cameraOffset>("cameraOffset")
        .Member<&ProgressionViewController::wayPointManager>("wayPointManager")
        .Member<&ProgressionViewController::nodeTemplate>("nodeTemplate")
        .Member<&ProgressionViewController::nodeUITemplates>("nodeUITemplates")
        .Member<&ProgressionViewController::unitsPerPixel>("unitsPerPixel")
        .Member<&ProgressionViewController::lookAtDistance>("lookAtDistance")
        .Member<&ProgressionViewController::minScale>("minScale")
        .Member<&ProgressionViewController::maxScale>("maxScale")
        .Member<&ProgressionViewController::nodeOffset>("nodeOffset")
        .Member<&ProgressionViewController::scaleCurve>("scaleCurve");
}

}  // namespace Tav::Kel
