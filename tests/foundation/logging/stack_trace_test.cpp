/*
 * Checks that a captured stack names the right source lines, stays useful where a binary has no
 * line tables, and splits a signature into type and method. The first two tests note the line of a
 * call next to the call itself and look for it among the frames. The second captures from inside a
 * C library sort on a new thread, so frames with and without line tables alternate. The last feeds
 * fixed signatures to FrameOf and needs no real stack.
 */
#include <gmock/gmock.h>

#include <algorithm>
#include <cstdlib>
#include <thread>

#include "foundation/logging/stack_trace.h"

namespace Tav {
namespace {

// Only the end of the path is compared, so the folder in which the sources were built does not
// matter.
constexpr std::string_view kThisFile = "/tests/foundation/logging/stack_trace_test.cpp";

bool IsHere(const StackFrame& frame, int line) {
    return frame.filePath.ends_with(kThisFile) && frame.lineNumber == line;
}

TEST(StackTraceTest, NamesTheSourceLineWhereTheProgramHasLineTables) {
    // The argument 1 skips the lambda's own frame, so the first frame is the test body that called
    // it.
    const auto capture = [] { return CaptureStackTrace(1); };
    // The call and __LINE__ have to stay on one line, or the expected number would be wrong.
    const auto [frames, line] = std::pair(capture(), __LINE__);
    ASSERT_FALSE(frames.empty());
    EXPECT_TRUE(IsHere(frames[0], line)) << frames[0].filePath << ":" << frames[0].lineNumber;
    EXPECT_EQ(frames[0].methodName, "TestBody");
}

// Globals, because qsort takes a plain function pointer that cannot carry captured state.
std::vector<StackFrame> framesWhileSorting;
int captureLine = 0;

int CompareCapturing(const void* a, const void* b) {
    // Captures on the first comparison only; later calls just compare.
    if (framesWhileSorting.empty())
        std::tie(framesWhileSorting, captureLine) = std::pair(CaptureStackTrace(0), __LINE__);
    return *static_cast<const int*>(a) - *static_cast<const int*>(b);
}

// The C library, which sorts, and the thread's start have no line tables (nor, under the sanitizers, does
// their sort), yet the frames beyond still name their lines.
TEST(StackTraceTest, NamesTheBinaryOfAFrameWithoutLineTablesAndPlacesTheFramesBeyond) {
    int sortLine = 0;
    // A thread of its own puts the thread's start into the trace as well. The join guarantees that
    // the results are complete before they are read.
    std::thread([&sortLine] {
        int values[] = {2, 1};
        // Names the line of the qsort call below, so nothing may come between the two.
        sortLine = __LINE__ + 1;
        std::qsort(values, std::size(values), sizeof values[0], &CompareCapturing);
    }).join();

    const std::vector<StackFrame>& frames = framesWhileSorting;
    ASSERT_FALSE(frames.empty());
    EXPECT_TRUE(IsHere(frames[0], captureLine)) << frames[0].filePath << ":" << frames[0].lineNumber;
    // Line number 0 marks a frame without a line table. Such a frame shows an address as its type
    // and the binary as its file.
    const auto unplaced = std::ranges::find(frames, 0, &StackFrame::lineNumber);
    ASSERT_NE(unplaced, frames.end());
    EXPECT_TRUE(unplaced->declaringType.starts_with("0x")) << unplaced->declaringType;
    EXPECT_THAT(unplaced->filePath, testing::Not(testing::EndsWith(".cpp")));
    // The search starts at the unplaced frame, so the caller of qsort must be found beyond it; one
    // missing table must not end the lookup.
    EXPECT_TRUE(std::any_of(unplaced, frames.end(),
                            [&](const StackFrame& frame) { return IsHere(frame, sortLine); }));
}

TEST(StackTraceTest, SplitsASignatureIntoTypeAndMethod) {
    // Return type, parameters and the anonymous namespace are dropped, while template arguments
    // stay with their name. A "::" inside angle brackets or parentheses is no place to split, and
    // operator names keep their symbols or spaces, as in "operator bool".
    const std::tuple<const char*, const char*, const char*> cases[] = {
        {"Tav::Client::Run(int)", "Tav::Client", "Run"},
        {"main", "", "main"},
        {"Tav::(anonymous namespace)::Helper(int)", "Tav", "Helper"},
        {"unsigned int Tav::Hash<int>(int const&)", "Tav", "Hash<int>"},
        {"void std::__invoke_impl<void, Tav::A::TestBody()::$_0>(std::__invoke_other, "
         "Tav::A::TestBody()::$_0&&)",
         "std", "__invoke_impl<void, Tav::A::TestBody()::$_0>"},
        {"Tav::A::TestBody()::$_0::operator()() const", "Tav::A::TestBody()::$_0", "operator()"},
        {"std::thread::_State_impl<std::_Invoker<std::tuple<main::$_1> > >::_M_run()",
         "std::thread::_State_impl<std::_Invoker<std::tuple<main::$_1> > >", "_M_run"},
        {"Tav::Widget::operator bool() const", "Tav::Widget", "operator bool"},
        {"bool Tav::operator<(Tav::A const&, Tav::A const&)", "Tav", "operator<"},
    };
    for (const auto& [signature, type, method] : cases) {
        const StackFrame frame = FrameOf(signature, "a.cpp", 3);
        EXPECT_EQ(frame.declaringType, type) << signature;
        EXPECT_EQ(frame.methodName, method) << signature;
    }
}

}  // namespace
}  // namespace Tav
