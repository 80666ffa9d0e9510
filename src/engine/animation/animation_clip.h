// A clip moves nodes and sets component fields over time, and raises named events. It is shared and never
// changes; a BoundClip ties it to one subtree. The XML form is told in docs/animation.md.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/animation/curve.h"
#include "engine/resources/asset.h"
#include "engine/resources/asset_element.h"
#include "engine/scene/component.h"

namespace Tav {

/// For components beside an `Animation` or an `Animator`.
class IAnimationEventListener {
public:
    virtual ~IAnimationEventListener() = default;
    virtual void OnAnimationEvent(const std::string& eventName) = 0;
};

struct AnimationTrack {
    enum class Target { Position, Offset, Rotation, Scale, Active, Uniform, Field };

    std::string node;         ///< A path or a descendant's name; empty for the animated node itself.
    bool isOptional = false;  ///< Skipped where the node or component is missing.
    Target target = Target::Position;
    std::string uniform;                      ///< For `Uniform`.
    const TypeInfo* componentType = nullptr;  ///< For `Field`.
    const MemberInfo* member = nullptr;
    std::optional<int> channel;  ///< Only that component of the vector or colour.
    VectorCurve curve;
    AssetLocation location;
};

struct AnimationEvent {
    float time = 0;
    std::string name;
};

class AnimationClip : public Asset {
public:
    /// From the `length` and `loop` attributes and the `Track` and `Event` children; the rest is the
    /// caller's.
    static Ptr<AnimationClip> Read(const AssetElement& element);

    float length = 0;  ///< Seconds.
    bool loop = false;
    std::vector<AnimationTrack> tracks;
    std::vector<AnimationEvent> events;  ///< Ascending by time.
};

/// Targets that are destroyed later are passed over.
class BoundClip {
public:
    /// Throws, with the track's file and line, when a target is missing.
    BoundClip(Ptr<AnimationClip> clip, SceneNode& root);

    /// `time` is in seconds since the start, and may be past the end.
    void Sample(float time);
    /// Raises the events from `from` up to, but without, `to`; those at the very end count once it is
    /// reached.
    void RaiseEvents(float from, float to) const;
    /// Puts back what the targets held when the clip was bound.
    void Restore();

private:
    struct Binding {
        const AnimationTrack* track;
        Handle<Component> component;  ///< The transform, for the node's own values.
        Vector4 original;
        Vector3 offset;  ///< What an `Offset` track has added at present...
        Vector3 leftAt;  ///< ...and where that left the node.

        Vector4 Read() const;
        void Write(Vector4 value);
    };

    Ptr<AnimationClip> clip_;
    Handle<SceneNode> root_;
    std::vector<Binding> bindings_;
};

}  // namespace Tav
