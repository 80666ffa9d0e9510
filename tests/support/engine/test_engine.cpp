/*
 * Runs a real engine frame by frame on a fixed step of 1/60 second, so a test decides how much
 * engine time passes. Input goes in as an injected event followed by one frame, and gestures are
 * built from such events. Logged messages are sorted into errors and warnings, which survive a
 * restart until they are taken. A screenshot is a request left with a module that answers it in
 * the Present phase. Whatever reaches the engine needs `Start` first.
 */
#include "support/engine/test_engine.h"

#include <GLES3/gl3.h>
#include <SDL_image.h>

#include <thread>

#include "engine/resources/resources.h"
#include "engine/system/screen.h"
#include "runtime/base/stream.h"
#include "support/test_paths.h"

namespace Tav::Testing {
namespace {

/// Made after the engine's own modules, so it sees the frame as it is about to be shown.
class ScreenReader final : public EngineModule {
public:
    // Points at a local of `TakeScreenshot` for the length of one frame; null means there is
    // nothing to read.
    Screenshot* request = nullptr;

    void OnPhase(FramePhase phase) override {
        if (phase != FramePhase::Present || !request) {
            return;
        }
        Screenshot& shot = *std::exchange(request, nullptr);
        const Screen::Placement& place = Screen::placement();
        shot = {place.width, place.height,
                std::vector<Color32>(static_cast<size_t>(place.width * place.height))};
        // The engine's read binding is put back afterwards, so taking a picture does not change
        // what later code reads from. Framebuffer 0 is the default one.
        GLint bound = 0;
        glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &bound);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
        glReadPixels(place.x, place.y, place.width, place.height, GL_RGBA, GL_UNSIGNED_BYTE,
                     shot.pixels.data());
        glBindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(bound));
        // Alpha in the framebuffer is whatever blending left there, and would make parts of a
        // saved PNG see-through.
        for (Color32& pixel : shot.pixels) {
            pixel.a = 255;
        }
    }
};

std::filesystem::path MakeTemporaryFolder() {
    std::string path = (std::filesystem::temp_directory_path() / "kel-engine-XXXXXX").string();
    if (!mkdtemp(path.data())) {
        throw IOException("A temporary folder cannot be made");
    }
    return path;
}

}  // namespace

Color32 Screenshot::At(int x, int y) const {
    // A wrong x has to be caught here, because it would land in another row: at width 4, (5, 0)
    // gives index 5, which is the pixel (1, 1). A wrong y gives an index outside `pixels`.
    if (x < 0 || x >= width) {
        ThrowIndexOutOfRange(x, width);
    }
    return Tav::At(pixels, y * width + x);
}

void Screenshot::SavePng(const std::filesystem::path& file) const {
    // PNG rows run from the top down, so the rows are copied in reverse. The surface borrows this
    // buffer without copying it, so it must live until the file is written.
    std::vector<Color32> topDown;
    for (int y = height - 1; y >= 0; --y) {
        topDown.insert(topDown.end(), pixels.begin() + y * width, pixels.begin() + (y + 1) * width);
    }
    const std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> surface(
        SDL_CreateRGBSurfaceWithFormatFrom(topDown.data(), width, height, 32, width * 4,
                                           SDL_PIXELFORMAT_RGBA32),
        SDL_FreeSurface);
    if (!surface || IMG_SavePNG(surface.get(), file.c_str()) != 0) {
        throw IOException(fmt::format("{} cannot be written: {}", file.string(), SDL_GetError()));
    }
}

TestEngine::TestEngine() : folder_(MakeTemporaryFolder()) {
    options.dataFolder = folder_ / "data";
    options.cacheFolder = folder_ / "cache";
    options.assetRoots = {folder_ / "assets", ProjectFolder() / "assets"};
}

TestEngine::~TestEngine() {
    Stop();
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
}

void TestEngine::Start() {
    Stop();
    engine_ = std::make_unique<Engine>(options);
    logListener_ = EngineLog::Listen([this](const LogMessage& message) {
        if (message.type != LogType::Log) {
            (message.type == LogType::Warning ? warnings_ : errors_).push_back(message.message);
        }
    });
}

void TestEngine::Start(DisplayMode display) {
    options.display = display;
    Start();
}

void TestEngine::Stop() {
    // The listener outlasts the engine, so errors logged during shutdown are still collected.
    engine_.reset();
    logListener_.reset();
}

