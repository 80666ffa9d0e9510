#include "foundation/logging/log_record.h"

#include <dlfcn.h>
#include <execinfo.h>
#include <fmt/format.h>

#if __has_feature(address_sanitizer)
#include <sanitizer/common_interface_defs.h>
#else
#include <cxxabi.h>
#include <elfutils/libdwfl.h>
#include <unistd.h>

#include <filesystem>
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

StackFrame SourceFrame(std::string_view signature, std::string filePath, int lineNumber) {
    const std::string name = WithoutParameters(signature);
    const size_t scopeEnd = name.rfind("::");
    return {scopeEnd == name.npos ? "" : name.substr(0, scopeEnd), MemberNameOf(name), std::move(filePath),
            lineNumber};
}

#if __has_feature(address_sanitizer)

/// The sanitizers bring a symboliser of their own.
class LineTables {
public:
    std::optional<StackFrame> FrameAt(void* returnAddress) const {
        char text[2048];
        __sanitizer_symbolize_pc(returnAddress, "%l\n%s\n%f", text, sizeof text);
        const std::vector<std::string> fields = Split(text, '\n');
        if (fields.size() != 3 || fields[0] == "0") return std::nullopt;
        return SourceFrame(fields[2], fields[1], Parse<int>(fields[0]));
    }
};

#else

/// The line tables of the program and its libraries, as they are loaded when made. Only what the files
/// themselves carry is read: a capture never searches for, let alone downloads, separate debugging files.
/// libdw finds the unit of an address by the table of address ranges, which clang writes only when asked
/// (`-gdwarf-aranges`).
class LineTables {
public:
    LineTables() : session_(dwfl_begin(&kCallbacks), &dwfl_end) {
        if (!session_) return;
        dwfl_report_begin(session_.get());
        if (dwfl_linux_proc_report(session_.get(), getpid()) != 0 ||
            dwfl_report_end(session_.get(), nullptr, nullptr) != 0) {
            session_.reset();
        }
    }

    /// Nothing for code without line tables.
    std::optional<StackFrame> FrameAt(void* returnAddress) const {
        if (!session_) return std::nullopt;
        // A return address follows its call, and may already belong to the next line.
        const Dwarf_Addr address = reinterpret_cast<Dwarf_Addr>(returnAddress) - 1;
        Dwfl_Module* module = dwfl_addrmodule(session_.get(), address);
        Dwfl_Line* line = module ? dwfl_module_getsrc(module, address) : nullptr;
        int lineNumber = 0;
        const char* file =
            line ? dwfl_lineinfo(line, nullptr, &lineNumber, nullptr, nullptr, nullptr) : nullptr;
        if (!file || lineNumber <= 0) return std::nullopt;
        const char* symbol = dwfl_module_addrname(module, address);
        return SourceFrame(symbol ? Demangled(symbol) : "?",
                           std::filesystem::path(file).lexically_normal().string(), lineNumber);
    }

private:
    static int NoSeparateDebugInfo(Dwfl_Module*, void**, const char*, Dwarf_Addr, const char*, const char*,
                                   GElf_Word, char**) {
        return -1;
    }

    static std::string Demangled(const char* symbol) {
        int status = 0;
        const std::unique_ptr<char, decltype(&std::free)> name(
            abi::__cxa_demangle(symbol, nullptr, nullptr, &status), &std::free);
        return status == 0 ? name.get() : symbol;
    }

    static inline const Dwfl_Callbacks kCallbacks{.find_elf = dwfl_linux_proc_find_elf,
                                                  .find_debuginfo = NoSeparateDebugInfo};

    std::unique_ptr<Dwfl, decltype(&dwfl_end)> session_;
};

#endif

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
    const LineTables lines;
    // The sanitizers put a frame of their own on top, so the caller's has to be looked for.
    const auto caller = std::find(addresses, addresses + count, __builtin_return_address(0)) - addresses;
    for (auto i = caller + std::max(skipFrames, 0); i < count; ++i) {
        std::optional<StackFrame> frame = lines.FrameAt(addresses[i]);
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
