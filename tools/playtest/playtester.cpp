/*
 * Runs the game frame by frame on a clock that moves only when told to, and plays it through
 * injected input. An action finds its node by path, waits until a press would reach it, then
 * injects events and steps a frame after each. Every step moves the clock and the engine together
 * and then turns logged errors into a failure. The game object is replaced on a relaunch, while
 * the clock and the collected errors stay with the Playtester. The clock also outlasts the
 * process, through a small file in the data folder.
 */
#include "playtest/playtester.h"

#include <fmt/format.h>

#include <cstdio>

#include "engine/canvas/canvas.h"
#include "engine/canvas/events/pointer_events.h"
#include "engine/canvas/rect_transform.h"
#include "engine/canvas/widgets/selectable.h"
#include "engine/canvas/widgets/text.h"
#include "engine/graphics/graphics.h"
#include "engine/scene/scene.h"
#include "engine/system/application.h"
#include "engine/system/device_clock.h"
#include "engine/system/engine_log.h"
#include "engine/system/screen.h"
#include "engine/system/time.h"
#include "runtime/base/data_file.h"
#include "runtime/base/exceptions.h"
#include "runtime/base/kept_aside.h"
#include "runtime/base/parse.h"
#include "runtime/base/random.h"
#include "runtime/base/stream.h"
#include "runtime/base/text.h"

