// Nodes that start a flow when something happens in the match. Their value outputs hold the latest event.
#include <algorithm>

#include "content/abilities/abilities.h"
#include "content/combat/cards.h"
#include "content/combat/effects.h"
#include "content/combat/supplies.h"
#include "engine/flow/flow_graph.h"
#include "engine/physics/collider.h"
#include "foundation/math/conversions.h"
#include "match/scripting/flow_controller.h"
#include "match/scripting/flow_manager.h"
#include "match/scripting/flow_script_access.h"
#include "match/scripting/mission_nodes.h"
#include "match/scripting/unit_view.h"
#include "reference/reference.h"
#include "runtime/reflection/type_registry.h"
#include "simulation/world/world.h"

namespace Tav::Kel {
namespace {

/// Fires its first flow output once for each event of the step that it accepts.
template <class TEvent>
class WorldEventNode : public FlowNode {
    /// Stores the outputs. False to pass the event over.
    virtual bool Accept(const Ptr<TEvent>& event) = 0;

    // Walks the world's events on every graph update. The local pointer keeps the world alive
    // during the walk, even if a flow that is called changes the global one.
    void OnGraphUpdate() final {
        const Ptr<World> world = FlowGlobals::world;
        for (const Ptr<Event>& event : Require(world).events()) {
            // `isRunning` is asked again for each event, since the flow called for an earlier one
            // may have stopped the graph. The kind must be compared before the cast, which makes
            // no check of its own. `Accept` comes last, so the outputs are stored before the flow
            // that reads them is called.
            if (graph().isRunning() && event->kind() == TEvent::Kind &&
                Accept(std::static_pointer_cast<TEvent>(event))) {
                flowOutputs.front().Call();
            }
        }
    }
};

/// An event about one unit, which may be required to have a tag.
template <class TEvent, int TEvent::* UnitId>
class UnitEventNode : public WorldEventNode<TEvent> {
protected:
    // A node that overrides this must still call it, because `OnGraphUpdate` calls the first flow
    // output and "out" is added here.
    void RegisterPorts() override {
        unitTag_ = this->template AddValueInput<std::string>("unitTag");
        this->AddFlowOutput("out");
        // The lambda reads the member when the output is asked for, not when the port is
        // registered.
        this->AddValueOutput("unitLink", [this] { return unit_; });
    }

    bool Accept(const Ptr<TEvent>& event) override {
        // Stored ahead of the tag test, which resolves the unit through it. The link therefore
        // also changes for an event that the tag then rejects.
        unit_ = UnitLink((*event).*UnitId);
        const std::string tag = unitTag_.value();
        // Without a wanted tag the unit is not looked up at all, so the exceptions of `Resolve`
        // can arise only when a tag is given.
        return tag.empty() || unit_.Resolve().tag == tag;
    }

private:
    ValueInput<std::string> unitTag_;
    UnitLink unit_;
};

class UnitDiedEventNode final : public UnitEventNode<UnitDiedEvent, &UnitDiedEvent::unitId> {};
class UnitSpawnedEventNode final : public UnitEventNode<UnitSpawnedEvent, &UnitSpawnedEvent::unitId> {};

// The link names the unit that was hit, as `targetId` is the field chosen here. The tag filter
// applies to that unit too.
class UnitDamageReceivedEventNode final
    : public UnitEventNode<UnitDamageReceivedEvent, &UnitDamageReceivedEvent::targetId> {
    void RegisterPorts() override {
        UnitEventNode::RegisterPorts();
        AddValueOutput("result", [this] { return result_; });
    }
    bool Accept(const Ptr<UnitDamageReceivedEvent>& event) override {
        // Returning early keeps the result of the last accepted event when the tag does not match.
        if (!UnitEventNode::Accept(event)) {
            return false;
        }
        result_ = event->result;
        return true;
    }

    DamageResult result_;
};

// Shared by launches and collisions. It has no filter, so each event of its kind fires the flow
// while the graph runs.
template <class TEvent>
class ProjectileEventNode : public WorldEventNode<TEvent> {
protected:
    void RegisterPorts() override {
        this->AddFlowOutput("out");
        this->AddValueOutput("casterLink", [this] { return casterLink_; });
        this->AddValueOutput("effectId", [this] { return effectId_; });
    }
    bool Accept(const Ptr<TEvent>& event) override {
        // Requires an event with an effect, as `effectRef` is dereferenced without a test.
        effectId_ = event->effectRef->id.id();
        casterLink_ = UnitLink(event->casterId);
        return true;
    }

private:
    std::string effectId_;
    UnitLink casterLink_;
};

class OnProjectileLaunchedEventNode final : public ProjectileEventNode<ProjectileLaunchedEvent> {};

class ProjectileCollisionEventNode final : public ProjectileEventNode<ProjectileCollidedEvent> {
    void RegisterPorts() override {
        ProjectileEventNode::RegisterPorts();
        AddValueOutput("hitPos", [this] { return hitPos_; });
        AddValueOutput("hitDirection", [this] { return hitDirection_; });
    }
    bool Accept(const Ptr<ProjectileCollidedEvent>& event) override {
        // The simulation's vectors are converted to the engine's here, so the outputs carry engine
        // types.
        hitPos_ = ToEngine(event->hitPos);
        hitDirection_ = ToEngine(event->hitDirection);
        return ProjectileEventNode::Accept(event);
    }

