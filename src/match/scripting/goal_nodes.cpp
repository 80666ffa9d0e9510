// Goals let a script steer a unit directly. Each is a routine that looks at the match once a frame, between
// steps, and counts its seconds in match time.
#include "engine/flow/flow_graph.h"
#include "engine/system/time.h"
#include "foundation/math/conversions.h"
#include "match/scripting/flow_controller.h"
#include "match/scripting/flow_manager.h"
#include "match/scripting/mission_nodes.h"
#include "runtime/base/random.h"
#include "runtime/reflection/type_registry.h"
#include "runtime/tasks/routine.h"
#include "simulation/paths/path_manager.h"
#include "simulation/world/world.h"

namespace Tav::Kel {
namespace {

// What a "goal" connection carries: a recipe, not a running routine, so that RunGoals can ask for
// a new routine in every pass.
class IGoalProvider : public virtual Object {
public:
    /// A fresh goal, from the inputs as they are now.
    virtual Routine CreateGoal() const = 0;
};

class GoalProvider final : public IGoalProvider {
public:
    explicit GoalProvider(std::function<Routine()> factory) : factory_(std::move(factory)) {}

    static Ptr<IGoalProvider> Create(std::function<Routine()> factory) {
        return Make<GoalProvider>(std::move(factory));
    }

    Routine CreateGoal() const override { return factory_(); }

private:
    std::function<Routine()> factory_;
};

struct MoveSettings {
    float angleDeviation = 0;                   ///< Degrees: the whole width of the heading's random spread.
    bool keepMovingAfterWallCollision = false;  ///< Bounce off obstacles instead of ending the goal.
    float wallSensorDistance = 0;               ///< How far beyond its radius the unit senses them.
};

class Countdown {
public:
    explicit Countdown(float seconds) : durationMS_(seconds * 1000) {}

    bool isRunning() const { return durationMS_ > static_cast<float>(NowMS() - startMS_); }

private:
    static int64_t NowMS() { return Require(FlowGlobals::world).timestampSimMS(); }

