/*
 * Turns a LogRecord into the text that a handler receives, and a source location into a LogCaller.
 * Format builds the text from left to right, and Append puts a separator only between parts that
 * are there, so a switched-off part leaves no gap. The logger name either leads the message or
 * goes into the closing bracket that OriginOf fills.
 */
#include "foundation/logging/log_record.h"

#include <fmt/format.h>

#include "runtime/base/date_time.h"
#include "runtime/base/text.h"

namespace Tav {
namespace {

// Indexed by the value of LogLevel, so the order must follow the enum.
constexpr const char* kLevelLabels[] = {
    "NOTSET  :", "DEBUG   :", "INFO    :", "WARNING :", "ERROR   :", "CRITICAL:", "NOTHING :"};

// The anonymous namespace marker goes first, because its own parenthesis would otherwise end the
// name too early.
std::string WithoutParameters(std::string_view signature) {
    const std::string plain = ReplaceAll(signature, "(anonymous namespace)::", "");
    return plain.substr(0, plain.find('('));
}

/// "Run" of "void Tav::Client::Run(int)", and of a lambda inside it.
std::string MemberNameOf(std::string_view signature) {
    const std::string name = WithoutParameters(signature);
    // Without a separator, find_last_of gives npos, and npos + 1 wraps to 0, which keeps the whole
    // name.
    return name.substr(name.find_last_of(": *&") + 1);
}

// "Tav.Net.Client" with '.' gives "Client"; text without the separator comes back whole, again
// because npos + 1 is 0.
std::string LastPart(const std::string& text, char separator, bool keepWhole) {
    return keepWhole ? text : text.substr(text.rfind(separator) + 1);
}

// Keeps leading white space: the view runs from the start of the original text to the end of the
// trimmed part, so "  a \n" gives "  a".
std::string_view TrimEnd(std::string_view text) {
    const std::string_view trimmed = Trim(text);
    return trimmed.empty() ? trimmed : std::string_view(text.data(), trimmed.data() + trimmed.size());
}

void Append(std::string& text, std::string_view separator, std::string_view part) {
    if (!text.empty()) text += separator;
    text += part;
}

/// What stands in the bracket after the message.
std::string OriginOf(const FormatSettings& format, const LogCaller& caller, const std::string& trailingName) {
    // With everything switched on and short paths, a trailing name gives "Client:Run() at
    // client.cpp:42". The line number appears only together with the file, and a negative one is
    // left out.
    std::string origin = trailingName;
    if (format.addCallerMemberName && !caller.callerMemberName.empty())
        Append(origin, ":", caller.callerMemberName + "()");
    if (format.addCallerFile && !caller.callerFilePath.empty()) {
        Append(origin, " ", "at " + LastPart(caller.callerFilePath, '/', format.addCallerFilePath));
        if (format.addCallerLineNumber && caller.callerLineNumber >= 0)
            origin += fmt::format(":{}", caller.callerLineNumber);
    }
    return origin;
}

}  // namespace

LogCaller::LogCaller(std::string memberName, std::string filePath, int lineNumber)
    : callerMemberName(std::move(memberName)),
      callerFilePath(std::move(filePath)),
      callerLineNumber(lineNumber) {}

LogCaller::LogCaller(const std::source_location& site)
    : LogCaller(MemberNameOf(site.function_name()), site.file_name(), static_cast<int>(site.line())) {}

std::string LogFormatter::Format(const FormatSettings& format, const LogRecord& record) const {
    std::string text;
    if (format.addTimeStamp)
        text = "[" + DateTime::Now().ToString(format.addDateToTimeStamp ? "G" : "HH:mm:ss") + "]";
    // The range check keeps NotSet and Nothing from printing a label.
    if (format.addLevel && record.level >= LogLevel::Debug && record.level <= LogLevel::Critical) {
        Append(text, " ", kLevelLabels[static_cast<int>(record.level)]);
    }

    const bool showsName = format.addLoggerName && !record.loggerName.empty();
    const bool nameLeads = format.loggerNamePosition == LoggerNamePosition::Leading;
    const std::string name = showsName ? LastPart(record.loggerName, '.', format.addLoggerNamePrefix) : "";
    if (showsName && nameLeads) Append(text, " ", name + ":");

    const std::string_view message = TrimEnd(record.message);
    Append(text, " ", message);
    // After a message of several lines, the context and the origin each start a new line instead
    // of trailing the last one.
    const std::string_view separator = message.find('\n') != message.npos ? "\n" : " ";
    if (record.context && format.addContext)
        Append(text, separator, "(context: " + record.context->ToString() + ")");
    if (const std::string origin = OriginOf(format, record.caller, nameLeads ? "" : name); !origin.empty()) {
        Append(text, separator, "(" + origin + ")");
    }

    for (const StackFrame& frame : format.addStackTrace ? record.stackTrace : std::vector<StackFrame>()) {
        Append(text, "\n",
               fmt::format("{}:{}() (at {}:{})", frame.declaringType, frame.methodName,
                           LastPart(frame.filePath, '/', format.addStackTracePaths), frame.lineNumber));
    }
    // Every line after the first gets its tab here, stack frames included. The copy to a string is
    // needed because TrimEnd returns a view into the temporary.
    return std::string(TrimEnd(ReplaceAll(text, "\n", "\n\t")));
}

}  // namespace Tav
