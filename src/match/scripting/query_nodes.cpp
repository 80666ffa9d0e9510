// Nodes that hand the match to a script. Each output is worked out when it is read.
#include <algorithm>

#include "foundation/math/conversions.h"
#include "match/scripting/flow_controller.h"
#include "match/scripting/flow_manager.h"
#include "match/scripting/hud_contracts.h"
#include "match/scripting/mission_nodes.h"
#include "rules/rules/play_rules.h"
#include "runtime/reflection/type_registry.h"
#include "services/analytics/game_analytics.h"
#include "simulation/world/world.h"

namespace Tav::Kel {
namespace {

using FlowNodeExtensions::RegisterInOutPorts;

// Gives out the global as it stands, so the value is null outside a match. GetHUD and GetRules do
// the same, while the nodes that go through `Require` insist on an open match.
class GetAnalytic final : public FlowNode {
    void RegisterPorts() override {
        AddValueOutput("Self", [] { return FlowGlobals::analytic; });
        // Without an action the flow just passes through, so the node can also sit within a chain
        // of actions.
        RegisterInOutPorts(*this);
    }
};

class GetHUD final : public FlowNode {
    void RegisterPorts() override {
        AddValueOutput("HUD", [] { return FlowGlobals::hud; });
    }
};

class GetMissionWaveData final : public FlowNode {
    void RegisterPorts() override {
        AddValueOutput("waveData", [] { return Require(FlowGlobals::controller).GetMissionWaveData(); });
    }
};

class GetPlayer final : public FlowNode {
    void RegisterPorts() override {
        // The return type is spelled out so that the port has exactly the type for which the
        // conversion to `UnitLink` is registered below. Unit 0 is taken as the player.
        AddValueOutput(
            "Self", []() -> const PlayerState* { return &Require(FlowGlobals::world).GetUnit(0).state(); });
    }
};

class GetRules final : public FlowNode {
    void RegisterPorts() override {
        AddValueOutput("Self", [] { return FlowGlobals::rules; });
        RegisterInOutPorts(*this);
    }
};

/// The units of the world, destroyed ones included, as they are whenever it is used as a list.
struct UnitSequence {
    // If false, units that are still appearing are left out.
    bool includeSpawning = false;
};

// Makes a new list for each conversion, in the order in which the world gives its units. It does
// not look at their activity, which is why destroyed ones are in it.
std::vector<UnitLink> Enumerate(const UnitSequence& sequence) {
    std::vector<UnitLink> links;
    for (const Player& unit : Require(FlowGlobals::world).GetUnits(sequence.includeSpawning)) {
        links.emplace_back(unit.state());
    }
    return links;
}

class GetUnits final : public FlowNode {
    void RegisterPorts() override {
        const ValueInput<bool> includeSpawning = AddValueInput<bool>("includeSpawning");
        // Only the flag is read here; the world's units are not walked until Enumerate runs.
        AddValueOutput("unitLinks", [=] { return UnitSequence{includeSpawning.value()}; });
        RegisterInOutPorts(*this);
    }
};

/// The units of other teams than the user's that are not destroyed, those still appearing included.
class CountEnemies final : public FlowNode {
    void RegisterPorts() override {
        AddValueOutput("Value", [] {
            const World& world = Require(FlowGlobals::world);
            // The own team is looked up once, before counting. If the user is in team 0 and team 1
            // has three units, one of them dead, the result is 2.
            const auto isEnemy = [ownTeam = world.self().state().teamIndex](const Player& unit) {
                return unit.state().teamIndex != ownTeam &&
                       unit.simulatedActivity() != PlayerActivity::IsDead;
            };
            // `true` brings in the units still appearing. The cast turns the range's own count
            // type into the plain int of the port.
            return static_cast<int>(std::ranges::count_if(world.GetUnits(true), isEnemy));
        });
    }
};

class IsGameRestored final : public FlowNode {
    void RegisterPorts() override {
        AddValueOutput("restored", [] { return Require(FlowGlobals::controller).IsGameRestored(); });
    }
};

class SelectRandomSupply final : public FlowNode {
    void RegisterPorts() override {
        // Each read asks the controller again, so two reads may name different supplies; a script
        // that needs the same one twice has to keep it.
        AddValueOutput("supplyId", [] { return Require(FlowGlobals::controller).SelectRandomSupply(); });
    }
};

class TimeElapsed final : public FlowNode {
    void RegisterPorts() override {
        AddValueOutput("Value", [] { return Require(FlowGlobals::controller).GetTimeElapsed(); });
    }
};

class GetPlayerName final : public FlowNode {
    void RegisterPorts() override {
        // A null player is caught by `Require` when the output is read, not when the ports are set
        // up. IsSelfOnly works alike.
        const auto player = AddValueInput<IReadOnlyPlayer*>("player");
        AddValueOutput("Value", [=] { return Require(player.value()).state().nickName; });
    }
};

class IsSelfOnly final : public FlowNode {
    void RegisterPorts() override {
        const auto player = AddValueInput<IReadOnlyPlayer*>("player");
        AddValueOutput("Value", [=] { return Require(player.value()).state().isSelf; });
    }
};

class TutorialStatus final : public FlowNode {
    void RegisterPorts() override {
        // The function itself is the getter. It reads the flag stored by the last Reset, and gives
        // false before the first one and after Clear.
        AddValueOutput("active", &FlowManager::IsTutorialEnable);
        RegisterInOutPorts(*this);
    }
};

// Takes its pointer by const reference, the same form of parameter as the other conversions have.
// A null player is refused, since there is no unit to link to.
UnitLink LinkOf(const PlayerState* const& player) {
    return UnitLink(Require(player));
}

// This and ToEngineVector give the two vector conversions functions with one exact signature,
// whose addresses can serve as template arguments.
UVector3 FromEngineVector(const Vector3& vector) {
    return ToEngineLess(vector);
}

Vector3 ToEngineVector(const UVector3& vector) {
    return ToEngine(vector);
}

}  // namespace

void RegisterQueryNodes(TypeRegistry& types) {
    types.Class<GetAnalytic, FlowNode>("GetAnalytic");
    types.Class<GetHUD, FlowNode>("GetHUD");
    types.Class<GetMissionWaveData, FlowNode>("GetMissionWaveData");
    types.Class<GetPlayer, FlowNode>("GetPlayer");
    types.Class<GetRules, FlowNode>("GetRules");
    types.Class<GetUnits, FlowNode>("GetUnits");
    types.Class<CountEnemies, FlowNode>("CountEnemies");
    types.Class<IsGameRestored, FlowNode>("IsGameRestored");
    types.Class<SelectRandomSupply, FlowNode>("SelectRandomSupply");
    types.Class<TimeElapsed, FlowNode>("TimeElapsed");
    types.Class<GetPlayerName, FlowNode>("GetPlayerName");
    types.Class<IsSelfOnly, FlowNode>("IsSelfOnly");
    types.Class<TutorialStatus, FlowNode>("TutorialStatus");

    // Each line lets an output of the first type feed an input of the second: the player from
    // GetPlayer can go straight into a "unitLink" input. A conversion works one way only, so the
    // vectors need two.
    FlowConversions::Add<UnitSequence, std::vector<UnitLink>, &Enumerate>();
    FlowConversions::Add<const PlayerState*, UnitLink, &LinkOf>();
    FlowConversions::Add<Vector3, UVector3, &FromEngineVector>();
    FlowConversions::Add<UVector3, Vector3, &ToEngineVector>();
}

}  // namespace Tav::Kel
