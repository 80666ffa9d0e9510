/*
 * Sets up the logging core for the running engine and carries messages between it and the engine's
 * log. `InitEngineCore` creates the handlers, chooses the settings and assigns handlers to groups,
 * and a module remembers that this was done and undoes it at shutdown. `LogHandlerEngine` writes
 * records out to the engine's log, while `EngineLogLogger` listens to that log and feeds the core.
 * Both directions hold the same lock while they pass a message on, and both drop what arrives
 * while it is held, which breaks the circle.
 */
#include "foundation/bridges/logging_engine.h"

#include "engine/engine.h"
#include "engine/resources/resources.h"
#include "engine/scene/handle.h"
#include "engine/system/application.h"
#include "engine/system/engine_log.h"
#include "foundation/logging/log_handlers.h"
#include "foundation/logging/logging.h"
#include "runtime/base/kept_aside.h"

namespace Tav {
namespace {

/// The engine's log keeps only a context that it knows: a scene object or an asset.
const Object* EngineObjectOrNull(const Object* context) {
    const bool isEngineObject = dynamic_cast<const SceneObject*>(context) != nullptr ||
                                dynamic_cast<const Asset*>(context) != nullptr;
    return isEngineObject ? context : nullptr;
}

std::optional<LoggingSettings> SettingsFromDataFolder() {
    const auto file = Application::persistentDataPath() / LoggingEngine::LOGGING_SETTINGS_OVERRIDE_FILE_PATH;
    return IsTaken(file) ? LoggingSettingsSerialization::LoadFromFile(file) : std::nullopt;
}

std::optional<LoggingSettings> SettingsFromAssets() {
    const auto asset = Resources::Load<TextAsset>(LoggingEngine::LOGGING_SETTINGS_RESOURCE_NAME);
    if (!asset) return std::nullopt;
    MemoryStream stream(AsBytes(asset->text));
    return LoggingSettingsSerialization::Deserialize(stream);
}

LoggingSettings ChooseSettings() {
    // The order is the priority. A source that throws is reported and the next one is tried, so a
    // broken file in the data folder still leaves the assets and then the defaults.
    for (const auto source : {SettingsFromDataFolder, SettingsFromAssets}) {
        try {
            if (std::optional<LoggingSettings> settings = source()) return *settings;
        } catch (...) {
            // Goes to the engine's log directly, since the logging core is still waiting for these
            // settings.
            EngineLog::LogException(std::current_exception());
        }
    }
    return LoggingEngine::defaultSettings();
}

/// What has been set up for the living engine; a restarted engine sets it up again.
class LoggingSetup : public EngineModule {
public:
    bool isInitializedCore = false;
    bool isInitializedPlayer = false;

    void OnShutdown() override {
        if (!isInitializedCore) return;
        Logging::Reset();
        // The handlers are static and would otherwise outlive the engine they were made for.
        LoggingEngine::defaultLogHandlerFile = LoggingEngine::defaultLogHandlerEngineLog = nullptr;
    }
};

struct EngineLogCapture : EngineModule {
    SerialDisposable subscription;