Engine& TestEngine::engine() const {
    return Require(engine_);
}

void TestEngine::Step(int frames) {
    for (int frame = 0; frame < frames; ++frame) {
        engine().Step(FrameSeconds);
    }
}

void TestEngine::Advance(double seconds) {
    // Rounds up to whole frames: 0.5 seconds is 30, 0.01 is 1, and 0 is none. The small
    // subtraction stops a rounding error in the division from adding a frame.
    Step(static_cast<int>(std::ceil(seconds / FrameSeconds - 1e-6)));
}

bool TestEngine::RunUntil(const std::function<bool()>& condition, double limitSeconds) {
    // The condition is tested before the first frame and again after the last, so one that already
    // holds costs no frame.
    for (double passed = 0; !condition(); passed += FrameSeconds) {
        if (passed >= limitSeconds) {
            return false;
        }
        Step();
    }
    return true;
}

bool TestEngine::WaitUntil(const std::function<bool()>& condition, double limitSeconds) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(limitSeconds);
    // Each round adds 1/60 second of engine time but may take little more than a millisecond, so
    // engine time can run far ahead of the machine's clock.
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline) {
            return false;
        }
        Step();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

void TestEngine::WriteAsset(const std::string& relativePath, const std::string& content) const {
    const std::filesystem::path file = folder_ / "assets" / relativePath;
    std::filesystem::create_directories(file.parent_path());
    WriteAllText(file, content);
}

void TestEngine::AddAssets(const std::string& definitions) const {
    Resources::AddLibrary("inline.xml", "<Assets>" + definitions + "</Assets>");
}

SceneNode& TestEngine::Spawn(const std::string& templatePath, SceneNode* parent) const {
    const SceneNode* source = Resources::LoadTemplate(templatePath);
    if (!source) {
        throw ArgumentException(fmt::format("There is no template '{}'", templatePath));
    }
    return Instantiate(*source, parent);
}

SceneNode& TestEngine::SpawnXml(const std::string& content, SceneNode* parent) {
    const std::string name = fmt::format("Inline{}", ++inlineTemplateCount_);
    AddAssets(fmt::format(R"(<Template name="{}">{}</Template>)", name, content));
    return Spawn(name, parent);
}

void TestEngine::Send(InputEvent event) {
    Input::Inject(std::move(event));
    Step();
}

void TestEngine::Press(Vector2 position, int pointerId) {
    Send(PointerInput{PointerAction::Down, position, pointerId});
}

void TestEngine::MoveTo(Vector2 position, int pointerId) {
    Send(PointerInput{PointerAction::Move, position, pointerId});
}

void TestEngine::Release(Vector2 position, int pointerId) {
    Send(PointerInput{PointerAction::Up, position, pointerId});
}

void TestEngine::Click(Vector2 position, int pointerId) {
    Press(position, pointerId);
    Release(position, pointerId);
}

// With 5 frames this runs 7: the press, moves at 1/5 to 5/5 of the way, and the release. The last
// move is already at `to`.
void TestEngine::Drag(Vector2 from, Vector2 to, int frames, int pointerId) {
    Press(from, pointerId);
    for (int frame = 1; frame <= frames; ++frame) {
        MoveTo(Vector2::Lerp(from, to, static_cast<float>(frame) / static_cast<float>(frames)), pointerId);
    }
    Release(to, pointerId);
}

void TestEngine::SetKey(KeyCode key, bool isDown) {
    Send(KeyInput{key, isDown});
}

void TestEngine::TapKey(KeyCode key) {
    SetKey(key, true);
    SetKey(key, false);
}

void TestEngine::Type(const std::string& text) {
    Send(TextInput{text});
}

Screenshot TestEngine::TakeScreenshot() {
    if (!engine().hasGraphicsContext()) {
        throw InvalidOperationException("A screenshot needs a display: start with DisplayMode::Offscreen");
    }
    Screenshot shot;
    ScreenReader& reader = engine().Module<ScreenReader>();
    reader.request = &shot;
    const bool wasDrawing = std::exchange(engine().drawingEnabled, true);
    engine().Step(0);
    engine().drawingEnabled = wasDrawing;
    // If the frame did not reach Present, the reader would keep a pointer to a local that is about
    // to go.
    reader.request = nullptr;
    return shot;
}

}  // namespace Tav::Testing
