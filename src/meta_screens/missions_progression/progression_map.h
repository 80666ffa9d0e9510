// A map of road nodes in the world, each with a marker on a canvas, under a camera that is dragged and thrown
// along the depth axis. It reads nothing of the game's state.
#pragma once

#include <vector>

#include "engine/animation/curve.h"
#include "engine/scene/component.h"

namespace Tav {
class Camera;
class Canvas;
class TypeRegistry;
}  // namespace Tav

namespace Tav::Kel {

class WayPointManager;

class ProgressionViewController final : public Component {
public:
    /// The latest pointer speeds. Only the first half of the entries counts, and an addition overwrites that
    /// half with the entry before it: of four additions a, b, c, d it holds d, c, c.
    class VelocityBuffer {
    public:
        explicit VelocityBuffer(int maxLength)
            : buffer_(static_cast<std::size_t>(maxLength) + 1), maxLength_(maxLength) {}

        void Add(Vector2 velocity);
        void Flush() { length_ = 0; }
        /// The newest entry weighs `maxWeight`, and each older one a step more.
        Vector2 CalculateWithWeights(float maxWeight, float minWeight) const;

    private:
        std::vector<Vector2> buffer_;
        int maxLength_;
        int length_ = 0;
    };

    /// A speed that falls by `rate` each millisecond, down to `minVelocity`. Speeds are pixels a millisecond.
    class Deceleration {
    public:
        static const Deceleration Normal;
        static const Deceleration Fast;

        Deceleration(float minVelocity, double rate);

        double rate;
        double minVelocity;
        double fixedThrowDuration;

        /// Against the direction of the speed.
        double CalculateThrowDistance(float pixelsPerMS) const;
        /// Seconds.
        double CalculateDynamicThrowDuration(float pixelsPerMS) const;
        double CalculateDynamicThrowDurationForDistance(float distance) const;

    private:
        double logRate_;
    };

    Handle<Canvas> canvas;
    Handle<Camera> uiCamera;
    Handle<SceneNode> camera;  ///< What is moved.
    Vector3 cameraOffset;      ///< Unused.
    Handle<WayPointManager> wayPointManager;
    Handle<SceneNode> nodeTemplate;
    std::vector<Handle<SceneNode>> nodeUITemplates;  ///< Each marker is a random one of these.
    float unitsPerPixel = 1;
    float lookAtDistance = 10;
    float minScale = 0;  ///< Of a node at the focus depth.
    float maxScale = 1;  ///< Of one that is `lookAtDistance` or more from it, and displaced by `nodeOffset`.
    Vector3 nodeOffset;
    AnimationCurve scaleCurve;  ///< A marker's scale by its viewport x.

private:
    struct MapNode {
        Vector3 position;
        Handle<Transform> body;
        Handle<Transform> marker;
    };

    void OnStart() override;
    void Step();
    void FollowPointer();
    void StartThrow(float speed);
    void Glide();
    void Place(const MapNode& node) const;

    std::vector<MapNode> nodes_;
    VelocityBuffer velocityBuffer_{4};
    Vector2 touchPosition_;
    bool isDragging_ = false;
    float throwDistance_ = 0;
    float throwDuration_ = 0;
    float startTime_ = 0;
    Vector3 startCameraPosition_;
};

void RegisterProgressionMap(TypeRegistry& types);

}  // namespace Tav::Kel
