#include "foundation/logging/log_record.h"

#include <dlfcn.h>
#include <execinfo.h>
#include <fmt/format.h>

#if __has_feature(address_sanitizer)
#include <sanitizer/common_interface_defs.h>
#endif

#include "runtime/base/date_time.h"
#include "runtime/base/parse.h"
#include "runtime/base/text.h"

namespace Tav {
namespace {

constexpr const char* kLevelLabels[] = {
    "NOTSET  :", "DEBUG   :", "INFO    :", "WARNING :", "ERROR   :", "CRITICAL:", "NOTHING :"};

std::string WithoutParameters(std::string_view signature) {
    const std::string plain = ReplaceAll(signature, "(anonymous namespace)::", "");
    return plain.substr(0, plain.find('('));
}

/// "Run" of "void Tav::Client::Run(int)".
std::string MemberNameOf(std::string_view signature) {
    const std::string name = WithoutParameters(signature);
    return name.substr(name.find_last_of(": *&") + 1);
}

std::string LastPart(const std::string& text, char separator, bool keepWhole) {
    return keepWhole ? text : text.substr(text.rfind(separator) + 1);
}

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

/// The sanitizers' build has line tables and a symboliser; no other has either.
std::optional<StackFrame> SourceFrameAt([[maybe_unused]] void* returnAddress) {
#if __has_feature(address_sanitizer)
    char text[2048];
    __sanitizer_symbolize_pc(returnAddress, "%l\n%s\n%f", text, sizeof text);
    const std::vector<std::string> fields = Split(text, '\n');
    if (fields.size() == 3 && fields[0] != "0") {
        const std::string name = WithoutParameters(fields[2]);
        const size_t scopeEnd = name.rfind("::");
        return StackFrame{scopeEnd == name.npos ? "" : name.substr(0, scopeEnd), MemberNameOf(name),
                          fields[1], Parse<int>(fields[0])};
    }
#endif
    return std::nullopt;
}

std::optional<StackFrame> BinaryFrameAt(void* returnAddress) {
    Dl_info symbol{};
    if (dladdr(returnAddress, &symbol) == 0) return std::nullopt;
    const auto offset = static_cast<char*>(returnAddress) - static_cast<char*>(symbol.dli_fbase);
    return StackFrame{fmt::format("{:#x}", offset), symbol.dli_sname ? symbol.dli_sname : "?",
                      symbol.dli_fname};
}

}  // namespace

LogCaller::LogCaller(std::string memberName, std::string filePath, int lineNumber)
    : callerMemberName(std::move(memberName)),
      callerFilePath(std::move(filePath)),
      callerLineNumber(lineNumber) {}

LogCaller::LogCaller(const std::source_location& site)
    : LogCaller(MemberNameOf(site.function_name()), site.file_name(), static_cast<int>(site.line())) {}

std::vector<StackFrame> CaptureStackTrace(int skipFrames) {
    void* addresses[64];
    const int count = backtrace(addresses, std::size(addresses));
    std::vector<StackFrame> frames;
    // The sanitizers put a frame of their own on top, so the caller's has to be looked for.
    const auto caller = std::find(addresses, addresses + count, __builtin_return_address(0)) - addresses;
    for (auto i = caller + std::max(skipFrames, 0); i < count; ++i) {
        std::optional<StackFrame> frame = SourceFrameAt(addresses[i]);
        if (!frame) frame = BinaryFrameAt(addresses[i]);
        if (frame) frames.push_back(std::move(*frame));
    }
    return frames;
}

std::string LogFormatter::Format(const FormatSettings& format, const LogRecord& record) const {
    std::string text;
    if (format.addTimeStamp)
        text = "[" + DateTime::Now().ToString(format.addDateToTimeStamp ? "G" : "HH:mm:ss") + "]";
    if (format.addLevel && record.level >= LogLevel::Debug && record.level <= LogLevel::Critical) {
        Append(text, " ", kLevelLabels[static_cast<int>(record.level)]);
    }

    const bool showsName = format.addLoggerName && !record.loggerName.empty();
    const bool nameLeads = format.loggerNamePosition == LoggerNamePosition::Leading;
    const std::string name = showsName ? LastPart(record.loggerName, '.', format.addLoggerNamePrefix) : "";
    if (showsName && nameLeads) Append(text, " ", name + ":");

    const std::string_view message = TrimEnd(record.message);
    Append(text, " ", message);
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
    return std::string(TrimEnd(ReplaceAll(text, "\n", "\n\t")));
}

}  // namespace Tav
