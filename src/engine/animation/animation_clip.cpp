/*
 * Reads clips from their elements and applies them to a subtree. AnimationClip::Read turns each
 * track's field text into a target, a component type or member, and an optional channel. BoundClip
 * then looks up the component for each track and remembers its starting value. Sample evaluates
 * the curves and hands the results to Binding::Write, which touches the target only where needed,
 * and Restore sends the remembered values down the same path. Values of every kind travel as a
 * Vector4, with single numbers spread over all four components.
 */
#include "engine/animation/animation_clip.h"

#include <algorithm>

#include "engine/canvas/rect_transform.h"
#include "engine/graphics/renderer.h"
#include "engine/resources/field_reader.h"
#include "engine/scene/transform.h"
#include "runtime/base/format.h"
#include "runtime/base/text.h"
#include "runtime/reflection/type_registry.h"

namespace Tav {
namespace {

using Target = AnimationTrack::Target;

/// How a field of some type is read and written as four numbers.
struct FieldCodec {
    const TypeInfo* type;
    Vector4 (*unpack)(const Value&);
    Value (*pack)(Vector4);
};

// Null for a type that cannot be animated. ReadTarget refuses such members, which is why
// Binding::Read and Write use the result unchecked.
const FieldCodec* CodecOf(const TypeInfo& type) {
    static const FieldCodec codecs[] = {
        {&TypeOf<float>(), [](const Value& v) { return Vector4::one * v.Get<float>(); },
         [](Vector4 v) { return Value::From(v.x); }},
        {&TypeOf<int>(), [](const Value& v) { return Vector4::one * v.To<float>(); },
         [](Vector4 v) { return Value::From(Mathf::RoundToInt(v.x)); }},
        {&TypeOf<bool>(), [](const Value& v) { return v.Get<bool>() ? Vector4::one : Vector4::zero; },
         [](Vector4 v) { return Value::From(v.x >= 0.5f); }},
        {&TypeOf<Vector2>(), [](const Value& v) { return Vector4(v.Get<Vector2>()); },
         [](Vector4 v) { return Value::From(v.xy()); }},
        {&TypeOf<Vector3>(), [](const Value& v) { return Vector4(v.Get<Vector3>()); },
         [](Vector4 v) { return Value::From(v.xyz()); }},
        {&TypeOf<Vector4>(), [](const Value& v) { return v.Get<Vector4>(); },
         [](Vector4 v) { return Value::From(v); }},
        {&TypeOf<Color>(), [](const Value& v) { return v.Get<Color>().ToVector(); },
         [](Vector4 v) { return Value::From(Color(v)); }},
    };
    const auto codec = std::ranges::find(codecs, &type, &FieldCodec::type);
    return codec == std::end(codecs) ? nullptr : codec;
}

/// Takes a trailing ".x" or ".a" off a field's name.
std::optional<int> TakeChannel(std::vector<std::string>& names) {
    // The position in the string modulo 4 is the channel, so "b" at 6 gives 2, the same as "z".
    // The size check is needed because find also matches longer pieces such as "xy", and a lone
    // "x" is a field name rather than a channel.
    const size_t letter = std::string_view("xyzwrgba").find(names.back());
    if (names.size() < 2 || names.back().size() != 1 || letter == std::string_view::npos) return std::nullopt;
    names.pop_back();
    return static_cast<int>(letter % 4);
}

/// Where a node has been put. On a canvas that is counted from its anchors, which move with the window.
Vector3 PlaceOf(const Transform& transform) {
    const auto* rect = dynamic_cast<const RectTransform*>(&transform);
    return rect ? Vector3(rect->anchoredPosition(), rect->localPosition().z) : transform.localPosition();
}

void ReadTarget(const AssetElement& element, AnimationTrack& track) {
    constexpr std::pair<std::string_view, Target> kNodeValues[] = {{"position", Target::Position},
                                                                   {"offset", Target::Offset},
                                                                   {"rotation", Target::Rotation},
                                                                   {"scale", Target::Scale},
                                                                   {"active", Target::Active}};

    const std::string& field = element.Require("field");
    // The channel comes off first, so that "position.y" is left as one part and matches the node
    // values below.
    std::vector<std::string> names = Split(field, '.');
    track.channel = TakeChannel(names);
    for (const auto& [name, target] : kNodeValues) {
        if (names.size() == 1 && names[0] == name) {
            track.target = target;
            return;
        }
    }
    if (names.size() == 2 && names[0] == "material") {
        track.target = Target::Uniform;
        track.uniform = names[1];
        // FindTarget accepts only components of this type, which the casts to Renderer in
        // Binding::Read and Write depend on.
        track.componentType = &TypeOf<Renderer>();
        return;
    }
    track.target = Target::Field;
    track.componentType = TypeRegistry::Global().Find(names[0], TypeOf<Component>());
    if (track.componentType && names.size() == 2)
        track.member = FindAssetField(*track.componentType, names[1]);
    // An unknown component type or a wrong number of parts leaves the member null, so those
    // mistakes fail here as well.
    if (!track.member || !track.member->CanWrite() || !CodecOf(*track.member->type)) {
        element.Fail(Format("'{0}' is not a field that a clip can set", field));
    }
}

AnimationTrack ReadTrack(const AssetElement& element) {
    element.AllowOnly({"node", "field", "keys", "optional"});
    const FieldReader reader;
    AnimationTrack track{.node = reader.Get<std::string>(element, "node"),
                         .isOptional = reader.Get<bool>(element, "optional"),
                         .curve = reader.Require<VectorCurve>(element, "keys"),
                         .location = element.location};
    ReadTarget(element, track);
    if (track.target == Target::Active || (track.member && track.member->type == &TypeOf<bool>())) {
        // On and off are told apart at 0.5, so a blended curve would flip between its keys: going
        // evenly from 0 at 0 s to 1 at 2 s, it would switch at 1 s.
        for (Keyframe<Vector4>& key : track.curve.keys) key.ease = Ease::Step;
    }
    return track;
}

TypedPtr Reflected(Component& component) {
    return TypedPtrTo(component).MostDerived();
}

// The node is tried as a path first and then as a descendant's name. Without a component type the
// track drives the node itself, for which the transform stands in. Otherwise the first component
// of that type or a derived one is taken.
Component* FindTarget(const AnimationTrack& track, SceneNode& root) {
    SceneNode* node = track.node.empty() ? &root : root.Find(track.node);
    if (!node) node = root.FindDescendant(track.node);
    if (!node) return nullptr;
    if (!track.componentType) return &node->transform();
    for (const Ptr<Component>& component : node->components()) {
        if (Reflected(*component).type->IsA(*track.componentType)) return component.get();
    }
    return nullptr;
}

}  // namespace

Ptr<AnimationClip> AnimationClip::Read(const AssetElement& element) {
    const FieldReader reader;
    auto clip = Make<AnimationClip>();
    for (const AssetElement& child : element.children) {
        if (child.name == "Track") {
            clip->tracks.push_back(ReadTrack(child));
            clip->length = std::max(clip->length, clip->tracks.back().curve.endTime());
        } else if (child.name == "Event") {
            child.AllowOnly({"time", "name"});
            clip->events.push_back({reader.Require<float>(child, "time"), child.Require("name")});
            clip->length = std::max(clip->length, clip->events.back().time);
        }
    }
    // Stable, so events at the same time are raised in the order they were written.
    std::ranges::stable_sort(clip->events, {}, &AnimationEvent::time);
    // Without the attribute, the length is the latest key or event: a track ending at 1.5 s and an
    // event at 2 s give 2. An explicit length replaces that, even with a shorter one.
    clip->length = reader.Get(element, "length", clip->length);
    clip->loop = reader.Get<bool>(element, "loop");
    // Sample wraps by the length and RaiseEvents divides by it.
    if (clip->loop && !(clip->length > 0)) element.Fail("A clip that loops needs a length");
    return clip;
}

BoundClip::BoundClip(Ptr<AnimationClip> clip, SceneNode& root) : clip_(std::move(clip)), root_(&root) {
    for (const AnimationTrack& track : clip_->tracks) {
        if (Component* target = FindTarget(track, root)) {
            Binding& binding = bindings_.emplace_back(&track, target);
            binding.original = binding.Read();
        } else if (!track.isOptional) {
            track.location.Fail(Format("The track has no target in '{0}'", root.path()));
        }
    }
}

void BoundClip::Sample(float time) {
    // At 5 s, a looping clip of 2 s shows what it has at 1 s.
    if (clip_->loop) time = Mathf::Repeat(time, clip_->length);
    for (Binding& binding : bindings_) binding.Write(binding.track->curve.Evaluate(time));
}

void BoundClip::Restore() {
    for (Binding& binding : bindings_) {
        const std::optional<int> channel = binding.track->channel;
        // Write takes a channel's number from x, so the original is spread. For channel 1 of (3,
        // 5, 7) it gets 5 throughout and changes only y, leaving the other channels to whoever set
        // them.
        binding.Write(channel ? Vector4::one * binding.original[*channel] : binding.original);
    }
}

void BoundClip::RaiseEvents(float from, float to) const {
    // Standing still or running backwards raises nothing.
    if (clip_->events.empty() || to <= from) return;
    // A listener may restart or rebind the player that owns this object.
    const Ptr<AnimationClip> clip = clip_;
    // From the first listener on, this object may be gone, so the loop uses only locals and tests
    // the handle before each event.
    const Handle<SceneNode> root = root_;
    const float length = clip->length;
    if (!clip->loop && to >= length) {
        // The end was passed in an earlier step, so its events are already out. The test for from
        // > 0 lets a clip of length 0 still raise its events in the step that starts at 0.
        if (from >= length && from > 0) return;
        // Reaching the end raises whatever is left, including an event exactly at the length,
        // which the half-open range would leave out.
        to = Mathf::Infinity;
    }

    // An event at the very end of a lap falls on the start of the next, so the search begins one
    // lap early. With a length of 2 and an event at 2, a step from 2.0 to 2.1 is in lap 1, but the
    // event belongs to lap 0.
    const int firstLap = clip->loop ? Mathf::FloorToInt(from / length) - 1 : 0;
    const int lastLap = clip->loop ? Mathf::FloorToInt(to / length) : 0;
    for (int lap = std::max(firstLap, 0); lap <= lastLap; ++lap) {
        for (const AnimationEvent& event : clip->events) {
            const float time = event.time + static_cast<float>(lap) * length;
            if (time < from || time >= to || !root) continue;
            for (auto* listener : root->GetComponents<IAnimationEventListener>())
                listener->OnAnimationEvent(event.name);
        }
    }
}

Vector4 BoundClip::Binding::Read() const {
    const Transform& transform = component->transform();
    switch (track->target) {
        case Target::Position: return Vector4(transform.localPosition());
        case Target::Offset: return Vector4(offset);
        case Target::Rotation: return Vector4(transform.localEulerAngles());
        case Target::Scale: return Vector4(transform.localScale());
        case Target::Active: return component->sceneNode().activeSelf() ? Vector4::one : Vector4::zero;
        case Target::Uniform:
            return Require(static_cast<Renderer&>(*component).material()).GetVector(track->uniform);
        case Target::Field:
            return CodecOf(*track->member->type)->unpack(track->member->Get(Reflected(*component)));
    }
    return {};
}

void BoundClip::Binding::Write(Vector4 value) {
    if (!component) return;
    Vector4 current = Read();
    if (track->channel) {
        // Only one component comes from the curve; the others keep what the target holds now.
        const float number = value.x;
        value = current;
        value[*track->channel] = number;
    }
    Transform& transform = component->transform();
    // Whoever else has placed the node since the last write has placed it without the offset.
    if (track->target == Target::Offset && PlaceOf(transform) != leftAt) current = {};
    // Skipping equal values spares the setters and OnFieldsChanged. An offset must go on even so,
    // because the node may have been placed anew and leftAt has to follow.
    if (value == current && track->target != Target::Offset) return;

    switch (track->target) {
        case Target::Position: return transform.SetLocalPosition(value.xyz());
        case Target::Offset:
            offset = value.xyz();
            // The old offset is swapped for the new one. A node at 12 with offset 2 goes to 13 for
            // offset 3; had something else moved it to 20, the old offset would count as 0 and it
            // would go to 23.
            if (offset != current.xyz())
                transform.SetLocalPosition(transform.localPosition() - current.xyz() + offset);
            // Read back rather than computed, so that the exact comparison in the next Write sees
            // just what the transform reports.
            leftAt = PlaceOf(transform);
            return;
        case Target::Rotation: return transform.SetLocalEulerAngles(value.xyz());
        case Target::Scale: return transform.SetLocalScale(value.xyz());
        case Target::Active: return component->sceneNode().SetActive(value.x >= 0.5f);
        case Target::Uniform:
            return static_cast<Renderer&>(*component).material()->SetVector(track->uniform, value);
        case Target::Field:
            track->member->Set(Reflected(*component), CodecOf(*track->member->type)->pack(value));
            return component->OnFieldsChanged();
    }
}

}  // namespace Tav
