// Nodes that change the match, each by one call, and then pass the flow on. A failure ends the flow there.
#include <cmath>

#include "content/combat/supplies.h"
#include "foundation/math/conversions.h"
#include "match/scripting/flow_controller.h"
#include "match/scripting/flow_manager.h"
#include "match/scripting/hud_contracts.h"
#include "match/scripting/mission_nodes.h"
#include "runtime/base/arithmetic.h"
#include "runtime/reflection/type_registry.h"
#include "simulation/scene/level_components.h"
#include "simulation/world/world.h"

namespace Tav::Kel {
namespace {

using FlowNodeExtensions::RegisterInOutPorts;

// Looked up each time an action runs, not in RegisterPorts, so registering ports needs no
// controller and no node keeps one.
IFlowController& Controller() {
    return Require(FlowGlobals::controller);
}

// RegisterPorts shows the pattern that many nodes here share. It declares the inputs and keeps
// only their handles, and the lambda calls value() when a flow arrives, so each run sees the
// inputs as they are then. The handles are locals, so the lambda has to capture them by copy.
class GiveSupplyDrop final : public FlowNode {
    void RegisterPorts() override {
        const auto target = AddValueInput<UnitLink>("target");
        const auto supplyId = AddValueInput<std::string>("supplyId");
        RegisterInOutPorts(*this, [=] { Controller().GiveSupplyDrop(target.value(), supplyId.value()); });
    }
};

// In a mission that has stars, an empty list makes the controller throw, which stops the flow
// before the output. In a mission without stars, the list is not looked at.
class InitSupplyStars final : public FlowNode {
    void RegisterPorts() override {
        RegisterInOutPorts(*this, [waves = AddValueInput<std::vector<float>>("waves")] {
            std::vector<int> seconds;
            for (const float time : waves.value()) {
                // Rounds up to whole seconds, so a wave time never moves earlier: 12.1 becomes 13,
                // and 12.0 stays 12.
                seconds.push_back(ToInt(std::ceil(time)));
            }
            Controller().InitializeStarsForMission(seconds);
        });
    }
};

// Takes no inputs, because the range of boss health comes from the star record of the mission. A
// match without a mission still throws, since the controller asks for the mission first.
class InitSupplyStarsOnBoss final : public FlowNode {
    void RegisterPorts() override {
        RegisterInOutPorts(*this, [] { Controller().InitializeStarsForForBosses(); });
    }
};

class ResolveEffectAtPointNode final : public FlowNode {
    void RegisterPorts() override {
        const auto caster = AddValueInput<UnitLink>("caster");
        const auto targetPos = AddValueInput<UVector3>("targetPos");
        const auto effectId = AddValueInput<std::string>("effectId");
        // Read from the input on request and not stored by the run, so a later node can take the
        // caster from here even if this node's flow has not arrived yet.
        AddValueOutput("caster", [=] { return caster.value(); });
        RegisterInOutPorts(*this, [=] {
            Controller().ResolveEffectAtPoint(caster.value(), targetPos.value(), effectId.value());
        });
    }
};

// Both links are handed on as outputs, so a chain of effects can be wired from node to node.
class ResolveEffectOnTargetNode final : public FlowNode {
    void RegisterPorts() override {
        const auto target = AddValueInput<UnitLink>("target");
        const auto caster = AddValueInput<UnitLink>("caster");
        const auto effectId = AddValueInput<std::string>("effectId");
        AddValueOutput("target", [=] { return target.value(); });
        AddValueOutput("caster", [=] { return caster.value(); });
        RegisterInOutPorts(*this, [=] {
            // The link is read once, so the test and the call below see the same caster. Without a
            // caster, the effect is resolved from the target's own position with no direction.
            // With one, it comes from the caster's position, and a projectile effect becomes a
            // launch by the caster.
            if (const UnitLink casterLink = caster.value(); casterLink.IsNull()) {
                Controller().ResolveEffectOnTarget(target.value(), effectId.value());
            } else {
                Controller().ResolveEffectOnTarget(target.value(), casterLink, effectId.value());
            }
        });
    }
};

class SetUnitLookAtMode final : public FlowNode {
    void RegisterPorts() override {
        const auto unitLink = AddValueInput<UnitLink>("unitLink");
        const auto lookAt = AddValueInput<LookAtMode>("lookAt");
        // Writes to the unit's state directly, not through the controller. The link is resolved
        // when the flow arrives, so the unit may be spawned long after the ports were registered.
        RegisterInOutPorts(*this, [=] { unitLink.value().Resolve().lookAtMode = lookAt.value(); });
    }
};

class ShowLevelElement final : public FlowNode {
    void RegisterPorts() override {
        const auto tag = AddValueInput<std::string>("tag");
        const auto visible = AddValueInput<bool>("visible");
        // The elements are reached by a static call with the tag, so this node needs no
        // controller. The same node shows or hides, depending on `visible`.
        RegisterInOutPorts(*this,
                           [=] { LevelElement::SetElementsWithTagVisible(tag.value(), visible.value()); });
    }
};

// Captures `this` and not a handle, because the action has to store its result where the output
// can read it later.
class CreateHealthBar final : public FlowNode {
    void RegisterPorts() override {
        AddValueOutput("healthBar", [this] { return healthBar_; });
        RegisterInOutPorts(*this, [this] { healthBar_ = Require(FlowGlobals::hud).CreateHealthBar(); });
    }

