#include <gmock/gmock.h>

#include <algorithm>
#include <cstdlib>
#include <thread>

#include "foundation/logging/stack_trace.h"

namespace Tav {
namespace {

constexpr std::string_view kThisFile = "/tests/foundation/logging/stack_trace_test.cpp";

bool IsHere(const StackFrame& frame, int line) {
    return frame.filePath.ends_with(kThisFile) && frame.lineNumber == line;
}

TEST(StackTraceTest, NamesTheSourceLineWhereTheProgramHasLineTables) {
    const auto capture = [] { return CaptureStackTrace(1); };
    const auto [frames, line] = std::pair(capture(), __LINE__);
    ASSERT_FALSE(frames.empty());
    EXPECT_TRUE(IsHere(frames[0], line)) << frames[0].filePath << ":" << frames[0].lineNumber;
    EXPECT_EQ(frames[0].methodName, "TestBody");
}

std::vector<StackFrame> framesWhileSorting;
int captureLine = 0;

int CompareCapturing(const void* a, const void* b) {
    if (framesWhileSorting.empty())
        std::tie(framesWhileSorting, captureLine) = std::pair(CaptureStackTrace(0), __LINE__);
    return *static_cast<const int*>(a) - *static_cast<const int*>(b);
}

// The C library has no line tables; it calls back into code that has them, and a thread starts in it.
TEST(StackTraceTest, NamesTheBinaryOfAFrameWithoutLineTablesAndPlacesTheFramesBeyond) {
    int sortLine = 0;
    std::thread([&sortLine] {
        int values[] = {2, 1};
        sortLine = __LINE__ + 1;
        std::qsort(values, std::size(values), sizeof values[0], &CompareCapturing);
    }).join();

    const std::vector<StackFrame>& frames = framesWhileSorting;
    ASSERT_FALSE(frames.empty());
    EXPECT_TRUE(IsHere(frames[0], captureLine)) << frames[0].filePath << ":" << frames[0].lineNumber;
    const auto inLibrary = std::ranges::find_if(
        frames, [](const StackFrame& frame) { return frame.filePath.find("/libc.so") != std::string::npos; });
    ASSERT_NE(inLibrary, frames.end());
    EXPECT_EQ(inLibrary->lineNumber, 0);
    EXPECT_TRUE(inLibrary->declaringType.starts_with("0x")) << inLibrary->declaringType;
    EXPECT_TRUE(std::any_of(inLibrary, frames.end(),
                            [&](const StackFrame& frame) { return IsHere(frame, sortLine); }));
}

}  // namespace
}  // namespace Tav
