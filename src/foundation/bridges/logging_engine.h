// Joins the logging core to the engine: its set-up at start, and the ways into and out of the engine's log.
#pragma once

#include "foundation/logging/log_record.h"

namespace Tav {

struct LoggingEngine {
    static constexpr const char* LOG_HANDLER_GROUP_ENGINE_LOG = "Engine log";
    static constexpr const char* LOG_HANDLER_GROUP_DEFAULT_FILE = "log.txt";
    static constexpr const char* LOG_HANDLER_GROUP_ON_SCREEN_LOG = "OnScreenLog";
    static constexpr const char* LOGGING_SETTINGS_RESOURCE_NAME = "Conf/loggingSettings";
    static constexpr const char* LOGGING_SETTINGS_OVERRIDE_FILE_PATH = "loggingSettings.xml";

    static inline Ptr<ILogHandler> defaultLogHandlerFile;
    static inline Ptr<ILogHandler> defaultLogHandlerEngineLog;

    /// The first thing the game does. Sets logging up once for the living engine, and undoes that when it
    /// stops. The settings come from the data folder, else from the assets, else from `defaultSettings`.
    static void Init();
    /// Runs `InitEngineCore` unless this has run already.
    static void InitEnginePlayer();
    /// The set-up itself, at most once: the log file, the engine's log, the settings and the handler groups.
    static void InitEngineCore();

    /// In the cache folder.
    static std::filesystem::path GetLogFilePath(const std::string& fileName);
    static LoggingSettings defaultSettings();
};

/// Held while a message crosses between the two logs, so that it does not come back.
struct EngineLogLock {
    static bool locked() { return lockCount > 0; }
    static void Lock() { ++lockCount; }
    static void Unlock() { --lockCount; }

private:
    static inline int lockCount = 0;
};

class LogHandlerEngine final : public ILogHandler {
public:
    void Handle(const LogRecord& record, const std::string& formattedMessage) override;
};

/// Logs what the engine logs, as far as the build contains the level, until it or the engine stops.
namespace EngineLogLogger {

inline constexpr const char* ENGINE_LOG_LOGGER = "EngineLog";

void Start();
void Stop();

}  // namespace EngineLogLogger
}  // namespace Tav