    // Set by the flow, so read the output only after the flow has passed. A second run replaces
    // the pointer, and the node then no longer refers to the earlier bar.
    Ptr<IHealthBarPresenter> healthBar_;
};

// No action is given, so the flow goes straight from the input to the output and the match is left
// as it was.
class TriggerStageActions final : public FlowNode {
    void RegisterPorts() override { RegisterInOutPorts(*this); }
};

// The flow goes on even when no supply has the tag, and the script is not told. When a supply is
// found but no point has `pointTag`, the controller throws and the flow stops.
// TrySpawnRandomStageSupply is the node that reports the outcome.
class SpawnNextSupplyDrop final : public FlowNode {
    void RegisterPorts() override {
        const auto delay = AddValueInput<float>("delay");
        const auto supplyTag = AddValueInput<std::string>("supplyTag");
        const auto pointTag = AddValueInput<std::string>("pointTag");
        RegisterInOutPorts(*this, [=] {
            Controller().SpawnNextSupplyDrop(delay.value(), supplyTag.value(), pointTag.value());
        });
    }
};

class SpawnSupplyDrop final : public FlowNode {
    void RegisterPorts() override {
        const auto supplyId = AddValueInput<std::string>("supplyId");
        const auto position = AddValueInput<Vector3>("position");
        const auto delay = AddValueInput<float>("delay");
        RegisterInOutPorts(*this, [=] {
            // Marks the drop as placed by the script. Drops that the controller draws itself are
            // marked `Timer`.
            Controller().SpawnSupplyDrop(supplyId.value(), position.value(), delay.value(),
                                         SupplySource::Manual);
        });
    }
};

/// Always at the first point with the tag.
class SpawnUnitAtPoint final : public FlowNode {
    // The inputs are members here, because Spawn is a method of its own and could not see locals
    // of RegisterPorts.
    void RegisterPorts() override {
        spawnDelay_ = AddValueInput<float>("spawnDelay");
        unitData_ = AddValueInput<Ptr<UnitDataHolder>>("unitData");
        unitTag_ = AddValueInput<std::string>("unitTag");
        spawnPointTag_ = AddValueInput<std::string>("spawnPointTag");
        AddValueOutput("unitLink", [this] { return unitLink_; });
        RegisterInOutPorts(*this, [this] { Spawn(); });
    }

    void Spawn() {
        // Read once, so the search and the error message use the same tag.
        const std::string pointTag = spawnPointTag_.value();
        const auto* points =
            Require(FlowGlobals::world).levelManager().TryGetSpawnPoints(scriptedTeamIndex, pointTag);
        if (!points) {
            throw InvalidOperationException("No spawn points with tag '" + pointTag + "' found");
        }
        const LevelData::SpawnPoint& point = points->front();
        // Held in a local for the rest of the method, because `data` is a reference into the
        // holder.
        const Ptr<UnitDataHolder> holder = unitData_.value();
        const UnitData& data = Require(holder).data;
        IFlowController& controller = Controller();
        // Level 1 is used only in a match without a mission. The two coefficients multiply, as in
        // SendWave: a unit with 1.2 in a match with 1.5 gets 1.8 times its stats.
        unitLink_ = controller.SpawnUnit(spawnDelay_.value(), data, controller.GetDesiredBotLevelOrDefault(1),
                                         scriptedTeamIndex, unitTag_.value(), ToEngine(point.position),
                                         ToEngine(point.rotation * UVector3::forward),
                                         data.statsCoeff * controller.GetPveStatsCoeff());
    }

