/*
 * Sends and posts messages through an aggregator to listeners that append their name and the
 * message to one string, so a single comparison covers who heard what and in which order. A
 * listener can also run an action in the middle of handling, which lets the tests change
 * subscriptions or fail during a send.
 */
#include "foundation/events/event_aggregator.h"

#include <gtest/gtest.h>

namespace Tav {
namespace {

struct Listener final : IEventSubscriber<int>, IEventSubscriber<char> {
    Listener(std::string& heard, std::string label) : log(heard), name(std::move(label)) {}

    void Handle(int message) override {
        log += name + std::to_string(message) + " ";
        // The action is cleared before it runs, so a nested send that reaches the same listener
        // does not start it again.
        if (const auto action = std::exchange(once, nullptr)) action();
    }
    void Handle(char message) override { log += name + message + " "; }

    std::string& log;
    std::string name;
    std::function<void()> once;
};

class EventAggregatorTest : public testing::Test {
protected:
    std::string log;
    EventAggregator bus;
    Listener a{log, "a"};
    Listener b{log, "b"};
    Listener c{log, "c"};
};

TEST_F(EventAggregatorTest, DeliversOnceByTypeInTheOrderOfSubscribing) {
    bus.Send(0);
    for (Listener* listener : {&a, &b, &a}) bus.Subscribe<int>(listener);
    bus.Subscribe<char>(&c);
    bus.Send(1);
    // Leaving and subscribing again costs a its place: message 1 is heard as a, b and message 2 as
    // b, a.
    bus.Unsubscribe<int>(&a);
    bus.Subscribe<int>(&a);
    bus.Send(2);
    EXPECT_EQ(log, "a1 b1 b2 a2 ");

    bus.UnsubscribeAll<int>();
    EXPECT_FALSE(bus.AreSubscribersPresent<int>());
    EXPECT_TRUE(bus.AreSubscribersPresent<char>());
}

TEST_F(EventAggregatorTest, NoSlotMovesUnderASendEvenAfterANestedOne) {
    auto doomed = std::make_unique<Listener>(log, "doomed");
    for (Listener* listener : {&a, doomed.get(), &b}) bus.Subscribe<int>(listener);
    // While handling 1, a removes the doomed listener and itself, so the nested 2 reaches b alone.
    // The outer send then goes on to b, and c, subscribed meanwhile, hears nothing before 3.
    a.once = [&] {
        bus.Unsubscribe<int>(doomed.get());
        doomed = nullptr;
        bus.Unsubscribe<int>(&a);
        bus.Send(2);
        bus.Subscribe<int>(&c);
    };
    bus.Send(1);
    bus.Send(3);
    EXPECT_EQ(log, "a1 b2 b1 b3 c3 ");
}

TEST_F(EventAggregatorTest, AFailureReachesTheSenderAndSkipsTheRest) {
    bus.Subscribe<int>(&a);
    bus.Subscribe<int>(&b);
    a.once = [] { throw FormatException(); };
    EXPECT_THROW(bus.Send(1), FormatException);
    bus.Send(2);
    EXPECT_EQ(log, "a1 a2 b2 ");
}

TEST_F(EventAggregatorTest, PostsWaitForTheStepAndOverridingOnesGoFirst) {
    bus.Subscribe<int>(&a);
    bus.Subscribe<char>(&a);
    // A message posted during a delivery waits for the next one, so 3 is absent from the first
    // result.
    a.once = [&] { bus.Post(3); };
    bus.Post(1);
    bus.PostOverridingPrevious('x');
    bus.PostOverridingPrevious('y');
    bus.Post(2);
    EXPECT_EQ(log, "");
    bus.DeliverPosted();
    EXPECT_EQ(log, "ay a1 a2 ");
    bus.DeliverPosted();
    EXPECT_EQ(log, "ay a1 a2 a3 ");
}

}  // namespace
}  // namespace Tav
