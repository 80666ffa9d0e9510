// A real engine for tests and benchmarks: on a virtual clock, with folders of its own, and with the player's
// hands and eyes.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/input/input.h"
#include "engine/system/engine_log.h"
#include "runtime/base/exceptions.h"
#include "runtime/math/color.h"

namespace Tav {
class SceneNode;
}

namespace Tav::Testing {

/// The screen, without the letterbox. Rows run from the bottom up, as screen positions do.
struct Screenshot {
    int width = 0;
    int height = 0;
    std::vector<Color32> pixels;

    Color32 At(int x, int y) const;
    void SavePng(const std::filesystem::path& file) const;
};

class TestEngine {
public:
    static constexpr double FrameSeconds = 1.0 / 60;

    TestEngine();
    TestEngine(const TestEngine&) = delete;
    TestEngine& operator=(const TestEngine&) = delete;
    /// Stops the engine and removes its folders.
    ~TestEngine();

    /// Change these before `Start`. They begin with no display, temporary folders, and two asset roots: the
    /// test's own, then the project's.
    EngineOptions options;

    /// Stops a running engine first. The folders keep their content, as they do between two runs of the game.
    void Start();
    void Start(DisplayMode display);
    void Stop();
    Engine& engine() const;

    void Step(int frames = 1);
    /// Frames until that much real time has passed.
    void Advance(double seconds);
    /// False if the condition does not hold within that much virtual time.
    bool RunUntil(const std::function<bool()>& condition, double limitSeconds = 30);
    /// For what takes time on the machine's clock, as a web request does.
    bool WaitUntil(const std::function<bool()>& condition, double limitSeconds = 20);

    /// A temporary folder that holds the others.
    const std::filesystem::path& folder() const { return folder_; }
    /// A file in the test's asset root. An engine sees the files that exist when it starts.
    void WriteAsset(const std::string& relativePath, const std::string& content) const;
    /// Adds definitions, as they would stand inside `<Assets>`, to the running engine. Errors name
    /// "inline.xml".
    void AddAssets(const std::string& definitions) const;
    /// Throws if there is no such template.
    SceneNode& Spawn(const std::string& templatePath, SceneNode* parent = nullptr) const;
    /// An instance of a template with this content.
    SceneNode& SpawnXml(const std::string& content, SceneNode* parent = nullptr);

    // Each of these runs the frames that deliver its events. Positions are screen pixels.
    void Press(Vector2 position, int pointerId = MousePointerId);
    void MoveTo(Vector2 position, int pointerId = MousePointerId);
    void Release(Vector2 position, int pointerId = MousePointerId);
    void Click(Vector2 position, int pointerId = MousePointerId);
    void Drag(Vector2 from, Vector2 to, int frames = 5, int pointerId = MousePointerId);
    void SetKey(KeyCode key, bool isDown);
    void TapKey(KeyCode key);
    void Type(const std::string& text);

    /// Draws one frame of no duration and reads it back. Needs a display.
    Screenshot TakeScreenshot();

    /// The errors and exceptions that were logged since the last call.
    std::vector<std::string> TakeErrors() { return std::exchange(errors_, {}); }
    std::vector<std::string> TakeWarnings() { return std::exchange(warnings_, {}); }

private:
    void Send(InputEvent event);

    std::filesystem::path folder_;
    std::unique_ptr<Engine> engine_;
    Disposable logListener_;
    std::vector<std::string> errors_;
    std::vector<std::string> warnings_;
    int inlineTemplateCount_ = 0;
};

}  // namespace Tav::Testing