    ValueInput<float> spawnDelay_;
    ValueInput<Ptr<UnitDataHolder>> unitData_;
    ValueInput<std::string> unitTag_;
    ValueInput<std::string> spawnPointTag_;
    // The unit of the latest run only. If Spawn throws, the link of the run before stays.
    UnitLink unitLink_;
};

class SpawnUnits final : public FlowNode {
    void RegisterPorts() override {
        const auto units = AddValueInput<WaveData>("units");
        AddValueOutput("unitLinks", [this] { return unitLinks_; });
        // Each run replaces the whole list and does not add to it. The assignment comes after
        // SendWave has returned, so a wave that throws leaves the previous links in place.
        RegisterInOutPorts(*this, [this, units] { unitLinks_ = Controller().SendWave(units.value()); });
    }

    std::vector<UnitLink> unitLinks_;
};

// Declares its own ports instead of using RegisterInOutPorts, since it has to choose between two
// outputs.
class TrySpawnRandomStageSupply final : public FlowNode {
    void RegisterPorts() override {
        const FlowOutput* success = AddFlowOutput("success");
        const FlowOutput* failure = AddFlowOutput("failure");
        const auto customPos = AddValueInput<Vector3>("customPos");
        const auto useCustomPos = AddValueInput<bool>("useCustomPos");
        AddValueOutput("supplyId", [this] { return supplyId_; });
        AddFlowInput("In", [=, this](const Flow& flow) {
            // `customPos` is read only when `useCustomPos` is true. Otherwise the empty optional
            // tells the controller to draw one of the level's supply points.
            const auto position = useCustomPos.value() ? std::optional(customPos.value()) : std::nullopt;
            const SupplyRef* supply = Controller().TrySpawnRandomStageSupply(position);
            // Stored before either output is called, because the nodes behind it may read
            // "supplyId" at once. After a failure the id is empty, so no id of an earlier run is
            // left over.
            supplyId_ = supply ? supply->id.id() : "";
            (supply ? success : failure)->Call(flow);
        });
    }

    std::string supplyId_;
};

}  // namespace

// The string is the registered name and is independent of the class name: ResolveEffectAtPointNode
// is registered without its suffix. A class can be renamed freely as long as its string stays the
// same.
void RegisterActionNodes(TypeRegistry& types) {
    types.Class<GiveSupplyDrop, FlowNode>("GiveSupplyDrop");
    types.Class<InitSupplyStars, FlowNode>("InitSupplyStars");
    types.Class<InitSupplyStarsOnBoss, FlowNode>("InitSupplyStarsOnBoss");
    types.Class<ResolveEffectAtPointNode, FlowNode>("ResolveEffectAtPoint");
    types.Class<ResolveEffectOnTargetNode, FlowNode>("ResolveEffectOnTarget");
    types.Class<SetUnitLookAtMode, FlowNode>("SetUnitLookAtMode");
    types.Class<ShowLevelElement, FlowNode>("ShowLevelElement");
    types.Class<CreateHealthBar, FlowNode>("CreateHealthBar");
    types.Class<TriggerStageActions, FlowNode>("TriggerStageActions");
    types.Class<SpawnNextSupplyDrop, FlowNode>("SpawnNextSupplyDrop");
    types.Class<SpawnSupplyDrop, FlowNode>("SpawnSupplyDrop");
    types.Class<SpawnUnitAtPoint, FlowNode>("SpawnUnitAtPoint");
    types.Class<SpawnUnits, FlowNode>("SpawnUnits");
    types.Class<TrySpawnRandomStageSupply, FlowNode>("TrySpawnRandomStageSupply");
}

}  // namespace Tav::Kel
