#include "playtest/fighter.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <deque>
#include <numbers>
#include <optional>
#include <random>
#include <set>

#include "app/root_scope.h"
#include "engine/physics/collider.h"
#include "engine/scene/scene.h"
#include "engine/scene/transform.h"
#include "foundation/math/conversions.h"
#include "match/runtime/gameplay_results.h"
#include "match/scripting/flow_script_access.h"
#include "playtest/playtester.h"
#include "shell/screens/root_view_model.h"
#include "simulation/paths/path_manager.h"
#include "simulation/scene/level_components.h"
#include "simulation/world/actions_system.h"
#include "simulation/world/world.h"

namespace Tav::Kel {

namespace {

namespace Match = GamePlayContainerForFlowScriptAccess;

constexpr double TurnSeconds = 0.1;
constexpr float FiringRange = 9;
/// Where one who only fights stops to fire: a little inside the range, wherever that is.
constexpr float CloseRange = 7.5f;
/// How long one who only fights fires at a foe it cannot hit before it drives on to see it.
constexpr double BlindSeconds = 12;
constexpr float MuzzleHeight = 0.5f;
constexpr float CellSize = 0.5f;
constexpr int SearchedCells = 20000;

UVector3 Flat(UVector3 vector) {
    return {vector.x, 0, vector.z};
}
float DistanceBetween(UVector3 from, UVector3 to) {
    return ToEngine(Flat(to - from)).magnitude();
}

class Pilot {
public:
    explicit Pilot(const World& world) : world_(world), self_(world.self().state()) {}

    const PlayerState* NearestEnemy() const {
        const PlayerState* nearest = nullptr;
        for (const Player& unit : world_.units()) {
            const PlayerState& other = unit.state();
            if (unit.isRunning() && other.teamIndex != self_.teamIndex &&
                (nearest == nullptr || DistanceTo(other.position) < DistanceTo(nearest->position))) {
                nearest = &other;
            }
        }
        return nearest;
    }

    bool IsInRange(UVector3 place) const { return DistanceTo(place) < FiringRange; }
    bool IsClose(UVector3 place) const { return DistanceTo(place) < CloseRange; }

    bool CanHit(UVector3 place) const {
        const UVector3 up{0, MuzzleHeight, 0};
        HitInfo hit;
        return DistanceTo(place) < FiringRange &&
               !world_.pathManager().Check3DCollision(self_.position + up, place + up, hit);
    }

    /// Pick-ups first; then to the enemy, and around it once it can be hit; with none left, to the gate. One
    /// who only fights leaves the pick-ups, drives straight at the foe, and stands still once close, unless
    /// it has long hit nothing.
    UVector3 Heading(bool circlesLeft, bool onlyFights, bool seeksTheFoe, bool isStuck) const {
        const PlayerState* enemy = NearestEnemy();
        if (const std::optional<UVector3> prize = NearestPrize();
            !onlyFights && prize && (!enemy || DistanceTo(*prize) < FiringRange)) {
            return WayTo(*prize);
        }
        if (enemy != nullptr && onlyFights && IsClose(enemy->position) &&
            (!seeksTheFoe || CanHit(enemy->position))) {
            return {};
        }
        // Straight at it, until stuck on something; only then round it.
        if (enemy != nullptr && onlyFights && !isStuck) {
            return Flat(enemy->position - self_.position);
        }
        if (enemy != nullptr && CanHit(enemy->position)) {
            const UVector3 line = Flat(enemy->position - self_.position);
            const UVector3 across = UVector3{-line.z, 0, line.x} * (circlesLeft ? 1.0f : -1.0f);
            return DistanceTo(enemy->position) < FiringRange / 2 ? across - line : across;
        }
        if (enemy != nullptr) {
            return WayTo(enemy->position);
        }
        const GateInfo* gate = Scenes::FindFirst<GateInfo>();
        return gate && gate->gateCollider ? WayTo(ToEngineLess(gate->gateCollider->bounds().center))
                                          : UVector3();
    }

private:
    using Cell = std::pair<int, int>;  ///< Counted from where the tank stands.

    float DistanceTo(UVector3 place) const { return DistanceBetween(self_.position, place); }

    std::optional<UVector3> NearestPrize() const {
        std::vector<UVector3> places;
        for (const auto& drop : world_.supplyDrops()) {
            places.push_back(drop->targetPos);
        }
        for (const auto& star : world_.supplyStars()) {
            if (star->appeared && !star->pickedUp) {
                places.push_back(star->targetPos);
            }
        }
        const auto nearest =
            std::ranges::min_element(places, {}, [this](UVector3 place) { return DistanceTo(place); });
        return nearest == places.end() ? std::nullopt : std::optional(*nearest);
    }

    UVector3 PlaceOf(Cell cell) const {
        return self_.position +
               UVector3{static_cast<float>(cell.first), 0, static_cast<float>(cell.second)} * CellSize;
    }