    float durationMS_;
    // Read during construction, so the count begins there and the world must already be set.
    int64_t startMS_ = NowMS();
};

// Null if no unit bears the tag. The routines look the unit up again after waiting and do not keep
// the pointer across frames.
UnitState* FindTagged(const std::string& tag) {
    Player* unit = Require(FlowGlobals::world).TryFindUnitWithTag(tag);
    return unit ? &unit->state() : nullptr;
}

// The test comes before the first yield, so a duration of zero or less costs no frame here.
Routine WaitOut(float duration) {
    for (const Countdown countdown(duration); countdown.isRunning();) {
        co_yield WaitFrame{};
    }
}

// The strings are taken by value because the routine lives on after the call that made it. The
// effect is resolved once, at the start. Without a unit or a target it is skipped, but the wait
// still runs, so the goal takes equally long.
Routine CastAtAutoTarget(std::string unitTag, std::string effectId, float duration) {
    if (const UnitState* unit = FindTagged(unitTag); unit && unit->autoTargetId != noUnitId) {
        FlowGlobals::controller->ResolveEffectOnTarget(UnitLink(unit->autoTargetId), UnitLink(unit->id),
                                                       effectId);
    }
    co_yield WaitOut(duration);
}

// Clears the input once and then just waits; input that something else sets meanwhile is not
// overridden.
Routine Stay(std::string unitTag, float duration) {
    if (UnitState* unit = FindTagged(unitTag)) {
        unit->moveInput = UVector3::zero;
    }
    co_yield WaitOut(duration);
}

// A deviation of 30 draws from 0 to 30 and takes off 15, which turns the heading by -15 to 15
// degrees about the up axis. A deviation of 0 leaves it straight. Normalizing keeps the distance
// to the point from affecting the strength of the input.
UVector3 DrawHeading(UVector3 from, UVector3 to, float angleDeviation) {
    const float angle = RandomGenerator::Shared().Range(0, angleDeviation) - angleDeviation / 2;
    const UVector3 heading = to - from;
    return (angle != 0 ? UQuaternion::AngleAxis(angle, UVector3::up) * heading : heading).normalized();
}

/// False when a wall ends the drive.
bool SteerClearOfWalls(UnitState& unit, const MoveSettings& settings) {
    // The probe starts at the unit's centre. With an input of length 1, a radius of 0.5 and a
    // sensor distance of 2, it ends 2.5 away. It follows the current input, so after a bounce it
    // looks along the new direction.
    const UVector3 sensor = unit.position + unit.moveInput * (unit.radius + settings.wallSensorDistance);
    HitInfo hit;
    if (!FlowGlobals::world->pathManager().Check3DCollision(unit.position, sensor, hit)) {
        return true;
    }
    if (settings.keepMovingAfterWallCollision) {
        // Mirrors the input at the wall and leaves the position alone: (1, 0, 0) against the
        // normal (-1, 0, 0) becomes (-1, 0, 0).
        unit.moveInput = UVector3::Reflect(unit.moveInput, hit.hitNormal);
    }
    return settings.keepMovingAfterWallCollision;
}

/// Aims once, so the unit drives on past the point. `findUnit` is asked in every frame, and may find none.
Routine DriveTowards(std::function<UnitState*()> findUnit, UVector3 point, float duration,
                     MoveSettings settings) {
    if (UnitState* unit = findUnit()) {
        unit->moveInput = DrawHeading(unit->position, point, settings.angleDeviation);
    }
    // Walls are checked before each yield, so a bounce is in place before the routine gives the
    // frame back. With a duration of zero the loop is skipped, and the input set above is cleared
    // again at once.
    for (const Countdown countdown(duration); countdown.isRunning();) {
        // A missing unit does not end the drive; the countdown goes on without it.
        if (UnitState* unit = findUnit(); unit && !SteerClearOfWalls(*unit, settings)) {
            co_return;
        }
        co_yield WaitFrame{};
    }
    // Asked again, since the unit may have gone during the last wait.
    if (UnitState* unit = findUnit()) {
        unit->moveInput = UVector3::zero;
    }
}

class GoalNode : public FlowNode {
protected:
    // Reading the output only wraps the factory in a new provider. The factory, and with it the
    // reading of the node's inputs, runs at `CreateGoal`, so a repeated goal picks up changed
    // inputs.
    void AddGoalOutput(const std::function<Routine()>& factory) {
        AddValueOutput("goal", [factory] { return GoalProvider::Create(factory); });
    }
};

class CreateCastEffectGoal final : public GoalNode {
    void RegisterPorts() override {
        const auto unitTag = AddValueInput<std::string>("unitTag");
        const auto effectId = AddValueInput<std::string>("effectId");
        const auto duration = AddValueInput<float>("duration");
        AddGoalOutput([=] { return CastAtAutoTarget(unitTag.value(), effectId.value(), duration.value()); });
    }
};

class CreateMoveTowardsPointGoal final : public GoalNode {
    void RegisterPorts() override {
        const auto unitTag = AddValueInput<std::string>("unitTag");
        const auto point = AddValueInput<Vector3>("point");
        const auto duration = AddValueInput<float>("duration");
        const auto settings = AddValueInput<MoveSettings>("settings");
        AddGoalOutput([=] {
            // The tag is read once per goal and kept, while the unit behind it is looked up anew
            // on each call.
            const auto findUnit = [tag = unitTag.value()] { return FindTagged(tag); };
            return DriveTowards(findUnit, ToEngineLess(point.value()), duration.value(), settings.value());
        });
    }
};

class CreateStayGoal final : public GoalNode {
    void RegisterPorts() override {
        const auto unitTag = AddValueInput<std::string>("unitTag");
        const auto duration = AddValueInput<float>("duration");
        AddGoalOutput([=] { return Stay(unitTag.value(), duration.value()); });
    }
};

// The same drive as CreateMoveTowardsPointGoal, but started by the flow itself and aimed at a link
// instead of a tag, so it needs no RunGoals.
class MoveUnitTowardsPoint final : public LatentActionNode {
    void RegisterPorts() override {
        // This override replaces the base version, so the base's own ports are added only through
        // this call.
        LatentActionNode::RegisterPorts();
        unitLink_ = AddValueInput<UnitLink>("unitLink");
        point_ = AddValueInput<Vector3>("point");
        duration_ = AddValueInput<float>("duration");
        settings_ = AddValueInput<MoveSettings>("settings");
        AddValueOutput("unitLink", [this] { return unitLink_.value(); });
    }
    Routine Invoke() override {
        // `Resolve` gives a reference, so unlike the tag lookup this never returns null.
        const auto findUnit = [link = unitLink_.value()] { return &link.Resolve(); };
        return DriveTowards(findUnit, ToEngineLess(point_.value()), duration_.value(), settings_.value());
    }

