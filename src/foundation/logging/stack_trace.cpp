#include "foundation/logging/stack_trace.h"

#include <cxxabi.h>
#include <dlfcn.h>
#include <execinfo.h>
#include <fmt/format.h>

#include <algorithm>
#include <memory>
#include <optional>

#if __has_feature(address_sanitizer)
#include <sanitizer/common_interface_defs.h>
#else
#include <elfutils/libdwfl.h>
#include <unistd.h>

#include <filesystem>
#endif

#include "runtime/base/parse.h"
#include "runtime/base/text.h"

namespace Tav {
namespace {

constexpr int kMostFrames = 64;

/// What precedes the parameter list, which qualifiers such as " const" may follow.
std::string_view WithoutParameterList(std::string_view signature) {
    const size_t close = signature.rfind(')');
    int depth = 0;
    for (size_t i = close == signature.npos ? 0 : close + 1; i-- > 0;) {
        if (signature[i] == ')') {
            ++depth;
        } else if (signature[i] == '(' && --depth == 0) {
            return signature.substr(0, i);
        }
    }
    return signature;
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
        return FrameOf(fields[2], fields[1], Parse<int>(fields[0]));
    }
};

#else

std::string Demangled(const char* symbol) {
    int status = 0;
    const std::unique_ptr<char, decltype(&std::free)> name(
        abi::__cxa_demangle(symbol, nullptr, nullptr, &status), &std::free);
    return status == 0 ? name.get() : symbol;
}

/// The line tables of the program and its libraries, as they are loaded when made. Only what the files
/// themselves carry is read: a capture never searches for, let alone downloads, separate debugging files.
/// libdw finds the unit of an address by the table of address ranges, which clang writes only when asked
/// (`-gdwarf-aranges`). Each capture has a session of its own, so that threads share nothing and a library
/// loaded or unloaded meanwhile is seen as it is now.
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
        return FrameOf(symbol ? Demangled(symbol) : "?",
                       std::filesystem::path(file).lexically_normal().string(), lineNumber);
    }

private:
    static int NoSeparateDebugInfo(Dwfl_Module*, void**, const char*, Dwarf_Addr, const char*, const char*,
                                   GElf_Word, char**) {
        return -1;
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

StackFrame FrameOf(std::string_view signature, std::string filePath, int lineNumber) {
    const std::string plain = ReplaceAll(signature, "(anonymous namespace)::", "");
    const std::string_view name = WithoutParameterList(plain);
    // Only what lies outside all brackets counts: a space ends the return type, and the last "::" the type.
    // The bracket of "operator<" never closes, but all that matters comes before it.
    size_t start = 0;
    size_t scope = name.npos;
    int depth = 0;
    for (size_t i = 0; i < name.size(); ++i) {
        const char c = name[i];
        if (c == '<' || c == '(') {
            ++depth;
        } else if ((c == '>' || c == ')') && depth > 0) {
            --depth;
        } else if (depth == 0 && c == ' ' && !name.substr(0, i).ends_with("operator")) {
            start = i + 1;
            scope = name.npos;
        } else if (depth == 0 && name.substr(i).starts_with("::")) {
            scope = i++;
        }
    }
    const std::string_view declaringType = scope == name.npos ? "" : name.substr(start, scope - start);
    const std::string_view methodName = name.substr(scope == name.npos ? start : scope + 2);
    return {std::string(declaringType), std::string(methodName), std::move(filePath), lineNumber};
}

std::vector<StackFrame> CaptureStackTrace(int skipFrames) {
    void* addresses[kMostFrames];
    const int count = backtrace(addresses, kMostFrames);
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

}  // namespace Tav
