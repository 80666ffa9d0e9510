// Named, levelled messages, delivered to every handler group whose level they reach. Logger names are dotted,
// and a logger without a setting takes its parent's. Main thread only.
#pragma once

#include "foundation/logging/log_record.h"

namespace Tav {

class ILoggingControl {
public:
    virtual ~ILoggingControl() = default;

    virtual LoggingSettings GetSettings() const = 0;
    virtual void SetSettings(LoggingSettings settings) = 0;
    /// Without one, every group gets the raw message.
    virtual const Ptr<ILogFormatter>& logFormatter() const = 0;
    virtual void SetLogFormatter(Ptr<ILogFormatter> formatter) = 0;
    /// Null switches the group off; it keeps its place in the order of delivery.
    virtual void SetLogHandler(const std::string& handlingGroupName, Ptr<ILogHandler> logHandler) = 0;
};

/// Starts with warnings and worse going to the console.
class LoggingImpl final : public ILoggingControl {
public:
    LoggingImpl();

    LoggingSettings GetSettings() const override { return settings_; }
    void SetSettings(LoggingSettings settings) override;
    const Ptr<ILogFormatter>& logFormatter() const override { return logFormatter_; }
    void SetLogFormatter(Ptr<ILogFormatter> formatter) override { logFormatter_ = std::move(formatter); }
    void SetLogHandler(const std::string& handlingGroupName, Ptr<ILogHandler> logHandler) override;

    /// A handler's failure reaches the caller, and the later groups get nothing.
    void Log(LogRecord record, int skipStackFrames = 0);

private:
    OrderedMap<std::string, Ptr<ILogHandler>> logHandlers_;
    /// For each logger, the highest level that is known to reach no handler.
    OrderedMap<std::string, LogLevel> logLevelCache_;
    LoggingSettings settings_;
    Ptr<ILogFormatter> logFormatter_;
};

/// The one core of the process, made on first use.
struct Logging {
    static constexpr const char* ROOT_LOGGER = "";
    static constexpr const char* LOG_HANDLER_GROUP_CONSOLE = "Console";

    static inline Ptr<ILogFormatter> defaultLogFormatter;
    static inline Ptr<ILogHandler> defaultLogHandlerConsole;

    static void Init();
    /// Also takes the settings from a file, which must have some.
    static void Init(const std::filesystem::path& loggingSettingsFilePath);
    /// Forgets the core, so that one process can start the game afresh.
    static void Reset();

    static ILoggingControl& control();
    static void Log(LogRecord record, int skipStackFrames = 0);

    /// Whether the build contains the entry points of that level. The lowest is chosen by defining one of the
    /// LOGGING_LEVEL switches; the shipped game defines none, and logs nothing.
    static constexpr bool IsCompiled([[maybe_unused]] LogLevel level) {
#if defined(LOGGING_LEVEL_DEBUG) || KEL_LOGGING
        return level >= LogLevel::Debug;
#elif defined(LOGGING_LEVEL_INFO)
        return level >= LogLevel::Info;
#elif defined(LOGGING_LEVEL_WARN)
        return level >= LogLevel::Warn;
#elif defined(LOGGING_LEVEL_ERROR)
        return level >= LogLevel::Error;
#elif defined(LOGGING_LEVEL_CRITICAL)
        return level >= LogLevel::Critical;
#else
        return false;
#endif
    }
};

/// Keeps a thread from entering the same section twice. Each `T` is a section of its own.
template <class T>
class LogLock {
public:
    /// After true, the caller must call `Unlock`.
    static bool TryLock() { return std::exchange(isOutside_, false); }
    static void Unlock() { isOutside_ = true; }

    /// Runs `action` unless this thread is inside already.
    static void RunOnce(const std::function<void()>& action) {
        if (!TryLock()) return;
        const struct Exit {
            ~Exit() { Unlock(); }
        } exit;
        action();
    }

private:
    // Starts as true on purpose. Where all thread-local data starts as zero, mold 1.10 now and then lays out
    // a program that the loader refuses.
    static inline thread_local bool isOutside_ = true;
};

}  // namespace Tav