    bool IsFree(Cell cell) const {
        return !Simulator_ActionsSync::TestIntersection(world_, PlaceOf(cell), self_.radius);
    }

    /// A breadth-first search of a grid. A goal that cannot be reached is approached as far as possible.
    UVector3 WayTo(UVector3 goal) const {
        const Cell start{0, 0};
        std::map<Cell, Cell> cameFrom{{start, start}};
        std::deque<Cell> frontier{start};
        Cell best = start;
        const auto gap = [&](Cell cell) { return DistanceBetween(PlaceOf(cell), goal); };
        while (!frontier.empty() && gap(best) > CellSize && cameFrom.size() < SearchedCells) {
            const Cell cell = frontier.front();
            frontier.pop_front();
            best = gap(cell) < gap(best) ? cell : best;
            for (const auto& [dx, dz] : {Cell{0, 1}, Cell{1, 0}, Cell{0, -1}, Cell{-1, 0}}) {
                const Cell next{cell.first + dx, cell.second + dz};
                if (!cameFrom.contains(next) && IsFree(next)) {
                    cameFrom.emplace(next, cell);
                    frontier.push_back(next);
                }
            }
        }
        while (std::abs(best.first) + std::abs(best.second) > 1) {
            best = cameFrom.at(best);
        }
        return Flat((best == start ? goal : PlaceOf(best)) - self_.position);
    }

    const World& world_;
    const PlayerState& self_;
};

/// What a turn does: where it steers, and whether it fires.
struct Move {
    UVector3 heading;
    bool fires = false;
};

/// What the player makes of the field, turn by turn.
class Mind {
public:
    explicit Mind(bool onlyFights) : onlyFights_(onlyFights) {}

    Move Decide(const World& world, int turn) {
        const Pilot pilot(world);
        const bool circlesLeft = turn / 15 % 2 == 0;
        const PlayerState* enemy = pilot.NearestEnemy();
        const bool canHit = enemy && pilot.CanHit(enemy->position);
        if (!onlyFights_) {
            return {pilot.Heading(circlesLeft, false, false, false), canHit};
        }
        // Fires at whatever is in range, seen or not.
        const bool fires = enemy && pilot.IsInRange(enemy->position);
        blindSeconds_ = fires && !canHit ? blindSeconds_ + TurnSeconds : 0;
        // Stuck when it meant to drive and has hardly moved for a while; it then finds its way round for as
        // long.
        const UVector3 here = world.self().state().position;
        places_.push_back(here);
        if (places_.size() > StuckTurns) places_.pop_front();
        if (roundTurns_ > 0) {
            --roundTurns_;
        } else if (wasDriving_ && places_.size() == StuckTurns &&
                   DistanceBetween(places_.front(), here) < StuckDistance) {
            roundTurns_ = StuckTurns;
        }
        const UVector3 heading =
            pilot.Heading(circlesLeft, true, blindSeconds_ > BlindSeconds, roundTurns_ > 0);
        wasDriving_ = ToEngine(heading).magnitude() > 1e-4f;
        return {heading, fires};
    }

private:
    static constexpr size_t StuckTurns = 15;
    static constexpr float StuckDistance = 0.3f;

    bool onlyFights_;
    double blindSeconds_ = 0;
    std::deque<UVector3> places_;
    bool wasDriving_ = false;
    size_t roundTurns_ = 0;
};

/// The drive as a person turns it: round to a new heading at a given speed, and never quite onto it.
class Steering {
public:
    explicit Steering(const FightStyle& style)
        : degreesPerTurn_(style.turnDegreesPerSecond * static_cast<float>(TurnSeconds)),
          errorDegrees_(style.steeringErrorDegrees),
          random_(style.seed) {}

    UVector3 Turn(UVector3 wanted, int turn) {
        if (degreesPerTurn_ <= 0 && errorDegrees_ <= 0) {
            return wanted;
        }
        if (ToEngine(wanted).magnitude() < 1e-4f) {
            return {};
        }
        // A new slip of the hand about once a second.
        if (turn % ErrorTurns == 0) {
            error_ = std::uniform_real_distribution<float>(-errorDegrees_, errorDegrees_)(random_);
        }
        const float meant = Degrees(std::atan2(wanted.x, wanted.z)) + error_;
        if (!degrees_) {
            degrees_ = meant;
        }
        const float left = std::remainder(meant - *degrees_, 360.0f);
        *degrees_ += degreesPerTurn_ > 0 ? std::clamp(left, -degreesPerTurn_, degreesPerTurn_) : left;
        const float radians = *degrees_ * std::numbers::pi_v<float> / 180;
        return {std::sin(radians), 0, std::cos(radians)};
    }

private:
    static constexpr int ErrorTurns = 10;
    static float Degrees(float radians) { return radians * 180 / std::numbers::pi_v<float>; }