namespace Tav::Kel {

namespace {

/// Drawing is slow without a graphics card. This is often enough to meet its errors.
constexpr int FramesPerDrawing = 60;
// At 60 frames a second this looks for the dialog ten times a second.
constexpr int FramesPerDialogCheck = 6;
// Counted on the virtual clock: 180 frames, however long they take to compute.
constexpr double PatienceSeconds = 3;
constexpr float CanvasWidth = 1080;
/// Beside the saved game, whose times come from this clock: a later run on the same data goes on from it.
constexpr std::string_view ClockFileName = "playtest_clock.txt";

// Turns canvas units into pixels: a window 540 pixels wide gives 0.5, so 100 units are 50 pixels.
float PixelsPerUnit() {
    return static_cast<float>(Screen::width()) / CanvasWidth;
}

// Collects a parent before its children and siblings in order, which is what "#2" and "the last
// one" count by. An inactive node hides everything below it.
void CollectNamed(SceneNode& node, std::string_view name, std::vector<SceneNode*>& found) {
    if (!node.activeSelf()) {
        return;
    }
    // Roots can lie inside one another when a name occurs at several depths, and the same node is
    // then met twice. Counted twice, it would shift the places after it.
    if (node.name() == name && std::ranges::find(found, &node) == found.end()) {
        found.push_back(&node);
    }
    for (SceneNode* child : node.children()) {
        CollectNamed(*child, name, found);
    }
}

/// One step of a path, such as "Card" or "Card#2".
std::vector<SceneNode*> Matching(const std::vector<SceneNode*>& roots, std::string_view step) {
    const size_t hash = step.find('#');
    std::vector<SceneNode*> found;
    for (SceneNode* root : roots) {
        CollectNamed(*root, step.substr(0, hash), found);
    }
    if (hash == std::string_view::npos) {
        return found;
    }
    // Places count from 1: "Card#2" looks for "Card" and takes found[1]. Place 0, or one past the
    // end, gives no match rather than a failure.
    const auto place = Parse<uint32_t>(step.substr(hash + 1));
    return place >= 1 && place <= found.size() ? std::vector{found[place - 1]} : std::vector<SceneNode*>();
}

// Stricter than Find, which asks only whether nodes are active: a fully transparent group or a
// disabled canvas is left out of the printed tree as well.
bool IsHidden(const SceneNode& node) {
    const auto* group = node.GetComponent<CanvasGroup>();
    const auto* canvas = node.GetComponent<Canvas>();
    return !node.activeSelf() || (group && group->alpha <= 0) || (canvas && !canvas->enabled());
}

void PrintNode(std::ostream& out, const SceneNode& node, int depth) {
    const auto* rect = node.GetComponent<RectTransform>();
    // Returning here drops the children too, even those that would be shown by themselves.
    if (IsHidden(node) || rect == nullptr) {
        return;
    }
    const Rect area = rect->ScreenRect();
    const float unit = PixelsPerUnit();
    // The indent is one space a level. Places and sizes are in canvas units, the same that Drag
    // takes, so pixel 270 in a window 540 wide prints as 540.
    out << fmt::format("{:{}}{} [{:.0f} {:.0f} {:.0f}x{:.0f}]", "", depth, node.name(), area.x / unit,
                       area.y / unit, area.width / unit, area.height / unit);
    if (const auto* text = node.GetComponent<Text>()) {
        out << " \"" << text->text() << '"';
    }
    out << '\n';
    for (const SceneNode* child : node.children()) {
        PrintNode(out, *child, depth + 1);
    }
}

// The result is in screen pixels, as the raycast and the injected pointer events use them.
Vector2 CentreOf(const SceneNode& node) {
    const auto* rect = node.GetComponent<RectTransform>();
    if (rect == nullptr) {
        throw PlaytestFailure(fmt::format("{} is on no canvas", node.path()));
    }
    return rect->ScreenRect().center();
}

/// Why a press at the node's centre would miss it; empty if it would not.
std::string ObstacleTo(const SceneNode& node) {
    const Vector2 centre = CentreOf(node);
    const SceneNode* hit = EventSystem::Raycast(centre);
    if (hit == nullptr) {
        return "nothing there takes a press";
    }
    // A caption or a picture is pressed through the button that it lies on.
    const SceneNode* target = EventSystem::FindPressTarget(centre);
    const bool reaches = hit->IsChildOf(node) || (target && node.IsChildOf(*target));
    return reaches ? "" : "it is covered by " + hit->path();
}

}  // namespace

Playtester::Playtester(EngineOptions options) : options_(std::move(options)) {
    Launch();
    // From here on only RunFrame and Background move the time.
    now_ = DateTime::UtcNow();
    // A folder that cannot be looked into keeps no clock, as one that takes no file: the game names it. Nor
    // does anything but a plain file that holds a time, which the next quit replaces.
    const std::filesystem::path kept = Application::persistentDataPath() / ClockFileName;
    try {
        if (IsTaken(kept)) {
            const std::string ticks(Trim(DataFile::ReadAllText(kept, DataFile::ClockBound)));
            // The kept time counts only if it is ahead of the real one. After a run that spent two
            // days in the background, the next starts two days ahead, and times in the saved game
            // do not lie in its future. If reading or parsing fails, the real time set above
            // stands.
            now_ = std::max(now_, DateTime(Parse<int64_t>(ticks), DateTimeKind::Utc));
        }
    } catch (const Exception& failure) {
        std::fputs(fmt::format("The playtest's clock is not read: {}\n", failure.Message()).c_str(), stderr);
    }
}

void Playtester::Launch() {
    game_ = std::make_unique<Game>(options_);
    // This source and the listener below hold the address of the Playtester, so it must not be
    // moved while they are in use.
    DeviceClock::SetSource([this] { return now_; });
    logListener_ = EngineLog::Listen([this](const LogMessage& message) {
        // Only collects; the failure is thrown by CheckHealth or Quit, outside the engine's own
        // frame.
        if (message.type != LogType::Log && message.type != LogType::Warning) {
            errors.push_back(message.message);
        }
    });
}

void Playtester::Quit() {
    Application::Quit();
    // One more frame lets the game act on the request. Step would not do, since it throws once the
    // game is quitting.
    RunFrame(FrameSeconds, false);
    KeepClock();
    game_.reset();
    // Dropped after the game, so that errors logged while it is torn down are still collected for
    // the check below.
    logListener_ = nullptr;
    if (!expectsErrors && !errors.empty()) {
        throw PlaytestFailure("an error was logged while the game closed: " + errors.front());
    }
}

/// A folder that takes no file, full or read-only, keeps no clock: the next run starts from the real time, as
/// after a crash.
void Playtester::KeepClock() const {
    try {
        // Written as plain decimal ticks, the form that the constructor parses.
        DataFile::Replace(Application::persistentDataPath() / ClockFileName,
                          AsBytes(std::to_string(now_.Ticks())));
    } catch (const std::exception& failure) {
        // Best effort: on a full disk, standard error may be a file that takes nothing either.
        std::fputs(fmt::format("The playtest's clock is not kept: {}\n", failure.what()).c_str(), stderr);
    }
}

// The clock is not set back, so time runs on across the restart. If Quit throws, no new game is
// started.
void Playtester::Relaunch() {
    Quit();
    Launch();
}

// Moves the clock before the engine, so that the frame already sees its new time. It checks
// nothing afterwards, which lets Quit and Shot decide when to look for errors.
void Playtester::RunFrame(double seconds, bool draws) {
    now_ = now_ + TimeSpan::FromSeconds(seconds);
    game_->engine().drawingEnabled = draws;
    game_->engine().Step(seconds);
}

void Playtester::Step(double seconds) {
    if (Application::isQuitting()) {
        throw PlaytestFailure("the game has quit");
    }
    // Draws about once in each virtual second of ordinary steps.
    RunFrame(seconds, Time::frameCount() % FramesPerDrawing == 0);
    CheckHealth();
}

void Playtester::CheckHealth() {
    // Expected errors switch off the dialog check too.
    if (expectsErrors) {
        return;
    }
    if (!errors.empty()) {
        throw PlaytestFailure("an error was logged: " + errors.front());
    }
    // The dialog stays until it is answered, and looking for it is dear.
    if (Time::frameCount() % FramesPerDialogCheck == 0 && Find("FatalError")) {
        throw PlaytestFailure("the fatal-error dialog is up");
    }
}

void Playtester::Wait(double seconds) {
    WaitFor([] { return false; }, seconds);
}

bool Playtester::WaitFor(const std::function<bool()>& condition, double seconds) {
    // Rounded, because 0.1 s divided by the frame length may come out just under 6. Less than half
    // a frame gives no step at all.
    for (long frames = std::lround(seconds / FrameSeconds); frames > 0; --frames) {
        if (condition()) {
            return true;
        }
        Step();
    }
    // A last look after the final step. With zero seconds it is the only one.
    return condition();
}

// An active node is enough, even if something covers it; waiting until it can be pressed is left
// to AimAt.
void Playtester::Until(const std::string& node, double seconds) {
    if (!WaitFor([&] { return Find(node) != nullptr; }, seconds)) {
        throw PlaytestFailure(fmt::format("{} did not appear within {} s", node, seconds));
    }
}

void Playtester::UntilGone(const std::string& node, double seconds) {
    if (!WaitFor([&] { return Find(node) == nullptr; }, seconds)) {
        throw PlaytestFailure(fmt::format("{} is still there after {} s", node, seconds));
    }
}

Vector2 Playtester::AimAt(const std::string& node) {
    // Kept outside the lambda, so that the last reason is still there for the failure's message.
    std::string obstacle;
    const auto isClear = [&] {
        const SceneNode* found = Find(node);
        obstacle = found ? ObstacleTo(*found) : "there is no such active node";
        return obstacle.empty();
    };
    if (!WaitFor(isClear, PatienceSeconds)) {
        throw PlaytestFailure(fmt::format("{} cannot be pressed: {}", node, obstacle));
    }
    // No frame has run since isClear held, so the node is still found, and its centre is where it
    // was tested.
    return CentreOf(*Find(node));
}

// Each event gets a frame of its own, so the game sees the press, the moves and the release apart.
// Zero seconds makes a tap of two frames; 0.3 s makes 18 moves between them, the ninth halfway and
// the last exactly on the end point.
void Playtester::Stroke(Vector2 from, Vector2 to, double seconds) {
    Input::Inject(PointerInput{PointerAction::Down, from});
    Step();
    const long frames = std::lround(seconds / FrameSeconds);
    for (long frame = 1; frame <= frames; ++frame) {
        const float share = static_cast<float>(frame) / static_cast<float>(frames);
        Input::Inject(PointerInput{PointerAction::Move, from + (to - from) * share});
        Step();
    }
    Input::Inject(PointerInput{PointerAction::Up, to});
    Step();
}

void Playtester::Tap(const std::string& node) {
    const Vector2 centre = AimAt(node);
    Stroke(centre, centre, 0);
}

void Playtester::Drag(const std::string& node, Vector2 distance, double seconds) {
    const Vector2 centre = AimAt(node);
    // At least one frame long, since a stroke of zero seconds has no moves and would be a tap.
    Stroke(centre, centre + distance * PixelsPerUnit(), std::max(seconds, FrameSeconds));
}

void Playtester::Key(KeyCode key, double seconds) {
    Input::Inject(KeyInput{key, true});
    // Holds the key for one frame or more, so that press and release do not fall into the same
    // one.
    Wait(std::max(seconds, FrameSeconds));
    Input::Inject(KeyInput{key, false});
    Step();
}

void Playtester::Background(double seconds) {
    Application::InjectPause(true);
    Step();
    // Only the clock leaps; the engine runs no frames for the time away. The paused frame already
    // took its share, so for 3600 s the leap is 3600 less 1/60, and the full time has passed when
    // the game resumes.
    now_ = now_ + TimeSpan::FromSeconds(seconds - FrameSeconds);
    Application::InjectPause(false);
    Step();
}

void Playtester::Monkey(int seed, int count) {
    constexpr KeyCode keys[] = {KeyCode::W,     KeyCode::A,       KeyCode::S,     KeyCode::D,
                                KeyCode::Space, KeyCode::UpArrow, KeyCode::Escape};
    // A generator of its own, so that the game's draws from the shared one do not use up these
    // choices.
    RandomGenerator random(seed);
    const auto anywhere = [&] {
        return Vector2(static_cast<float>(random.Next(Screen::width())),
                       static_cast<float>(random.Next(Screen::height())));
    };
    // Most of the screen is no button, so most taps go for one that can be reached.
    const auto anyButton = [&] {
        std::vector<Selectable*> buttons = Scenes::FindAll<Selectable>();
        std::erase_if(buttons,
                      [](const Selectable* button) { return !ObstacleTo(button->sceneNode()).empty(); });
        return buttons.empty()
                   ? anywhere()
                   : CentreOf(buttons[random.Next(static_cast<int>(buttons.size()))]->sceneNode());
    };

    for (int done = 0; done < count; ++done) {
        const int choice = random.Next(10);
        // Of ten equal choices, six tap a reachable button, one taps anywhere, two drag and one
        // presses a key. With no button in reach, the six tap anywhere as well.
        if (choice < 7) {
            const Vector2 point = choice < 6 ? anyButton() : anywhere();
            Stroke(point, point, 0);
        } else if (choice < 9) {
            const Vector2 from = anywhere();
            Stroke(from, anywhere(), 0.3);
        } else {
            Key(keys[random.Next(std::size(keys))], 0.2);
        }
        // A pause of up to 0.4 s, or 24 frames, cut short if the game quits. It must be started
        // again before the next action, as Step refuses a game that is quitting.
        if (WaitFor(&Application::isQuitting, 0.4 * random.NextDouble())) {
            Relaunch();
        }
    }
}

// Narrows the search step by step: for "Refill/Buy" it takes all active "Refill" nodes, then looks
// for "Buy" among their descendants. Starting from the children keeps a node from matching two
// steps at once. A step without matches leaves nothing to search, so the result is null.
SceneNode* Playtester::Find(const std::string& node) {
    std::vector<SceneNode*> below = Scenes::allRootNodes();
    std::vector<SceneNode*> matches;
    for (const auto& step : Split(node, '/')) {
        matches = Matching(below, step);
        below.clear();
        for (const SceneNode* match : matches) {
            below.insert(below.end(), match->children().begin(), match->children().end());
        }
    }
    return matches.empty() ? nullptr : matches.back();
}

std::string Playtester::TextOf(const SceneNode& node) {
    std::string texts;
    for (const Text* text : node.GetComponentsInChildren<Text>()) {
        // Empty texts would leave double spaces: "Buy", "" and "50" give "Buy 50".
        if (!text->text().empty()) {
            texts += (texts.empty() ? "" : " ") + text->text();
        }
    }
    return texts;
}

void Playtester::PrintTree(std::ostream& out) {
    for (const Canvas* canvas : Scenes::FindAll<Canvas>()) {
        // PrintNode goes down through nested canvases itself, so starting from them too would
        // print them twice.
        if (canvas->isRootCanvas()) {
            PrintNode(out, canvas->sceneNode(), 0);
        }
    }
}

void Playtester::Shot(const std::filesystem::path& file) {
    if (game_->engine().hasGraphicsContext()) {
        // Twice, for what shows a picture of the frame before.
        RunFrame(0, true);
        // Both frames last zero seconds, so a picture does not move the clock.
        RunFrame(0, true);
        WriteAllText(file, Graphics::CaptureScreenshot()->EncodeToPng());
        // RunFrame does not look for errors, and drawing may have logged some.
        CheckHealth();
    }
}

}  // namespace Tav::Kel