    ValueInput<UnitLink> unitLink_;
    ValueInput<Vector3> point_;
    ValueInput<float> duration_;
    ValueInput<MoveSettings> settings_;
};

/// Plays its goals in turn. It stays active, and deaf to "In", even after its passes: only "Break" frees it.
class RunGoals final : public FlowNode {
public:
    // Only this value means endless. With 0 or another negative count, such as -2, the test `pass
    // < repeatCount` fails at once and Run goes straight to "Finish".
    static constexpr int endless = -1;

    // Decides how many goal inputs there are, so it has to be set before the ports are registered:
    // 3 gives the inputs "0", "1" and "2".
    int goalCount = 1;
    int repeatCount = endless;  ///< Passes through all the goals.

private:
    using Goals = std::vector<Ptr<IGoalProvider>>;

    void RegisterPorts() override {
        if (goalCount < 1) {
            throw ArgumentOutOfRangeException("goalCount must be at least 1");
        }
        for (int i = 0; i < goalCount; ++i) {
            inputs_.push_back(AddValueInput<Ptr<IGoalProvider>>(std::to_string(i)));
        }
        finish_ = AddFlowOutput("Finish");
        AddFlowInput("In", [this](Flow flow) { Start(std::move(flow)); });
        // Only clears the flag. Run looks at it between goals, so the goal being played is not cut
        // short by it.
        AddFlowInput("Break", [this](const Flow&) { isActive_ = false; });
    }
    void OnGraphStopped() override { isActive_ = false; }

    void Start(Flow flow) {
        if (std::exchange(isActive_, true)) {
            return;
        }
        // The providers are read once and serve all passes; the routines they make are new each
        // time.
        Goals goals;
        for (const auto& input : inputs_) {
            goals.push_back(input.value());
        }
        StartRoutine(Run(std::move(goals), std::move(flow)));
    }

    Routine Run(Goals goals, Flow flow) {
        // With a `repeatCount` of 2, passes 0 and 1 run. The counter has 64 bits because an
        // endless run keeps raising it too.
        for (int64_t pass = 0; isActive_ && (repeatCount == endless || pass < repeatCount); ++pass) {
            const int32_t firstFrame = Time::frameCount();
            for (size_t i = 0; isActive_ && i < goals.size(); ++i) {
                // The pause is looked at only before a goal begins, so this loop does not hold up
                // one that is under way.
                while (graph().isPaused) {
                    co_yield WaitFrame{};
                }
                co_yield Require(goals[i]).CreateGoal();
            }
            // An endless run of goals that take no time would never give the frame back.
            if (isActive_ && repeatCount == endless && Time::frameCount() == firstFrame) {
                co_yield WaitFrame{};
            }
        }
        // Reached after the last pass and also when the loop ends through "Break".
        finish_->Call(flow);
    }

    std::vector<ValueInput<Ptr<IGoalProvider>>> inputs_;
    FlowOutput* finish_ = nullptr;
    bool isActive_ = false;
};

}  // namespace

// The strings are the names scripts use, so they should stay the same even if a C++ name changes.
// The goal makers name FlowNode as their base, passing over GoalNode, which is private to this
// code.
void RegisterGoalNodes(TypeRegistry& types) {
    types.Class<MoveSettings>("MoveSettings")
        .Member<&MoveSettings::angleDeviation>("angleDeviation")
        .Member<&MoveSettings::keepMovingAfterWallCollision>("keepMovingAfterWallCollision")
        .Member<&MoveSettings::wallSensorDistance>("wallSensorDistance");
    types.Class<CreateCastEffectGoal, FlowNode>("CreateCastEffectGoal");
    types.Class<CreateMoveTowardsPointGoal, FlowNode>("CreateMoveTowardsPointGoal");
    types.Class<CreateStayGoal, FlowNode>("CreateStayGoal");
    types.Class<MoveUnitTowardsPoint, FlowNode>("MoveUnitTowardsPoint");
    types.Class<RunGoals, FlowNode>("RunGoals")
        .Member<&RunGoals::goalCount>("goalCount")
        .Member<&RunGoals::repeatCount>("repeatCount");
}

}  // namespace Tav::Kel