    float degreesPerTurn_;
    float errorDegrees_;
    std::minstd_rand random_;
    float error_ = 0;
    std::optional<float> degrees_;  ///< Where the drive heads now; none before it first moved.
};

/// The hands on the gamepad or the keys. Keys are pressed and let go only as what they should read changes.
class Hands {
public:
    explicit Hands(bool usesKeyboard) : usesKeyboard_(usesKeyboard) {}
    Hands(const Hands&) = delete;
    Hands& operator=(const Hands&) = delete;
    ~Hands() { Steer({}); }

    void Steer(UVector3 heading) {
        const Vector3 direction = ToEngine(heading).normalized();
        if (!usesKeyboard_) {
            Hold(GamepadControl::LeftX, direction.x);
            Hold(GamepadControl::LeftY, -direction.z);
            return;
        }
        // Eight ways, each the nearest to the heading.
        constexpr float Leaning = 0.383f;  // sin 22.5°
        Press(KeyCode::W, direction.z > Leaning);
        Press(KeyCode::S, direction.z < -Leaning);
        Press(KeyCode::D, direction.x > Leaning);
        Press(KeyCode::A, direction.x < -Leaning);
    }

    void Fire(bool fires) {
        if (usesKeyboard_) {
            Press(KeyCode::Space, fires);
        } else {
            Hold(GamepadControl::R1, fires ? 1.0f : 0.0f);
        }
    }

private:
    static void Hold(GamepadControl control, float value) { Input::Inject(GamepadInput{control, value}); }

    void Press(KeyCode key, bool isDown) {
        if (held_.contains(key) == isDown) {
            return;
        }
        Input::Inject(KeyInput{key, isDown});
        if (isDown) {
            held_.insert(key);
        } else {
            held_.erase(key);
        }
    }

    bool usesKeyboard_;
    std::set<KeyCode> held_;
};

/// Turns what was seen into what is done, as late as the player reacts.
class Reflexes {
public:
    explicit Reflexes(double reactionSeconds)
        : lateBy_(static_cast<size_t>(std::lround(std::max(reactionSeconds, 0.0) / TurnSeconds))) {}

    /// Until the first thing seen has sunk in, the player does nothing.
    Move React(Move seen) {
        seen_.push_back(seen);
        if (seen_.size() <= lateBy_) {
            return {};
        }
        const Move move = seen_.front();
        seen_.pop_front();
        return move;
    }

private:
    size_t lateBy_;
    std::deque<Move> seen_;
};

void PlayTurn(Playtester& player, Hands& hands, Move move) {
    hands.Steer(move.heading);
    hands.Fire(move.fires);
    player.Wait(TurnSeconds / 2);
    hands.Fire(false);
    player.Wait(TurnSeconds / 2);
}

void DismissDialog(Playtester& player) {
    player.Wait(0.5);
    const std::string button = "ForegroundDialogs/GenericDialogButtonText";
    if (Playtester::Find(button)) {
        player.Tap(button);
    } else if (Match::IsReady() &&
               player.game().root().services().rootViewModel->foregroundDialogs().Count() > 0) {
        player.Key(KeyCode::Escape);
    }
}

/// A match can fail, and end, before its first turn.
Ptr<IScope> RunningMatch() {
    Ptr<IScope> scope = Match::DIScope();
    if (!scope) {
        throw PlaytestFailure("the match ended before it could be fought");
    }
    return scope;
}

}  // namespace

GameResultForPlayer Fight(Playtester& player, double seconds, FightStyle style) {
    if (!player.WaitFor(&Match::IsReady, 10)) {
        throw PlaytestFailure("there is no match to fight");
    }
    player.Wait(TurnSeconds);
    // Only by identity: a pointer that kept the scope alive would hide a leak.
    const WeakPtr<IScope> match = RunningMatch();
    const auto results = match.lock()->Resolve<IGameplayResultsHolder>()->gameResults();
    const auto isRunning = [&] { return Match::IsReady() && Match::DIScope() == match.lock(); };

    const IRootViewModel::Dialogs dialogs =
        player.game().root().services().rootViewModel->foregroundDialogs();
    Hands hands(style.usesKeyboard);
    Reflexes reflexes(style.reactionSeconds);
    Mind mind(style.onlyFights);
    Steering steering(style);
    for (int turn = 0; isRunning(); ++turn) {
        if (turn * TurnSeconds > seconds) {
            throw PlaytestFailure(fmt::format("the match did not end within {} s", seconds));
        }
        if (dialogs.Count() > 0) {
            DismissDialog(player);
        } else {
            Move move = reflexes.React(mind.Decide(*Match::World().Value(), turn));
            move.heading = steering.Turn(move.heading, turn);
            PlayTurn(player, hands, move);
        }
    }

    if (results.Value().empty() || !results.Value().front()) {
        throw PlaytestFailure("the match ended without a result");
    }
    return *results.Value().front();
}

}  // namespace Tav::Kel
