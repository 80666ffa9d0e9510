/*
 * Drives the return to a running match against a fake network and a hand-driven frame clock, so
 * retries, the time limit and cancellation play out without real waiting. The fake either refuses
 * a join at once or hands out a task that the test completes when it chooses. Progress texts
 * collected by the fixture count the tries, and the room's flag shows whether it was left again.
 */
#include "simulation/sync/matchmaker.h"

#include <gmock/gmock.h>

#include "support/runtime/frame_clock_test.h"

namespace Tav::Kel {
namespace {

struct Room : INetContext {
    ReactiveProperty<std::string> parameters{"{}"};
    bool isJoined = true;

    ReadOnlyReactiveProperty<std::string> GetProperty(const std::string& name) override {
        return name == "SimulationParameters" ? parameters : ReactiveProperty<std::string>();
    }
    void Dispose() override { isJoined = false; }
};

struct Net : INet {
    int refusals = 0;
    TaskCompletionSource<Ptr<INetContext>> join;

    Task<Ptr<INetContext>> JoinConcreteRoom(std::string, CancellationToken) override {
        // The refusal is thrown from the call itself and not stored in the task. Once the refusals
        // are used up, each caller gets the same pending join.
        if (refusals-- > 0) throw IOException("The room is busy");
        return join.task();
    }
};

class ReturnToMatch : public FrameClockTest {
protected:
    Task<Ptr<INetContext>> Start() {
        const Observer<std::string> observer([this](const std::string& text) { progress.push_back(text); });
        // The observer and this pointer to the matchmaker are gone when Start returns, while the
        // task may still be running.
        return Make<Matchmaker_ReturnToMatch>(net, "den", 2, false)->GetMatch(observer, cancel.token());
    }

    Ptr<Net> net = Make<Net>();
    Ptr<Room> room = Make<Room>();
    CancellationTokenSource cancel;
    std::vector<std::string> progress;
};

TEST_F(ReturnToMatch, RetriesAndWaitsForAJoinThatHasBegun) {
    net->refusals = 1;
    const auto match = Start();
    // Ten seconds is well past the limit of three, yet the second try has already begun its join
    // and is waited for.
    RunSeconds(10);
    net->join.SetResult(room);
    EXPECT_EQ(match.Result(), room);
    EXPECT_THAT(progress, testing::ElementsAre("re-join den try #1", "re-join den try #2"));
}

TEST_F(ReturnToMatch, GivesUpAfterThreeSeconds) {
    net->refusals = 99;
    const auto match = Start();
    RunSeconds(2.9);
    EXPECT_FALSE(match.IsCompleted());
    RunSeconds(0.3);
    EXPECT_THAT([&] { match.Result(); }, testing::ThrowsMessage<Exception>("Return to match failed"));
    // Seven tries within about three seconds fit a pause of roughly half a second between them,
    // the first try being made at once.
    EXPECT_THAT(progress, testing::SizeIs(7));
}

TEST_F(ReturnToMatch, LeavesARoomWithoutAMatch) {
    room->parameters.SetValue("");
    net->join.SetResult(room);
    EXPECT_THAT([&] { Start().Result(); },
                testing::ThrowsMessage<Exception>(testing::StartsWith("Simulation parameters not set")));
    EXPECT_FALSE(room->isJoined);
}

TEST_F(ReturnToMatch, StopsWhenCancelled) {
    net->refusals = 1;
    // The first call uses up the single refusal and is caught in its pause; the second is caught
    // waiting for the join.
    const auto pausing = Start();
    const auto joining = Start();
    cancel.Cancel();
    net->join.SetResult(room);
    RunSeconds(1);
    EXPECT_TRUE(pausing.IsCanceled());
    EXPECT_TRUE(joining.IsCanceled());
    // The join succeeded after the cancellation, so the room that nobody wants any more has to be
    // left.
    EXPECT_FALSE(room->isJoined);
    EXPECT_THAT(progress, testing::SizeIs(2));
}

}  // namespace
}  // namespace Tav::Kel
