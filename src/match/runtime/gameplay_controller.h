// The one way in which the player changes a running match. Every command acts between two steps, so the next
// step sees it.
#pragma once

#include <vector>

#include "content/fwd.h"
#include "match/runtime/world_property.h"
#include "simulation/world/commands.h"

namespace Tav::Kel {

class IAIManager;
class IClock;

class IGamePlayInput : public virtual Object {
public:
    virtual void CastAuto(int actionIndex) = 0;
    virtual void CastAtPoint(int actionIndex, UVector3 worldPoint) = 0;
    virtual void EnqueueCommand(const SyncCommandInput& input) = 0;
    /// Gives the match up, and stamps everybody who is still running as finished.
    virtual void Abandon() = 0;
    /// Brings the dead player back after the track's respawn time.
    virtual void Revive() = 0;
    /// Declines the revive, which lets the standings be decided.
    virtual void DropRevive() = 0;
};

class IGamePlayCheatInput : public virtual Object {
public:
    virtual void WinRace() = 0;
    virtual void CheatKillSelf() = 0;
    virtual void CheatKillTeammate() = 0;
    virtual void CheatKillRandomOpponent() = 0;
    virtual void CheatSpawnSupplyDrop() = 0;
    virtual void CheatBotsDisablePickupSupplyDrops() = 0;
    virtual void CheatClearPerks() = 0;
    virtual void CheatRestoreFullHp() = 0;
    virtual void CheatPickUpSupply(const SupplyRef* supplyRef) = 0;
    virtual void CheatSetPet(int playerIndex, const PetRef* petRef) = 0;
    virtual void CheatSetInvulnerable() = 0;
};

class IGameplayController : public IGamePlayInput, public IGamePlayCheatInput {};

/// Writes straight into the match state, stamping commands with the clock of the current frame.
class GameplayController_Offline final : public IGameplayController {
public:
    GameplayController_Offline(WorldProperty world, Ptr<const IClock> clock, Ptr<IAIManager> aiManager);

    void CastAuto(int actionIndex) override;
    void CastAtPoint(int actionIndex, UVector3 worldPoint) override;
    void EnqueueCommand(const SyncCommandInput& input) override;
    void Abandon() override;
    void Revive() override;
    void DropRevive() override;

    void WinRace() override;
    void CheatKillSelf() override;
    void CheatKillTeammate() override;
    void CheatKillRandomOpponent() override;
    void CheatSpawnSupplyDrop() override;
    void CheatBotsDisablePickupSupplyDrops() override;
    void CheatClearPerks() override;
    void CheatRestoreFullHp() override;
    void CheatPickUpSupply(const SupplyRef* supplyRef) override;
    void CheatSetPet(int playerIndex, const PetRef* petRef) override;
    void CheatSetInvulnerable() override;

private:
    World& world() const { return *world_.Value(); }
    void KillOneOf(const std::vector<IReadOnlyPlayer*>& victims);

    WorldProperty world_;
    Ptr<const IClock> clock_;
    Ptr<IAIManager> aiManager_;
};

}  // namespace Tav::Kel
