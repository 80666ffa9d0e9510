/*
 * Pins down when disposables run: in order of adding, once, and at once when their owner is
 * already disposed. Owners hold callbacks and run them on Dispose or when the last reference goes,
 * while the release queue keeps a disposed object alive until it is flushed. Tests therefore flush
 * before they expect an object to be gone.
 */
#include "runtime/base/disposable.h"

#include <gmock/gmock.h>

#include <atomic>
#include <thread>

#include "runtime/base/exceptions.h"
#include "runtime/base/release_queue.h"

namespace Tav {
namespace {

TEST(Disposable, OwnerDisposesOnceInOrderOfAddingAndLateItemsAtOnce) {
    std::string order;
    const auto owner = Make<WithCompositeDisposable>();
    for (const char name : {'A', 'B', 'C'}) owner->Add([&order, name] { order += name; });
    owner->Dispose();
    owner->Dispose();
    const Disposable late = MakeDisposable([&] { order += 'L'; });
    EXPECT_EQ(AddTo(late, *owner), late);
    EXPECT_EQ(order, "ABCL");
    EXPECT_THROW(owner->Add(Disposable()), ArgumentNullException);
}

TEST(Disposable, DisposedObjectLivesUntilTheFrameEnds) {
    auto owner = Make<WithCompositeDisposable>();
    const WeakPtr<Object> watch = owner;
    // The callback drops the last reference to the owner whose Dispose is running, so something
    // else must keep it alive until the call returns.
    owner->Add([&] { owner = nullptr; });
    owner->Dispose();
    EXPECT_FALSE(watch.expired());
    ReleaseQueue::Flush();
    EXPECT_TRUE(watch.expired());
}

TEST(Disposable, LastOwnerDisposesWhileMembersAreWhole) {
    struct Model : WithCompositeDisposable {
        std::string name = "long enough to live on the heap, where the sanitizer watches";
    };
    std::string seen;
    auto model = Make<Model>();
    // Captures a plain pointer, since a shared one held by the model's own list would keep the
    // model alive forever.
    model->Add([&seen, self = model.get()] { seen = self->name; });
    model = nullptr;
    EXPECT_THAT(seen, testing::StartsWith("long enough"));
}

TEST(Disposable, FailingItemDoesNotSpareTheRest) {
    bool lastDisposed = false;
    std::string reported;
    const UnhandledExceptionHook hook([&](const std::exception_ptr& error) { reported = Describe(error); });
    CompositeDisposable composite;
    composite.Add([] { throw FormatException("first"); });
    composite.Add([] { throw IOException("second", std::make_exception_ptr(std::runtime_error("cause"))); });
    composite.Add([&] { lastDisposed = true; });
    // The first failure is thrown once the other items have run, and the second goes to the hook
    // with its cause.
    EXPECT_THROW(composite.Dispose(), FormatException);
    EXPECT_TRUE(lastDisposed);
    EXPECT_THAT(reported,
                testing::ContainsRegex("IOException: second.*disposable_test.cpp.*runtime_error: cause"));
}

TEST(Disposable, ItemAddedFromAnotherThreadDuringDisposalIsDisposed) {
    int added = 0;
    std::atomic<int> disposed = 0;
    for (int round = 0; round < 500; ++round) {
        auto composite = Make<CompositeDisposable>();
        std::atomic<int> addedThisRound = 0;
        std::atomic<bool> stop = false;
        std::thread adder([&] {
            while (!stop) {
                composite->Add([&disposed] { ++disposed; });
                ++addedThisRound;
            }
        });
        // Waits for 20 items so that Dispose meets a thread in the middle of adding.
        while (addedThisRound < 20) {
        }
        composite->Dispose();
        stop = true;
        adder.join();
        // Read after the join, when the count can no longer change.
        added += addedThisRound;
        ASSERT_EQ(composite->Count(), 0u);
    }
    ReleaseQueue::Flush();
    EXPECT_EQ(disposed, added);
}

TEST(Disposable, SerialDisposesWhatItReplaces) {
    std::string order;
    const auto named = [&](char name) { return MakeDisposable([&order, name] { order += name; }); };
    SerialDisposable slot;
    slot.Set(named('A'));
    // Setting the item already held must not dispose it.
    slot.Set(slot.Get());
    EXPECT_EQ(order, "");
    slot.Set(named('B'));
    slot.Dispose();
    // The slot is disposed by now, so C is disposed on arrival.
    slot.Set(named('C'));
    EXPECT_EQ(order, "ABC");
}

}  // namespace
}  // namespace Tav
