// The one entry through which a mission script changes a running match. Every choice is a function of the
// match state, so equal matches get equal waves, drops and stars. A failure rolls nothing back.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "match/scripting/unit_data.h"
#include "runtime/math/vector.h"
#include "simulation/effects/cast_context.h"
#include "simulation/world/simulation_parameters.h"
#include "simulation/world/supplies.h"

namespace Tav {
class IReference;
}

namespace Tav::Kel {

class IAIManager;

/// The team of every unit that a script sends.
inline constexpr int scriptedTeamIndex = 1;

/// Times are seconds, and ids are those of reference records.
class IFlowController : public virtual Object {
public:
    /// Throws in a match without a mission.
    virtual const MissionRef* GetMissionRef() const = 0;
    /// One item for each of the mission's unit actions.
    virtual WaveData GetMissionWaveData() const = 0;
    virtual float GetPveStatsCoeff() const = 0;
    virtual int GetDesiredBotLevelOrDefault(int defaultLevel) const = 0;
    /// Since the start of the race.
    virtual float GetTimeElapsed() const = 0;

    /// The same until the next drop. Throws when there is none to pick.
    virtual std::string SelectRandomSupply() const = 0;
    /// An empty tag selects all. Does nothing when no supply fits, and throws when no point does.
    virtual void SpawnNextSupplyDrop(float delay, const std::string& supplyTag,
                                     const std::string& pointTag) = 0;
    /// Lands on the ground, whatever the height of `position`.
    virtual void SpawnSupplyDrop(const std::string& supplyId, Vector3 position, float delay,
                                 SupplySource source) = 0;

    /// No two units of one call share a spawn point.
    virtual std::vector<UnitLink> SendWave(const WaveData& collection) = 0;
    virtual UnitLink SpawnUnit(float delay, const UnitData& unitData, int desiredLevel, int teamIndex,
                               const std::optional<std::string>& tag, Vector3 position, Vector3 direction,
                               float statsCoeff) = 0;

    virtual void ResolveEffectOnTarget(UnitLink target, const std::string& effectId) = 0;
    /// With these two, a projectile is launched by the next step, like any shot of the caster.
    virtual void ResolveEffectOnTarget(UnitLink target, UnitLink caster, const std::string& effectId) = 0;
    virtual void ResolveEffectAtPoint(UnitLink caster, UVector3 point, const std::string& effectId) = 0;
    virtual void GiveSupplyDrop(UnitLink target, const std::string& supplyId) = 0;

    /// Lets the match be won.
    virtual void SetCompleted() = 0;

    /// Both do nothing in a mission without stars. `value` holds the times of the waves, from now.
    virtual void InitializeStarsForMission(const std::vector<int>& value) = 0;
    virtual void InitializeStarsForForBosses() = 0;

    /// The match resumes an unfinished region run.
    virtual bool IsGameRestored() const = 0;
    /// Drops what the mission's random-supply action names. Returns the supply, or null if nothing was
    /// dropped.
    virtual const SupplyRef* TrySpawnRandomStageSupply(std::optional<Vector3> customPos) = 0;
};

/// Keeps no state of its own.
class FlowController final : public IFlowController {
public:
    /// `defaultAIPreset` may be null.
    FlowController(Ptr<World> world, Ptr<IReference> reference, Ptr<IAIManager> aiManager,
                   const AIBotPresetHolder* defaultAIPreset, SimulationParameters simParameters);

    const MissionRef* GetMissionRef() const override;
    WaveData GetMissionWaveData() const override;
    float GetPveStatsCoeff() const override;
    int GetDesiredBotLevelOrDefault(int defaultLevel) const override;
    float GetTimeElapsed() const override;
    std::string SelectRandomSupply() const override;
    void SpawnNextSupplyDrop(float delay, const std::string& supplyTag, const std::string& pointTag) override;
    void SpawnSupplyDrop(const std::string& supplyId, Vector3 position, float delay,
                         SupplySource source) override;
    std::vector<UnitLink> SendWave(const WaveData& collection) override;
    UnitLink SpawnUnit(float delay, const UnitData& unitData, int desiredLevel, int teamIndex,
                       const std::optional<std::string>& tag, Vector3 position, Vector3 direction,
                       float statsCoeff) override;
    void ResolveEffectOnTarget(UnitLink target, const std::string& effectId) override;
    void ResolveEffectOnTarget(UnitLink target, UnitLink caster, const std::string& effectId) override;
    void ResolveEffectAtPoint(UnitLink caster, UVector3 point, const std::string& effectId) override;
    void GiveSupplyDrop(UnitLink target, const std::string& supplyId) override;
    void SetCompleted() override;
    void InitializeStarsForMission(const std::vector<int>& value) override;
    void InitializeStarsForForBosses() override;
    bool IsGameRestored() const override { return simParameters_.restored; }
    const SupplyRef* TrySpawnRandomStageSupply(std::optional<Vector3> customPos) override;

private:
    /// Returns how long the marker stays.
    float AddSpawnMarker(const Player& unit, float delay);
    void AttachBot(const UnitData& unitData, int unitId);
    CastContext NextCastContext(const std::string& effectId, int casterId);

    int32_t SupplySeed() const;
    const SupplyRef* PickSupply(const std::string& supplyTag) const;
    const SupplyRef* DropNextSupply(float delay, const std::string& supplyTag, const std::string& pointTag,
                                    std::optional<Vector3> customPos);
    void Drop(const SupplyRef* supply, UVector3 position, float delay, SupplySource source);

    /// A star that is not in the world yet, and the value drawn for it.
    struct DrawnStar {
        Ptr<SupplyStar> star;
        int value;
    };
    std::vector<DrawnStar> DrawStars(const MissionStarRef& config, int from, int to, int margin) const;

    Ptr<World> world_;
    Ptr<IReference> reference_;
    Ptr<IAIManager> aiManager_;
    const AIBotPresetHolder* defaultAIPreset_;  ///< A template, which lives as long as the engine.
    SimulationParameters simParameters_;
};

}  // namespace Tav::Kel
