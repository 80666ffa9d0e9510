/*
 * Runs a playthrough line by line: each line is split into a command name and its arguments,
 * looked up in a table, checked for their number and handed to a function. Those functions act
 * through the Playtester and report trouble by throwing, and RunScript adds the line's number and
 * text to whatever they throw. A Session goes from line to line, so that a later command can test
 * how a fight ended.
 */
#include "playtest/script.h"

#include <fmt/format.h>

#include <iomanip>
#include <map>
#include <sstream>

#include "app/root_scope.h"
#include "playtest/fighter.h"
#include "playtest/playtester.h"
#include "rules/rules/play_rules.h"
#include "runtime/base/parse.h"
#include "runtime/base/random.h"
#include "shell/boot/root_controller.h"

namespace Tav::Kel {

namespace {

using Words = std::vector<std::string>;

struct Session {
    Playtester& player;
    std::ostream& out;
    // Stays "none" until a fight has ended, and then holds the result of the latest one, across
    // relaunches too.
    std::string outcome = "none";
};

// Both limits are inclusive. RunLine checks them before the call, so a function may read its first
// leastArguments words without asking whether they are there.
struct Command {
    size_t leastArguments;
    size_t mostArguments;
    void (*run)(Session& session, const Words& arguments);
};

double Number(const Words& arguments, size_t index, double whenMissing = 0) {
    return index < arguments.size() ? Parse<double>(arguments[index]) : whenMissing;
}

KeyCode KeyNamed(const std::string& name) {
    static const std::map<std::string, KeyCode> keys = {
        {"Escape", KeyCode::Escape},   {"Space", KeyCode::Space},    {"Return", KeyCode::Return},
        {"Up", KeyCode::UpArrow},      {"Down", KeyCode::DownArrow}, {"Left", KeyCode::LeftArrow},
        {"Right", KeyCode::RightArrow}};
    if (name.size() == 1 && name[0] >= 'A' && name[0] <= 'Z') {
        // Counts on from A, so "C" is A plus 2; this needs the letters to follow one another in
        // KeyCode. A small letter is looked up in the table instead and fails.
        return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + name[0] - 'A');
    }
    const auto found = keys.find(name);
    if (found == keys.end()) {
        throw PlaytestFailure("there is no key named " + name);
    }
    return found->second;
}

void DragNode(Session& session, const Words& arguments) {
    const Vector2 distance(Parse<float>(arguments[1]), Parse<float>(arguments[2]));
    session.player.Drag(arguments[0], distance, Number(arguments, 3));
}

void FightMatch(Session& session, const Words& arguments) {
    const GameResultForPlayer result = Fight(session.player, Number(arguments, 0, 300));
    // Abandoning is tested first, so an abandoned fight is never a win, whatever its place. Any
    // place but the first is a loss.
    session.outcome = result.outcome == RaceOutcome::Abandoned ? "abandoned"
                      : result.place == 1                      ? "win"
                                                               : "loss";
    session.out << fmt::format("{}: place {}, {} stars\n", session.outcome, result.place, result.stars);
}

void ExpectOutcome(Session& session, const Words& arguments) {
    // Must match exactly one of "none", "abandoned", "win" or "loss".
    if (session.outcome != arguments[0]) {
        throw PlaytestFailure("the outcome is " + session.outcome);
    }
}

void ExpectText(Session& session, const Words& arguments) {
    // Filled at each look, so that the failure can quote the text last seen.
    std::string shown;
    const auto showsIt = [&] {
        const SceneNode* node = Playtester::Find(arguments[0]);
        shown = node ? Playtester::TextOf(*node) : "";
        // A part of the text is enough: "50" is found in "Buy 50".
        return node && shown.find(arguments[1]) != std::string::npos;
    };
    if (!session.player.WaitFor(showsIt, Number(arguments, 2, 3))) {
        throw PlaytestFailure(Playtester::Find(arguments[0]) ? "it shows \"" + shown + '"'
                                                             : "there is no such active node");
    }
}

/// Spares a script the hours of play that lie before what it is about.
void SkipStages(Session& session, const Words& arguments) {
    {
        // The block ends the use of the running game's rules before the relaunch destroys that
        // game.
        IScope& meta = Require(As<IScope>(session.player.game().root().rootController().meta().get()));
        const auto rules = meta.Resolve<PlayRules>();
        // An argument of 4 sets the progress to 5.
        rules->missions.CheatMissionsSetProgress(MissionType::Campaign, Parse<int>(arguments[0]) + 1);
        // Saved before the relaunch, because the new game shares no memory of this state with the
        // old one.
        rules->serialization.SaveGameState(rules->gameState);
    }
    session.player.Relaunch();
}

void TapAway(Session& session, const Words& arguments) {
    constexpr int MostTaps = 100;
    const auto isThere = [&] { return Playtester::Find(arguments[0]) != nullptr; };
    // Goes on until the node has been away for a full second, so a row of windows with the same
    // name is tapped away one after another. A node that never appears is no failure.
    for (int taps = 0; session.player.WaitFor(isThere, 1); ++taps) {
        // Reached when the node is still there after 100 taps; without a limit, one that always
        // returns would keep the script here forever.
        if (taps == MostTaps) {
            throw PlaytestFailure("it does not go away");
        }
        session.player.Tap(arguments[0]);
    }
}

// Each entry gives the least and the most arguments, then the function. The lambdas capture
// nothing, as they must to become plain function pointers; what they need comes through the
// Session.
const std::map<std::string, Command> commands = {
    {"wait", {1, 1, [](Session& s, const Words& a) { s.player.Wait(Number(a, 0)); }}},
    {"until", {1, 2, [](Session& s, const Words& a) { s.player.Until(a[0], Number(a, 1, 30)); }}},
    {"gone", {1, 2, [](Session& s, const Words& a) { s.player.UntilGone(a[0], Number(a, 1, 30)); }}},
    {"tap", {1, 1, [](Session& s, const Words& a) { s.player.Tap(a[0]); }}},
    {"dismiss", {1, 1, &TapAway}},
    {"drag", {4, 4, &DragNode}},
    {"key", {1, 2, [](Session& s, const Words& a) { s.player.Key(KeyNamed(a[0]), Number(a, 1)); }}},
    {"fight", {0, 1, &FightMatch}},
    {"outcome", {1, 1, &ExpectOutcome}},
    {"text", {2, 3, &ExpectText}},
    {"background", {1, 1, [](Session& s, const Words& a) { s.player.Background(Number(a, 0)); }}},
    {"relaunch", {0, 0, [](Session& s, const Words&) { s.player.Relaunch(); }}},
    {"skip", {1, 1, &SkipStages}},
    {"seed",
     {1, 1, [](Session&, const Words& a) { RandomGenerator::Shared() = RandomGenerator(Parse<int>(a[0])); }}},
    {"monkey",
     {2, 2, [](Session& s, const Words& a) { s.player.Monkey(Parse<int>(a[0]), Parse<int>(a[1])); }}},
    {"tree", {0, 0, [](Session& s, const Words&) { Playtester::PrintTree(s.out); }}},
    {"shot", {1, 1, [](Session& s, const Words& a) { s.player.Shot(a[0]); }}},
};

void RunLine(Session& session, const std::string& line) {
    std::istringstream words(line);
    std::string name;
    // Blank lines and comments do nothing. Only the first word is tested, so "tap Card#2" keeps
    // its number.
    if (!(words >> name) || name.starts_with('#')) {
        return;
    }
    Words arguments;
    // Double quotes hold words together: text Title "Play now" has two arguments, not three.
    for (std::string word; words >> std::quoted(word);) {
        arguments.push_back(word);
    }

    const auto found = commands.find(name);
    if (found == commands.end()) {
        throw PlaytestFailure("there is no such command");
    }
    const Command& command = found->second;
    if (arguments.size() < command.leastArguments || arguments.size() > command.mostArguments) {
        throw PlaytestFailure("the number of arguments is wrong");
    }
    command.run(session, arguments);
}

}  // namespace

void RunScript(Playtester& player, std::istream& script, std::ostream& out) {
    Session session{player, out};
    std::string line;
    // Counts blank lines and comments too, so the number agrees with a text editor.
    for (int number = 1; std::getline(script, line); ++number) {
        try {
            RunLine(session, line);
        } catch (const std::exception& failure) {
            throw PlaytestFailure(fmt::format("line {}: {}: {}", number, line, failure.what()));
        }
    }
}

}  // namespace Tav::Kel
