// The model of one unit in the arena. It only shows what it is told; `PlayerViewController` does the telling.
#pragma once

#include <optional>

#include "engine/scene/transform.h"
#include "match/scripting/unit_view.h"
#include "runtime/reactive/reactive_property.h"
#include "simulation/scene/level_components.h"

namespace Tav::Kel {

/// The parameters that a unit's animator controller may react to. Without an animator it does nothing.
class PlayerViewAnim {
public:
    explicit PlayerViewAnim(Animator* animator = nullptr);

    void DoShot() const { Trigger("MakeShot"); }
    void SetAlive() const { Trigger("IsAlive"); }
    void SetDead() const { Trigger("IsDead"); }
    void SetIsRunning(bool value) const;
    void RaceStart() const { SetIsRunning(true); }
    void SetSoundEffectsVolume(float value) const;

private:
    void Trigger(const char* name) const;

    Handle<Animator> animator_;
};

/// On the root of a unit's template, with all of its parts set.
class PlayerView final : public Component, public IVehicleView, public IUnitView {
public:
    Handle<Transform> Turret;   ///< Its forward is the aim.
    Handle<Transform> GunHole;  ///< The muzzle.
    Handle<Transform> Chassis;  ///< Its forward is the way the hull faces.
    Handle<Transform> FrontWheels;
    Handle<Transform> BackWheels;
    Handle<SceneNode> DeadStateFX;  ///< A template, shown where the unit is defeated.

    int Index = 0;  ///< The id of the unit.
    PlayerViewAnim playerViewAnim;

    int unitId() const override { return Index; }

    /// Smoothed: it trails the simulated position.
    Vector3 position() const { return transform().position(); }
    /// Moves the view, and rolls its wheels by the distance.
    void UpdateTransform(Vector3 newPosition);
    /// `position` as a property.
    const ReadOnlyReactiveProperty<Vector3>& pos();

    Vector3 chassisDirection() const { return Chassis->forward(); }
    void SetChassisDirection(Vector3 direction) { Chassis->SetForward(direction); }
    Vector3 turretDirection() const { return Turret->forward(); }
    void SetTurretDirection(Vector3 direction) { Turret->SetForward(direction); }
    Vector3 gunPosition() const { return GunHole->position(); }

    /// The local position, with its axes as (-x, z, y).
    Vector3 GetViewSubRootLocalPosition() const;

    /// Puts a node on the unit, so that it moves with it and is destroyed with it.
    void AttachToRoot(SceneNode& node);
    /// The same until the result is disposed, which leaves the node where it is then.
    [[nodiscard]] Disposable BindToRoot(SceneNode& node);

    /// Each call leaves one copy of `DeadStateFX`, which lasts as long as this view.
    void ShowDefeatState();

private:
    void OnAwake() override;

    std::optional<ReactiveProperty<Vector3>> pos_;
};

class IPlayerViewCollection : public virtual Object {
public:
    /// Throws KeyNotFoundException for a unit that is not among the world's units.
    virtual PlayerView& Get(int unitId) const = 0;
};

namespace PlayerViewFactory {

/// A fresh copy of the template `model`. `destructor` destroys it.
PlayerView& Create(const SceneNode& model, int playerIndex, Disposable& destructor);

}  // namespace PlayerViewFactory
}  // namespace Tav::Kel
