/*
 * Checks small helpers for picking elements, caching results, wrapping tasks and tying lifetimes
 * together. The tests count calls or inspect state afterwards, so the moment of reading matters:
 * worker threads have to be joined, and tasks settled, before the expectations run.
 */
#include <gmock/gmock.h>

#include <atomic>
#include <set>
#include <thread>

#include "foundation/utilities/disposable_holder.h"
#include "foundation/utilities/memoize.h"
#include "foundation/utilities/sequences.h"
#include "foundation/utilities/task_extensions.h"
#include "runtime/reactive/reactive_collection.h"

namespace Tav {
namespace {

TEST(Utilities, MostSuitableKeepsTheFirstOfEqualsUnlessTheComparisonSaysOtherwise) {
    const std::vector<int> values = {3, 18, 28, 9};
    const auto lastDigit = [](int value) { return value % 10; };
    // 18 and 28 tie on the digit 8 and the first stays. 9 would win, but the filter drops it.
    EXPECT_EQ(*MostSuitable(values, lastDigit, [](int value) { return value != 9; }), 18);
    EXPECT_EQ(MostSuitable(values, lastDigit, [](int) { return false; }), nullptr);
    // The comparison gets the candidate first and the best so far second. As <= also holds for
    // equals, 28 replaces 18.
    EXPECT_EQ(*MostSuitableBy(values, [](int a, int b) { return a % 2 <= b % 2; }), 28);
}

TEST(Utilities, RandomPicksReachEveryElementAndRangesAppendInOrder) {
    const ReactiveCollection<int> list;
    // An empty list yields the default value instead of failing.
    EXPECT_EQ(GetRandom(list), 0);
    AddRange(list, std::vector{2, 1, 3});
    EXPECT_THAT(list.items(), testing::ElementsAre(2, 1, 3));

    std::set<int> picked;
    for (int i = 0; i < 200; ++i) picked.insert(GetRandom(list));
    EXPECT_THAT(picked, testing::ElementsAre(1, 2, 3));
}

TEST(Utilities, OnlyTheThreadSafeCacheRemembersAFailure) {
    std::atomic<int> calls = 0;
    const auto halve = [&](int value) {
        ++calls;
        return value % 2 == 0 ? value / 2 : throw ArgumentException("odd");
    };
    const auto safe = Memoize<int, int>(halve);
    {
        // The closing brace joins the threads, so the count below is final.
        std::vector<std::jthread> threads;
        for (int i = 0; i < 4; ++i) {
            threads.emplace_back([&] {
                EXPECT_EQ(safe(4), 2);
                EXPECT_THROW(safe(1), ArgumentException);
            });
        }
    }
    // One call for 4 and one for 1, whose exception is cached too. The exchange resets the count
    // for the second half.
    EXPECT_EQ(calls.exchange(0), 2);

    const auto unsafe = UnsafeMemoize<int, int>(halve);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(unsafe(4), 2);
        EXPECT_THROW(unsafe(1), ArgumentException);
    }
    // One call for 4, but two for 1, as the failure is not kept.
    EXPECT_EQ(calls, 3);
}

TEST(Utilities, SuppressingCancellationLetsFailuresThrough) {
    const TaskCompletionSource<> source;
    const Task<> suppressed = SuppressTaskCanceledException(source.task());
    source.SetCanceled();
    EXPECT_EQ(suppressed.status(), TaskStatus::Completed);
    EXPECT_TRUE(SuppressTaskCanceledException(Tasks::FromException(std::make_exception_ptr(IOException())))
                    .IsFaulted());
}

TEST(Utilities, AHolderDisposesItsCompanionsButNotItsValue) {
    const auto companion = Make<SerialDisposable>();
    DisposableHolder holder(Make<SerialDisposable>());
    // Disposing the holder reaches what was attached to it, while the value stays with its owner.
    holder.DisposedWith(companion).Dispose();
    EXPECT_TRUE(companion->IsDisposed());
    EXPECT_FALSE(holder.value->IsDisposed());
}

}  // namespace
}  // namespace Tav
