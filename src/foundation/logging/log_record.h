// One message on its way to the handlers, and the two interfaces that it passes through.
#pragma once

#include <source_location>
#include <string>
#include <vector>

#include "foundation/logging/logging_settings.h"
#include "foundation/logging/stack_trace.h"
#include "runtime/base/object.h"

namespace Tav {

/// Where a message was logged. A source location converts to it.
struct LogCaller {
    std::string callerMemberName;
    std::string callerFilePath;
    int callerLineNumber = -1;

    LogCaller() = default;
    LogCaller(std::string memberName, std::string filePath, int lineNumber);
    LogCaller(const std::source_location& site);
};

struct LogRecord {
    std::string loggerName;
    LogLevel level = LogLevel::NotSet;
    std::string message;
    const Object* context = nullptr;
    LogCaller caller;
    std::vector<StackFrame> stackTrace;  ///< Empty unless one was captured.
};

class ILogHandler {
public:
    virtual ~ILogHandler() = default;
    virtual void Handle(const LogRecord& record, const std::string& formattedMessage) = 0;
};

class ILogFormatter {
public:
    virtual ~ILogFormatter() = default;
    virtual std::string Format(const FormatSettings& formatSettings, const LogRecord& record) const = 0;
};

/// Time, level, message, context, origin and stack; lines after the first are indented by a tab.
class LogFormatter final : public ILogFormatter {
public:
    std::string Format(const FormatSettings& formatSettings, const LogRecord& record) const override;
};

}  // namespace Tav
