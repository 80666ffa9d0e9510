/*
 * Decides which handlers get a message and delivers it. Logging keeps the single LoggingImpl and
 * creates it on demand; its Log passes the record to LoggingImpl::Log, which lists the groups that
 * have a handler, lets Inherit find their levels, drops those set too high, and formats and hands
 * out the rest. Levels known to reach nobody are cached per logger, so that cache must be cleared
 * whenever settings or handlers change.
 */
#include "foundation/logging/logging.h"

#include <algorithm>

#include "foundation/logging/log_handlers.h"

namespace Tav {
namespace {

/// One message's way to one group.
struct Handling {
    std::string group;
    Ptr<ILogHandler> logHandler;
    // Empty when the group has no format settings; it then gets the raw message.
    std::optional<FormatSettings> formatSettings;
    LogLevel level = LogLevel::NotSet;

    bool WantsStackTrace() const { return formatSettings && formatSettings->addStackTrace; }
};

// Null in three cases: there is no table, the name is not in it, or its entry holds no value.
template <class T>
const T* Find(const LoggingSettings::Table<T>& table, const std::string& name) {
    const std::optional<T>* entry = table ? FindValue(*table, name) : nullptr;
    return entry && *entry ? &**entry : nullptr;
}

/// Gives each group the nearest level that the logger or an ancestor sets, and returns their nearest word on
/// stack traces.
LoggerCaptureStackTrace Inherit(const LoggingSettings& settings, std::string name,
                                std::span<Handling> handlings) {
    // For "Net.Client" the loop visits "Net.Client", "Net" and then "", the root. A value once
    // found is kept, so the nearest one wins, while an explicit NotSet leaves the search open for
    // the ancestors.
    auto capture = LoggerCaptureStackTrace::NotSet;
    while (true) {
        if (const LoggerSettings* logger = Find(settings.loggerSettings, name)) {
            if (capture == LoggerCaptureStackTrace::NotSet) capture = logger->captureStackTrace;
            for (Handling& handling : handlings) {
                const LogLevel* level =
                    logger->logLevels ? FindValue(*logger->logLevels, handling.group) : nullptr;
                if (level && handling.level == LogLevel::NotSet) handling.level = *level;
            }
        }
        if (name.empty()) return capture;
        const size_t dot = name.rfind('.');
        name.resize(dot == name.npos ? 0 : dot);
    }
}

std::unique_ptr<LoggingImpl> instance;

}  // namespace

LoggingImpl::LoggingImpl() {
    const std::string console = Logging::LOG_HANDLER_GROUP_CONSOLE;
    Logging::defaultLogHandlerConsole = Make<LogHandlerConsole>();
    logFormatter_ = Logging::defaultLogFormatter = Make<LogFormatter>();
    settings_.formatSettings.emplace()[console] = FormatSettings{.addTimeStamp = true,
                                                                 .addLevel = true,
                                                                 .addLoggerName = true,
                                                                 .addCallerFile = true,
                                                                 .addCallerLineNumber = true};
    LoggerSettings root{LoggerCaptureStackTrace::DontCapture};
    // This level is for the console group alone. A group added later without a level of its own
    // stays at NotSet and so gets messages of every level.
    root.logLevels.emplace()[console] = LogLevel::Warn;
    settings_.loggerSettings.emplace()[Logging::ROOT_LOGGER] = root;
    SetLogHandler(console, Logging::defaultLogHandlerConsole);
}

void LoggingImpl::SetSettings(LoggingSettings settings) {
    settings_ = std::move(settings);
    // The cached levels were worked out from the old settings and could silence a logger that is
    // now to be heard.
    logLevelCache_.clear();
}

void LoggingImpl::SetLogHandler(const std::string& handlingGroupName, Ptr<ILogHandler> logHandler) {
    logHandlers_[handlingGroupName] = std::move(logHandler);
    // A new handler may want levels that reached nobody before.
    logLevelCache_.clear();
}

void LoggingImpl::Log(LogRecord record, int skipStackFrames) {
    const LogLevel* unheard = FindValue(logLevelCache_, record.loggerName);
    if (unheard && *unheard >= record.level) return;

    // The groups are copied into a list first, so the delivery loop does not walk logHandlers_,
    // which a handler could change while it runs.
    std::vector<Handling> handlings;
    for (const auto& [group, handler] : logHandlers_) {
        const FormatSettings* format = Find(settings_.formatSettings, group);
        if (handler) handlings.push_back({group, handler, format ? std::optional(*format) : std::nullopt});
    }
    const LoggerCaptureStackTrace capture = Inherit(settings_, record.loggerName, handlings);
    std::erase_if(handlings, [&](const Handling& handling) { return handling.level > record.level; });
    // With the root at Warn, an Info message that finds no group stores Info: later Debug and Info
    // messages return at the top, while Warn goes on. The stored level can only rise, since lower
    // records no longer get here.
    if (handlings.empty()) logLevelCache_[record.loggerName] = record.level;

    if (capture == LoggerCaptureStackTrace::Capture && logFormatter_ &&
        std::ranges::any_of(handlings, &Handling::WantsStackTrace)) {
        // Logging::Log and this function each add one, so the count stays relative to the caller
        // who gave it. The trace is taken only once some remaining group is known to print it.
        record.stackTrace = CaptureStackTrace(skipStackFrames + 1);
    }
    for (const Handling& handling : handlings) {
        const bool isFormatted = logFormatter_ && handling.formatSettings;
        handling.logHandler->Handle(
            record, isFormatted ? logFormatter_->Format(*handling.formatSettings, record) : record.message);
    }
}

void Logging::Init() {
    if (!instance) instance = std::make_unique<LoggingImpl>();
}

void Logging::Init(const std::filesystem::path& loggingSettingsFilePath) {
    // The core is made before the file is read. If loading throws or yields no settings, it stays
    // usable with the settings it had.
    Init();
    std::optional<LoggingSettings> settings =
        LoggingSettingsSerialization::LoadFromFile(loggingSettingsFilePath);
    if (!settings) throw ArgumentNullException("settings");
    instance->SetSettings(std::move(*settings));
}

void Logging::Reset() {
    // References obtained from control() end here; the next use builds a new core with the default
    // settings.
    instance = nullptr;
}

ILoggingControl& Logging::control() {
    Init();
    return *instance;
}

void Logging::Log(LogRecord record, int skipStackFrames) {
    Init();
    instance->Log(std::move(record), skipStackFrames + 1);
}

}  // namespace Tav