    Vector3 hitPos_;
    Vector3 hitDirection_;
};

// Tells whether an ability is on a card that an ultimate supply drops. It goes through the
// supplies of the reference data on each call and stops at the first match.
bool BelongsToUltimateSupply(const AbilityRef& ability) {
    return std::ranges::any_of(FlowGlobals::reference->GetAll<SupplyRef>(), [&](const SupplyRef* supply) {
        // `drop` is null for a supply that is not ultimate, and for one that drops something other
        // than a card; both are passed over.
        const CardSupplyDropRef* drop = supply->isUltimate ? As<CardSupplyDropRef>(supply->dropRef) : nullptr;
        // Abilities are matched by id, so the argument need not be the same object as the one on
        // the card.
        return drop && std::ranges::count(Require(drop->cardRef).GetOrderedAbilities(), ability.id,
                                          &AbilityRef::id) > 0;
    });
}

class OnUnitInputCommandEventNode final : public WorldEventNode<UnitInputCommandEvent> {
    void RegisterPorts() override {
        AddFlowOutput("out");
        AddValueOutput("unitLink", [this] { return unitLink_; });
        AddValueOutput("inputTapTap", [this] { return inputTapTap_; });
        AddValueOutput("isUltimate", [this] { return isUltimate_; });
    }
    bool Accept(const Ptr<UnitInputCommandEvent>& event) override {
        // Stores the new id and compares the former one in a single step. Only direct repeats are
        // dropped: the ids 7, 7, 8 fire twice, while 7, 8, 7 fire three times.
        if (std::exchange(lastId_, event->id) == event->id) {
            return false;
        }
        inputTapTap_ = event->inputTapTap;
        unitLink_ = UnitLink(event->casterId);
        // Worked out once per accepted event and kept, so that reading the output does not repeat
        // the search.
        isUltimate_ = BelongsToUltimateSupply(*event->launchProjectileRef);
        return true;
    }

    UnitLink unitLink_;
    bool inputTapTap_ = false;
    bool isUltimate_ = false;
    int64_t lastId_ = 0;
};

class OnUnitPickedUpSupplyEventNode final : public WorldEventNode<PlayerPickedUpSupplyEvent> {
    void RegisterPorts() override {
        AddFlowOutput("out");
        supplyIdIn_ = AddValueInput<std::string>("supplyId");
        AddValueOutput("unitLink", [this] { return unitLink_; });
        AddValueOutput("supplyId", [this] { return supplyIdOut_; });
    }
    // The filter runs before anything is stored, so the outputs keep the last accepted pickup. An
    // empty `supplyId` input accepts every supply.
    bool Accept(const Ptr<PlayerPickedUpSupplyEvent>& event) override {
        const std::string wanted = supplyIdIn_.value();
        if (!wanted.empty() && event->supplyRef->id.id() != wanted) {
            return false;
        }
        // The player index serves as the unit id of the link.
        unitLink_ = UnitLink(event->playerIndex);
        supplyIdOut_ = event->supplyRef->id.id();
        return true;
    }

    ValueInput<std::string> supplyIdIn_;
    UnitLink unitLink_;
    std::string supplyIdOut_;
};

/// The casts of the user's own unit.
class UserInputEvents final : public WorldEventNode<UnitInputCommandEvent> {
    void RegisterPorts() override {
        AddFlowOutput("Input");
        AddValueOutput("evt", [this] { return value_; });
    }
    bool Accept(const Ptr<UnitInputCommandEvent>& event) override {
        // The world is used without `Require` here, since `OnGraphUpdate` has already required it
        // before walking the events.
        if (event->casterId != FlowGlobals::world->self().index()) {
            return false;
        }
        // Keeps the whole event, shared with the world, for the "evt" output. It is null until the
        // first accepted cast.
        value_ = event;
        return true;
    }

