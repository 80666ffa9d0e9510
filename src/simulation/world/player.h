// The facade over one unit: its activity, its effects and its deck. It holds no state of its own and keeps
// its address as long as its `World` lives, so a caller may keep it across steps.
#pragma once

#include <cstdint>
#include <vector>

#include "simulation/world/simulation_fwd.h"
#include "simulation/world/unit_state.h"

namespace Tav::Kel {

enum class EnqueueCastCommandErrorCode : int32_t { None = 0, NoEnergy = 1, Respawning = 2, OutOfRange = 3 };

class Player {
public:
    /// What `AddEffect` returns for an effect that the unit does not take.
    static constexpr int64_t effectRefused = -1;

    Player(World& world, Ptr<PlayerState> playerState) : world_(world), state_(std::move(playerState)) {}
    Player(const Player&) = delete;
    Player& operator=(const Player&) = delete;

    void Reset(const Ptr<PlayerState>& playerState) { state_ = playerState; }

    PlayerState& state() { return *state_; }
    const PlayerState& state() const { return *state_; }
    World& world() { return world_; }
    const World& world() const { return world_; }
    int index() const { return state_->index; }
    const VehicleRef* vehicleRef() const { return state_->vehicleRef; }
    const Ptr<GameStatisticsForPlayer>& statistics() const { return state_->statistics; }

    PlayerActivity simulatedActivity() const {
        if (state_->timestampDeadMS != 0) {
            return PlayerActivity::IsDead;
        }
        const bool comesBack = state_->timestampRespawnMS != 0 || state_->timestampReviveMS != 0;
        return comesBack ? PlayerActivity::IsRespawning : PlayerActivity::IsRunning;
    }
    PlayerActivity syncedActivity() const { return simulatedActivity(); }
    bool isRunning() const { return simulatedActivity() == PlayerActivity::IsRunning; }

    /// The upgrade that the unit was made from.
    const VehicleUpgradeRef& upgradeRef() const;

    /// Gives the match up. The unit is out of health but never counts as destroyed.
    void Abandon();
    void PickupSupplyDrop(const SupplyRef* supplyRef);

    /// As of the start of the step; so are the answers of the operations below.
    const std::vector<Ptr<IEffectOnPlayer>>& effects() const { return state_->effects; }
    IEffectOnPlayer* FindEffect(int64_t effectId) const;
    bool HasImmunity(EffectClassification classification) const;

    /// The effect's new instance id, or `effectRefused` when the unit is not running or is immune.
    int64_t AddEffect(Ptr<IEffectOnPlayer> effect, const CastContext& context);
    void RemoveEffect(IEffectOnPlayer& effect);
    template <class Predicate>
    void RemoveEffectsIf(Predicate predicate) {
        for (const auto& effect : effects()) {
            if (predicate(*effect)) RemoveEffect(*effect);
        }
    }
    void RemoveAllEffects();
    /// Removes the channelled effects.
    void InterruptCast();

    const std::vector<Card>& actions() const { return state_->actions; }
    /// A third card replaces the one picked up before it.
    void AddCard(const CardRef* cardRef, int level);
    EnqueueCastCommandErrorCode CanCast(int actionIndex) const;

    /// Pays for the card and queues its launch for the next step. Any cast spends the picked-up card.
    /// Throws when `CanCast` refuses.
    void CastAtPoint(int actionIndex, UVector3 worldPoint, int32_t timestampMS);
    /// Casts at the automatic target, with recoil. Does nothing without a target.
    void CastAuto(int actionIndex, int32_t timestampMS);
    void EnqueueCommand(const SyncCommandInput& input, int32_t timestampMS);
    int32_t GenerateChildId();

private:
    void CastAtPointInternal(int actionIndex, UVector3 worldPoint, int32_t timestampMS, bool isAutomatic);
    float DrawRecoilAngle(int32_t timestampMS);
    void EndRespawnProtection();
    void OnDeckChanged();

    World& world_;
    Ptr<PlayerState> state_;
};

}  // namespace Tav::Kel
