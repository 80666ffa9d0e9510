// Plays the real game on a virtual clock, as a person would: it looks at the screen and acts only through
// input events. Whatever goes wrong is a `PlaytestFailure`, a logged error and the fatal-error dialog
// included.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <ostream>

#include "app/game.h"
#include "engine/input/input.h"
#include "engine/scene/scene_node.h"
#include "runtime/base/date_time.h"
#include "runtime/base/disposable.h"
#include "runtime/base/exceptions.h"

namespace Tav::Kel {

struct PlaytestFailure : Exception {
    using Exception::Exception;
};

/// A node is named by a path such as "Refill/Buy": each name lies at any depth below the one before. Of
/// several active matches the one drawn last counts; "Card#2" is the second from the start instead.
class Playtester {
public:
    static constexpr double FrameSeconds = 1.0 / 60;

    /// Starts the game.
    explicit Playtester(EngineOptions options);

    Game& game() { return *game_; }
    /// Closes the game as its window would, and starts it again on the same folders.
    void Relaunch();
    void Quit();

    /// For a test that provokes errors: they no longer fail, and collect in `errors`.
    bool expectsErrors = false;
    std::vector<std::string> errors;

    void Step(double seconds = FrameSeconds);
    void Wait(double seconds);
    /// False when the time runs out first.
    bool WaitFor(const std::function<bool()>& condition, double seconds);
    void Until(const std::string& node, double seconds = 30);
    void UntilGone(const std::string& node, double seconds = 30);

    /// Waits up to three seconds for the node to appear and to come clear of whatever covers it.
    void Tap(const std::string& node);
    /// The distance is in units of the canvas, with y up.
    void Drag(const std::string& node, Vector2 distance, double seconds);
    void Key(KeyCode key, double seconds = 0);
    void Background(double seconds);
    /// Starts the game again whenever it makes it quit.
    void Monkey(int seed, int count);

    /// Null when there is none.
    static SceneNode* Find(const std::string& node);
    /// The texts shown in and below a node, joined by spaces.
    static std::string TextOf(const SceneNode& node);
    static void PrintTree(std::ostream& out);
    /// Does nothing without a display.
    void Shot(const std::filesystem::path& file);

private:
    void Launch();
    void RunFrame(double seconds, bool draws);
    void KeepClock() const;
    void CheckHealth();
    Vector2 AimAt(const std::string& node);
    void Stroke(Vector2 from, Vector2 to, double seconds);

    EngineOptions options_;
    DateTime now_;
    std::unique_ptr<Game> game_;
    Disposable logListener_;
};

}  // namespace Tav::Kel