    void OnShutdown() override { subscription.Dispose(); }
};

// Releases the lock on leaving the scope, even by an exception; a lock left held would silence
// both directions from then on.
struct HeldEngineLogLock {
    HeldEngineLogLock() { EngineLogLock::Lock(); }
    ~HeldEngineLogLock() { EngineLogLock::Unlock(); }
};

void OnLogMessageReceived(const LogMessage& message) {
    // Types other than `Log` and `Warning` all count as errors.
    const LogLevel level = message.type == LogType::Log       ? LogLevel::Info
                           : message.type == LogType::Warning ? LogLevel::Warn
                                                              : LogLevel::Error;
    // A held lock means that the message is just being written by `LogHandlerEngine`, so the core
    // has it already.
    if (EngineLogLock::locked() || !Logging::IsCompiled(level)) return;
    const HeldEngineLogLock held;
    Logging::Log({EngineLogLogger::ENGINE_LOG_LOGGER, level, message.message + "\n" + message.stackTrace});
}

}  // namespace

void LoggingEngine::Init() {
    InitEnginePlayer();
}

void LoggingEngine::InitEnginePlayer() {
    LoggingSetup& setup = GetModule<LoggingSetup>();
    if (setup.isInitializedPlayer) return;
    InitEngineCore();
    setup.isInitializedPlayer = true;
}

void LoggingEngine::InitEngineCore() {
    LoggingSetup& setup = GetModule<LoggingSetup>();
    if (setup.isInitializedCore) return;
    Logging::Init();
    defaultLogHandlerFile = Make<LogHandlerFile>(GetLogFilePath("log.txt"));
    defaultLogHandlerEngineLog = Make<LogHandlerEngine>();
    ILoggingControl& control = Logging::control();
    control.SetSettings(ChooseSettings());
    control.SetLogHandler(Logging::LOG_HANDLER_GROUP_CONSOLE, nullptr);
    control.SetLogHandler(LOG_HANDLER_GROUP_ENGINE_LOG, defaultLogHandlerEngineLog);
    control.SetLogHandler(LOG_HANDLER_GROUP_DEFAULT_FILE, defaultLogHandlerFile);
    // Set last, so that a step that throws leaves the set-up open to another attempt.
    setup.isInitializedCore = true;
}

std::filesystem::path LoggingEngine::GetLogFilePath(const std::string& fileName) {
    // Outside mobile platforms the file name starts with the platform's name and a hyphen.
    const std::string prefix = Application::isMobilePlatform ? "" : Application::platform() + "-";
    return Application::temporaryCachePath() / (prefix + fileName);
}

LoggingSettings LoggingEngine::defaultSettings() {
    // Each format below copies the one before and adds to it, so a field switched on here appears
    // in all four.
    const FormatSettings engineLog{
        .addTimeStamp = true, .addLoggerName = true, .addCallerFile = true, .addCallerLineNumber = true};
    FormatSettings console = engineLog;
    console.addLevel = true;
    FormatSettings onScreen = console;
    onScreen.addCallerMemberName = onScreen.addStackTrace = true;
    FormatSettings file = onScreen;
    file.addDateToTimeStamp = file.addContext = true;

    LoggingSettings settings;
    settings.formatSettings.emplace() = {{Logging::LOG_HANDLER_GROUP_CONSOLE, console},
                                         {LOG_HANDLER_GROUP_ENGINE_LOG, engineLog},
                                         {LOG_HANDLER_GROUP_DEFAULT_FILE, file},
                                         {LOG_HANDLER_GROUP_ON_SCREEN_LOG, onScreen}};
    LoggerSettings root{LoggerCaptureStackTrace::DontCapture, OrderedMap<std::string, LogLevel>()};
    // Takes the groups from the formats above, so a group added there also starts at `Warn`.
    for (const auto& entry : *settings.formatSettings) (*root.logLevels)[entry.first] = LogLevel::Warn;
    settings.loggerSettings.emplace()[Logging::ROOT_LOGGER] = root;
    return settings;
}

void LogHandlerEngine::Handle(const LogRecord& record, const std::string& formattedMessage) {
    // The record came from the engine's log and is there already.
    if (EngineLogLock::locked()) return;
    const HeldEngineLogLock held;
    const Object* context = EngineObjectOrNull(record.context);
    // The engine's log has three levels: everything up to `Info` becomes information, and
    // everything above `Warn` an error.
    if (record.level <= LogLevel::Info) {
        EngineLog::Info(formattedMessage, context);
    } else if (record.level == LogLevel::Warn) {
        EngineLog::Warning(formattedMessage, context);
    } else {
        EngineLog::Error(formattedMessage, context);
    }
}

void EngineLogLogger::Start() {
    // The module holds the subscription and disposes of it at shutdown if `Stop` was not called.
    GetModule<EngineLogCapture>().subscription.Set(EngineLog::Listen(OnLogMessageReceived));
}

void EngineLogLogger::Stop() {
    GetModule<EngineLogCapture>().subscription.Set(nullptr);
}

}  // namespace Tav
