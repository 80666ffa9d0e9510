// The HUD as mission scripts and the greetings know it. The `hud` layer implements these: `HUDModel` is an
// `IHUDControls`, `HUDPresenter` an `IHUDPresenter`, and `HUDElementPresenter` inherits
// `IHUDElementPresenter` virtually. Scripts call them by name, so all that is declared here is registered by
// `RegisterMatchTypes`.
#pragma once

#include <cstdint>
#include <vector>

#include "runtime/reactive/observable.h"

namespace Tav::Kel {

// The control states are replaced as a whole. Their defaults are those at the start of a match.

struct MoveControlsState {
    bool visible = true;
    bool dragEnabled = true;
    bool dragHintEnabled = false;

    bool operator==(const MoveControlsState&) const = default;
};

enum class ShootHintMode : int32_t { None = 0, Tap = 1, Drag = 2, DragOverTap = 3 };

struct ShootControlsState {
    bool visible = true;
    bool tapEnabled = true;
    bool dragEnabled = true;
    ShootHintMode hintMode = ShootHintMode::None;

    bool operator==(const ShootControlsState&) const = default;
};

struct SupplyControlsState {
    bool chargingHintEnabled = false;  ///< On a drop that has yet to land.
    bool chargedHintEnabled = false;   ///< On one that can be picked up.

    bool operator==(const SupplyControlsState&) const = default;
};

class IHUDControls : public virtual Object {
public:
    virtual void SetupMoveControls(MoveControlsState state) = 0;
    virtual void SetupShootControls(ShootControlsState state) = 0;
    virtual void SetupSupplyControls(SupplyControlsState state) = 0;
};

/// Something that a script has added to the HUD.
class IHUDElementPresenter : public virtual Object {
public:
    virtual Observable<Unit> onDestroy() const = 0;
    virtual void SetVisible(bool value) = 0;
    /// Asks its holder, through `onDestroy`, to take it away.
    virtual void Destroy() = 0;
};

class IHealthBarPresenter : public virtual IHUDElementPresenter {
public:
    virtual void SetValues(float value, float minValue, float maxValue) = 0;
};

class IWaveCounterPresenter : public virtual IHUDElementPresenter {
public:
    virtual void SetWavesCount(int count, int totalCount) = 0;
    virtual void SetTimerVisible(bool value) = 0;
    /// In seconds.
    virtual void SetTimer(float timeLeft) = 0;
};

class IWavesProgressBarPresenter : public virtual IHUDElementPresenter {
public:
    virtual void SetValue(float value) = 0;
    virtual void SetMaxValue(float value) = 0;
    virtual void SetIndicators(const std::vector<float>& values) = 0;
};

class IHUDPresenter : public IHUDControls {
public:
    /// Each call adds a new element.
    virtual Ptr<IHealthBarPresenter> CreateHealthBar() = 0;
    virtual Ptr<IWaveCounterPresenter> CreateWavesCounter() = 0;
    virtual Ptr<IWavesProgressBarPresenter> CreateWavesProgressBar() = 0;
    virtual void SetBasicInstructionsEnabled(bool value) = 0;
};

}  // namespace Tav::Kel
