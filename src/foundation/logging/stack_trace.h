// The call stack of the calling thread, frame by frame. A capture takes milliseconds (8 in the foundation
// tests), as it reads the line tables afresh each time, and it never fails: a frame it cannot place is named
// by its binary instead.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace Tav {

struct StackFrame {
    std::string declaringType;
    std::string methodName;
    std::string filePath;
    int lineNumber = 0;  ///< 0 where the code has no line tables.
};

/// The callers of the caller, innermost first, less the first `skipFrames`, out of the innermost 64 frames of
/// the thread. A frame names its source file and line where its code has line tables (every preset compiles
/// them in), and otherwise its binary and the offset into it, which a symboliser turns into a line. An
/// inlined call is named by the function it was inlined into, at the line of the inlined code.
std::vector<StackFrame> CaptureStackTrace(int skipFrames);

/// The frame of a function known by its demangled signature: type "Tav::Client" and method "Run" of
/// "void Tav::Client::Run(int) const". Brackets are kept whole, so a lambda's type names its function.
StackFrame FrameOf(std::string_view signature, std::string filePath, int lineNumber);

}  // namespace Tav
