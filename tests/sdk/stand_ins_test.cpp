/*
 * Tests the local replacements for outside services: delayed answers, the bounded log file,
 * pending notifications and receiver registration. The engine fixture supplies the frames in which
 * queued answers run, a data folder for the log and the list of caught errors. The receiver slot
 * needs no engine and is tested without the fixture.
 */
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <future>

#include "engine/system/application.h"
#include "sdk/local/local_log.h"
#include "sdk/publisher_sdk.h"
#include "sdk/sdk.h"
#include "support/engine/engine_test.h"

namespace Tav {
namespace {

using StandInsTest = Testing::EngineTest;

TEST_F(StandInsTest, AnswersComeInTheNextFrameInOrderAndOneFailureStopsNoOther) {
    std::string heard;
    Sdk().Later([&] {
        heard += "a";
        // Queued while a round is running, so it waits for the next frame: the first step gives
        // "ab", the second adds "c". The exception below ends this one callback, not the round.
        Sdk().Later([&] { heard += "c"; });
        throw Exception("broken");
    });
    Sdk().Later([&] { heard += "b"; });
    EXPECT_EQ(heard, "");
    Step();
    EXPECT_EQ(heard, "ab");
    Step();
    EXPECT_EQ(heard, "abc");
    EXPECT_THAT(TakeErrors(), testing::ElementsAre(testing::HasSubstr("broken")));
}

TEST_F(StandInsTest, ALogStaysBounded) {
    // Writes 2560 KiB in pieces of 64 KiB. A file may pass the limit by about one piece, which is
    // why the check allows 70 KiB more.
    for (int i = 0; i < 40; ++i) LocalLog::Append("test.log", std::string(64 * 1024, 'x'));
    for (const char* name : {"test.log", "test.log.old"}) {
        EXPECT_LT(file_size(Application::persistentDataPath() / name), LocalLog::kMaxBytes + 70 * 1024);
    }
}

TEST_F(StandInsTest, APipeInThePlaceOfALogHoldsNothingUp) {
    const std::filesystem::path log = Application::persistentDataPath() / "test.log";
    ASSERT_EQ(mkfifo(log.c_str(), 0600), 0);
    std::future<void> appended = std::async(std::launch::async, [] { LocalLog::Append("test.log", "line"); });
    // Opening a pipe for writing normally blocks until a reader opens it. Should that happen, the
    // test opens the reading end itself, as the worker could otherwise never finish and the future
    // would wait for it forever.
    if (appended.wait_for(std::chrono::seconds(3)) != std::future_status::ready) {
        ADD_FAILURE() << "the log waits for a reader of the pipe";
        const int reader = open(log.c_str(), O_RDONLY | O_NONBLOCK);
        appended.wait();
        close(reader);
    }
    appended.get();
}

TEST_F(StandInsTest, ANotificationReplacesThePendingOneOfItsIdentifier) {
    const Ptr<PLXNNotificationCenter> center = PLXNNotificationCenter::getInstance();
    center->addNotification({1, {60, false}, "first", ""});
    center->addNotification({2, {60, false}, "other", ""});
    // The replacement is not made in place: the old entry goes and the new one joins the end,
    // behind "other".
    center->addNotification({1, {90, false}, "second", ""});
    ASSERT_EQ(center->pendingNotifications().size(), 2u);
    EXPECT_EQ(center->pendingNotifications().back().Title, "second");
    center->removeAllPendingNotifications();
    EXPECT_TRUE(center->pendingNotifications().empty());
}

TEST(ReceiverSlotTest, AReplacedReceiverDoesNotTakeItsSuccessorAlong) {
    ReceiverSlot<int> slot;
    int first = 0;
    int second = 0;
    const Disposable firstRegistration = slot.Set(first);
    const Disposable secondRegistration = slot.Set(second);
    // The first registration is out of date by now, so disposing it must leave the second receiver
    // in the slot.
    firstRegistration->Dispose();
    EXPECT_EQ(slot.Get(), &second);
    secondRegistration->Dispose();
    EXPECT_EQ(slot.Get(), nullptr);
}

}  // namespace
}  // namespace Tav