    Ptr<UnitInputCommandEvent> value_;
};

/// Fires once, when the race is `time` seconds old.
class TimeElapsedEvent final : public FlowNode {
    void RegisterPorts() override {
        time_ = AddValueInput<float>("time");
        out_ = AddFlowOutput("Out");
    }
    // Polls the clock instead of reading events, so it fires on the first update at or past the
    // time. For a `time` of 10 and updates at 9.98 and 10.01, that is the second. The input is
    // read anew on each update until then.
    void OnGraphUpdate() override {
        if (!called_ && Require(FlowGlobals::controller).GetTimeElapsed() >= time_.value()) {
            // Set before the call, so that an update reached from within the flow cannot fire it
            // again. Nothing resets it.
            called_ = true;
            out_->Call();
        }
    }

    ValueInput<float> time_;
    FlowOutput* out_ = nullptr;
    bool called_ = false;
};

/// A unit's view touches the trigger on the scene node that owns the graph.
class ColliderWithPlayerEvents final : public FlowNode, public ITriggerListener {
    void RegisterPorts() override {
        // The three outputs are kept by pointer because each trigger callback has to call its own.
        onEnter_ = AddFlowOutput("Enter");
        onStay_ = AddFlowOutput("Stay");
        onExit_ = AddFlowOutput("Exit");
        AddValueOutput("PlayerState", [this] { return player_; });
        AddValueOutput("PlayerView", [this] { return playerView_; });
    }

    void OnTriggerEnter(Collider& other) override { Fire(*onEnter_, other); }
    void OnTriggerStay(Collider& other) override { Fire(*onStay_, other); }
    void OnTriggerExit(Collider& other) override { Fire(*onExit_, other); }

    // The common path of the three callbacks: it stores the view and the player first, then calls
    // the given output, so the flow sees the contact that started it.
    void Fire(const FlowOutput& output, const Collider& other) {
        playerView_ = other.GetComponent<IUnitView>();
        // Cleared first, so that a contact which goes unreported does not leave the previous
        // player in the output.
        player_ = nullptr;
        // A collider without a unit view is ignored, and so is any contact before the script's
        // access to the match is ready.
        if (playerView_ && GamePlayContainerForFlowScriptAccess::IsReady()) {
            // The vehicles of a wave drive through triggers too, and are no participant of the match: they
            // pass unreported, where looking them up among the players would fail.
            const Ptr<IReadOnlyWorld> world = GamePlayContainerForFlowScriptAccess::World().Value();
            if (!world->IsPlayer(playerView_->unitId())) return;
            player_ = &world->GetPlayer(playerView_->unitId());
            output.Call();
        }
    }

    FlowOutput* onEnter_ = nullptr;
    FlowOutput* onStay_ = nullptr;
    FlowOutput* onExit_ = nullptr;
    // Points at a player obtained from the world and does not own it.
    IReadOnlyPlayer* player_ = nullptr;
    Handle<IUnitView> playerView_;
};

}  // namespace

// Only the concrete nodes are registered; the templates they derive from have no entry, and
// `FlowNode` is named as the parent directly.
void RegisterWorldEventNodes(TypeRegistry& types) {
    types.Class<OnProjectileLaunchedEventNode, FlowNode>("OnProjectileLaunchedEventNode");
    types.Class<OnUnitInputCommandEventNode, FlowNode>("OnUnitInputCommandEventNode");
    types.Class<OnUnitPickedUpSupplyEventNode, FlowNode>("OnUnitPickedUpSupplyEventNode");
    types.Class<ProjectileCollisionEventNode, FlowNode>("ProjectileCollisionEventNode");
    types.Class<TimeElapsedEvent, FlowNode>("TimeElapsedEvent");
    types.Class<UnitDamageReceivedEventNode, FlowNode>("UnitDamageReceivedEventNode");
    types.Class<UnitDiedEventNode, FlowNode>("UnitDiedEventNode");
    types.Class<UnitSpawnedEventNode, FlowNode>("UnitSpawnedEventNode");
    types.Class<UserInputEvents, FlowNode>("UserInputEvents");
    types.Class<ColliderWithPlayerEvents, FlowNode>("ColliderWithPlayerEvents");
}

}  // namespace Tav::Kel
