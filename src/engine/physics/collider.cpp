/*
 * Finds overlapping colliders once a frame, tells the listeners on both nodes, and answers ray and
 * box queries. Colliders enter and leave the shared list in `PhysicsSystem` as they are enabled
 * and disabled, and both the contact search and the queries walk that list. Each collider turns
 * its local settings and its node's transform into a `ColliderShape` on demand, and the geometry
 * is worked out on those shapes. Contacts are remembered from one frame to the next, which is how
 * enter, stay and exit are told apart.
 */
#include "engine/physics/collider.h"

#include "engine/engine.h"
#include "engine/physics/shapes.h"
#include "engine/scene/transform.h"
#include "engine/system/guarded.h"

namespace Tav {
namespace {

/// Knows the enabled colliders, and which of them overlapped in the last frame.
class PhysicsSystem final : public EngineModule {
public:
    // Raw pointers, valid because `OnDisable` takes each one out. Enabling again puts a collider
    // at the end.
    std::vector<Collider*> colliders;

    void OnPhase(FramePhase phase) override {
        if (phase != FramePhase::Physics) {
            return;
        }
        // The new contacts are complete before the first message goes out, so what a listener
        // moves or disables does not alter this frame's set. Exits are sent ahead of enters and
        // stays.
        const std::vector<Contact> before = std::exchange(contacts_, FindContacts());
        for (const Contact& contact : before) {
            if (std::ranges::find(contacts_, contact) == contacts_.end()) {
                Send(contact, &ITriggerListener::OnTriggerExit);
            }
        }
        for (const Contact& contact : contacts_) {
            const bool isNew = std::ranges::find(before, contact) == before.end();
            Send(contact, isNew ? &ITriggerListener::OnTriggerEnter : &ITriggerListener::OnTriggerStay);
        }
    }

private:
    /// The older collider comes first.
    using Contact = std::pair<Handle<Collider>, Handle<Collider>>;
    using Message = void (ITriggerListener::*)(Collider&);

    std::vector<Contact> FindContacts() const {
        std::vector<Contact> contacts;
        // No contact can exist without a trigger, so the shapes need not be built.
        if (std::ranges::none_of(colliders, &Collider::isTrigger)) {
            return contacts;
        }
        std::vector<ColliderShape> shapes;
        std::vector<Bounds> bounds;
        for (const Collider* collider : colliders) {
            // Shapes and bounds share their indices with `colliders`; the loops below depend on
            // it.
            bounds.push_back(BoundsOf(shapes.emplace_back(collider->worldShape())));
        }
        for (size_t trigger = 0; trigger < colliders.size(); ++trigger) {
            for (size_t other = 0; colliders[trigger]->isTrigger && other < colliders.size(); ++other) {
                Collider* a = colliders[trigger];
                Collider* b = colliders[other];
                // Two triggers would meet twice, once from each side. With triggers at 1 and 3,
                // row 1 records the pair and row 3 skips it. A plain collider at 1 is still paired
                // with the trigger at 3, since it has no row of its own.
                const bool isSeenFromOtherSide = b->isTrigger && other < trigger;
                // The node test rules out a collider meeting itself or another on its own node.
                // The cheap bounds test comes before the exact one.
                if (!isSeenFromOtherSide && &a->sceneNode() != &b->sceneNode() &&
                    bounds[trigger].Intersects(bounds[other]) && Overlap(shapes[trigger], shapes[other])) {
                    // A fixed order makes the pair compare equal to last frame's even if the list
                    // was reordered in between; otherwise a lasting contact would exit and enter
                    // again.
                    contacts.push_back(a->instanceId() < b->instanceId() ? Contact(a, b) : Contact(b, a));
                }
            }
        }
        return contacts;
    }

    static void Send(const Contact& contact, Message message) {
        Send(contact.first, contact.second, message);
        Send(contact.second, contact.first, message);
    }

    static void Send(const Handle<Collider>& receiver, const Handle<Collider>& other, Message message) {
        const auto bothAreEnabled = [&] {
            return receiver && other && receiver->isActiveAndEnabled() && other->isActiveAndEnabled();
        };
        if (bothAreEnabled()) {
            for (const Handle<ITriggerListener> listener : receiver->GetComponents<ITriggerListener>()) {
                // Asked again for each listener, because the one before may have disabled or
                // destroyed either collider.
                if (listener && bothAreEnabled()) {
                    Guarded([&] { (listener.get()->*message)(*other); });
                }
            }
        }
    }

    std::vector<Contact> contacts_;
};

bool IsSelected(const Collider& collider, LayerMask layers, bool includeTriggers) {
    return layers.Contains(collider.sceneNode().layer()) && (includeTriggers || !collider.isTrigger);
}

}  // namespace

Bounds Collider::bounds() const {
    return BoundsOf(worldShape());
}

std::optional<RaycastHit> Collider::Raycast(const Ray& ray, float maxDistance) {
    std::optional<RaycastHit> hit = CastRay(worldShape(), ray, maxDistance);
    if (hit) {
        // `CastRay` knows only the shape and leaves this null.
        hit->collider = this;
    }
    return hit;
}

void Collider::OnEnable() {
    GetModule<PhysicsSystem>().colliders.push_back(this);
}

void Collider::OnDisable() {
    std::erase(GetModule<PhysicsSystem>().colliders, this);
}

ColliderShape BoxCollider::worldShape() const {
    const Transform& pose = transform();
    // `Abs` keeps the extents positive on mirrored nodes, as the overlap tests need: size 2 at
    // scale -3 gives 3.
    return {pose.TransformPoint(center), Vector3::Abs(Vector3::Scale(size, pose.worldScale())) / 2,
            pose.rotation()};
}

ColliderShape SphereCollider::worldShape() const {
    const Vector3 scale = Vector3::Abs(transform().worldScale());
    // The largest scale keeps the sphere round: radius 0.5 at scale (1, 2, -3) becomes 1.5.
    const float worldRadius = std::abs(radius) * std::max({scale.x, scale.y, scale.z});
    return {transform().TransformPoint(center), Vector3::one * worldRadius, Quaternion::identity, true};
}

std::optional<RaycastHit> Physics::Raycast(const Ray& ray, float maxDistance, LayerMask layers,
                                           bool includeTriggers) {
    std::optional<RaycastHit> nearest;
    for (Collider* collider : GetModule<PhysicsSystem>().colliders) {
        if (IsSelected(*collider, layers, includeTriggers)) {
            // Each hit shortens the ray for the colliders that follow, so a later hit is never
            // farther. At equal distance the later one wins.
            if (const auto hit = collider->Raycast(ray, nearest ? nearest->distance : maxDistance)) {
                nearest = hit;
            }
        }
    }
    return nearest;
}

int Physics::OverlapBox(const Vector3& center, const Vector3& halfExtents, const Quaternion& orientation,
                        std::span<Collider*> results, LayerMask layers, bool includeTriggers) {
    const ColliderShape box{center, Vector3::Abs(halfExtents), orientation};
    size_t count = 0;
    for (Collider* collider : GetModule<PhysicsSystem>().colliders) {
        // Once `results` is full, the remaining colliders are passed over. They are taken in list
        // order, not by distance.
        if (count < results.size() && IsSelected(*collider, layers, includeTriggers) &&
            Overlap(box, collider->worldShape())) {
            results[count++] = collider;
        }
    }
    return static_cast<int>(count);
}

}  // namespace Tav
