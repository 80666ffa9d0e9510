/*
 * Steps the engine frame by frame and checks which of its events reach an event aggregator. One
 * recording subscriber turns what it handles into words in a log, so a test subscribes it by event
 * type, starts the listening, steps the engine and compares the words.
 */
#include "foundation/bridges/engine_events_listener.h"

#include "engine/system/application.h"
#include "runtime/reactive/subject.h"
#include "support/engine/engine_test.h"

namespace Tav {
namespace {

struct Listener final : IEventSubscriber<UpdateEvent>,
                        IEventSubscriber<LateUpdateEvent>,
                        IEventSubscriber<OnPauseEvent>,
                        IEventSubscriber<OnFocusEvent>,
                        IEventSubscriber<OnSuspendingEvent>,
                        IEventSubscriber<int> {
    void Handle(UpdateEvent) override { log.push_back("update"); }
    void Handle(LateUpdateEvent) override { log.push_back("late"); }
    void Handle(OnPauseEvent evt) override { log.push_back(evt.paused ? "paused" : "resumed"); }
    void Handle(OnFocusEvent evt) override { log.push_back(evt.HasFocus ? "focused" : "blurred"); }
    void Handle(OnSuspendingEvent evt) override { log.push_back(evt.Suspending ? "suspending" : "waking"); }
    void Handle(int) override { log.push_back("posted"); }

    std::vector<std::string> log;
};

using EngineEventsListenerTest = Testing::EngineTest;

TEST_F(EngineEventsListenerTest, FeedsFramesAndPostsOnlyWhileListening) {
    Listener listener;
    const auto bus = Make<EventAggregator>();
    bus->Subscribe<UpdateEvent>(&listener);
    bus->Subscribe<LateUpdateEvent>(&listener);
    bus->Subscribe<int>(&listener);
    EngineEventsListener::StartListeningEngineEvents(bus);
    EngineEventsListener::StopListeningEngineEvents();
    // The message is posted while nothing listens, so it stays queued through two frames and comes
    // out in the first frame after listening starts again, between update and late update.
    bus->Post(1);
    Step(2);
    EXPECT_THAT(listener.log, testing::IsEmpty());

    EngineEventsListener::StartListeningEngineEvents(bus);
    Step();
    EXPECT_THAT(listener.log, testing::ElementsAre("update", "posted", "late"));
    Stop();
}

TEST_F(EngineEventsListenerTest, FeedsPauseFocusAndSuspensionAlsoAfterTheEngineRestarted) {
    Listener listener;
    const auto bus = Make<EventAggregator>();
    bus->Subscribe<OnPauseEvent>(&listener);
    bus->Subscribe<OnFocusEvent>(&listener);
    bus->Subscribe<OnSuspendingEvent>(&listener);
    const Subject<bool> suspension;
    // The source captures the subject by copy, yet OnNext on the original below has to arrive, so
    // the test relies on copies of a Subject sharing their subscribers.
    EngineEventsListener::SetApplicationSuspendSource([suspension] { return Observable<bool>(suspension); });
    // Listening begins with an aggregator that has no subscribers. The call after Start() passes
    // the subscribed one, which has to take over for the words to appear.
    EngineEventsListener::StartListeningEngineEvents(Make<EventAggregator>());
    Start();
    EngineEventsListener::StartListeningEngineEvents(bus);
    Step();

    Application::InjectFocus(false);
    Application::InjectPause(true);
    suspension.OnNext(true);
    Step();
    // The order of the three is left open, but a second event of one kind would still fail the
    // match.
    EXPECT_THAT(listener.log, testing::UnorderedElementsAre("blurred", "paused", "suspending"));
    EngineEventsListener::SetApplicationSuspendSource({});
    Stop();
}

}  // namespace
}  // namespace Tav
