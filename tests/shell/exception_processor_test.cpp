/*
 * Failures go into a RootExceptionProcessor wired to a real RootViewModel, and the tests read what
 * comes out in three places: the analytics events, the restart count and the root's exception
 * slot. The fixture builds the root before the processor that takes it and disposes them in the
 * opposite order. The last two tests leave the processor out and build the dialog's view model
 * straight from a failure, to check its message.
 */
#include "shell/errors/exception_processor.h"

#include "engine/system/time.h"
#include "runtime/base/file_failure.h"
#include "runtime/reflection/type_registry.h"
#include "sdk/sdk.h"
#include "services/analytics/shared_analytics.h"
#include "services/localization/localization.h"
#include "services/wrappers/crash_service.h"
#include "shell/errors/fatal_error_view_model.h"
#include "shell/screens/generic_dialog.h"
#include "shell/screens/root_view_model.h"
#include "shell/shell_types.h"
#include "support/binding/view_test.h"

namespace Tav::Kel {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;

// Its trace is its message, so a test decides what the processor finds there, an empty trace
// included.
struct TracedException : Exception {
    using Exception::Exception;
    std::string StackTrace() const override { return Message(); }
};

std::exception_ptr WithTrace(const std::string& trace, std::exception_ptr cause = nullptr) {
    return std::make_exception_ptr(TracedException(trace, cause));
}

struct Analytics final : ISharedAnalytics {
    std::vector<std::string> events;

    void SetRegDate(DateTime) override {}
    void SetPlayerId(const std::string&) override {}
    // Only the st1 field is kept, joined to the name, so that one string shows which trace was
    // sent.
    void LogEvent(const std::string& name, AnalyticsFields fields) override {
        events.push_back(name + ": " + *fields.at("st1"));
    }
};

class ExceptionProcessorTest : public Testing::ViewTest {
protected:
    void SetUp() override {
        RegisterShellTypes(TypeRegistry::Global());
        ViewTest::SetUp();
        root = Make<RootViewModel>();
        processor = Make<RootExceptionProcessor>(
            root, [this] { ++restarts; }, localization, Make<CrashServiceWrapperMock>(), analytics);
    }

    void TearDown() override {
        processor->Dispose();
        root->Dispose();
        // Errors that the tests caused on purpose are collected here, before the base fixture
        // closes.
        TakeErrors();
        ViewTest::TearDown();
    }

    bool ShowsDialog() const { return As<FatalErrorViewModel>(root->exceptions().Value()) != nullptr; }

    Ptr<Analytics> analytics = Make<Analytics>();
    Ptr<RootViewModel> root;
    Ptr<RootExceptionProcessor> processor;
    int restarts = 0;
};

TEST_F(ExceptionProcessorTest, TheDialogDropsFurtherFailuresUntilItsButtonRestarts) {
    Time::SetTimeScale(0);
    processor->ProcessException(WithTrace("first"), true);
    // With false a failure restarts at once, as the third one does below. Here the open dialog
    // swallows it, so neither a restart nor an event follows.
    processor->ProcessException(WithTrace("second"), false);
    EXPECT_EQ(restarts, 0);
    // The scale was 0 before the failures, so a 1 here shows that processing them sets time going
    // again.
    EXPECT_EQ(Time::timeScale(), 1);

    Show(root->exceptions().Value());
    Advance(0.5);
    EXPECT_THAT(TextsOf(), testing::Contains("OK"));
    ClickOn("GenericDialogButtonText");
    EXPECT_EQ(restarts, 1);

    processor->ProcessException(WithTrace("third"), false);
    EXPECT_EQ(restarts, 2);
    EXPECT_THAT(analytics->events, ElementsAre("exception: first", "exception: third"));
}

// An empty trace sends the processor on to the cause. If there is none, no event is logged, yet
// the restart still happens: two failures, two restarts, one event.
TEST_F(ExceptionProcessorTest, WithoutATraceTheCauseIsReportedOrNothing) {
    processor->ProcessException(WithTrace("", WithTrace("cause")), false);
    processor->ProcessException(WithTrace(""), false);
    EXPECT_THAT(analytics->events, ElementsAre("exception: cause"));
    EXPECT_EQ(restarts, 2);
    EXPECT_FALSE(ShowsDialog());
}

TEST_F(ExceptionProcessorTest, TheHookHearsLoggedExceptionsWhoseTraceLacksTheLiteralPattern) {
    std::vector<std::string> heard;
    processor->SetUnhandledExceptionsHook(
        [&](const std::string&, const std::string& trace) { heard.push_back(trace); });
    // As a regular expression this would be malformed, and its dot would match the x of axb. As
    // literal, case-sensitive text it stops only the first of the three traces.
    processor->SetIgnoreExceptionsPattern("a.b(");
    for (const char* trace : {"at a.b()", "at axb()", "at A.B()"}) {
        EngineLog::LogException(WithTrace(trace));
    }
    EngineLog::Error("only an error");
    EXPECT_THAT(heard, ElementsAre(HasSubstr("axb"), HasSubstr("A.B")));
    EXPECT_FALSE(ShowsDialog());

    // An empty hook hands logged exceptions back to the dialog, though without an analytics event.
    processor->SetUnhandledExceptionsHook({});
    EngineLog::LogException(WithTrace("unhandled"));
    EXPECT_TRUE(ShowsDialog());
    EXPECT_TRUE(analytics->events.empty());
}

TEST_F(ExceptionProcessorTest, AFileOrFolderAtFaultIsNamedHoweverDeeplyTheFailureIsWrapped) {
    const auto wrapped = [](const std::exception_ptr& failure) {
        return WithTrace("outer", WithTrace("inner", failure));
    };
    const auto fileFailure = [](const char* path, int error) {
        return std::make_exception_ptr(IOException("the file layer", FileFailure(path, error)));
    };
    // Each failure sits two wrappers deep, so the causes must be followed to the end. An
    // IOException without a path still counts as a storage failure, while another kind of
    // exception gets the general text.
    const std::pair<std::exception_ptr, std::string> cases[] = {
        {wrapped(fileFailure("/tmp/GameState.json", EISDIR)), "cannot use /tmp/GameState.json."},
        // The folder is what the player must make again.
        {wrapped(fileFailure("/no-such-folder/data/GameState.json", ENOENT)), "cannot use /no-such-folder."},
        {wrapped(std::make_exception_ptr(IOException("no path"))), "cannot use its data folder"},
        {wrapped(std::make_exception_ptr(FormatException("not a file"))), "Something went wrong"},
    };
    for (const auto& [failure, message] : cases) {
        Show(Make<FatalErrorViewModel>([] {}, localization, failure));
        Advance(0.5);
        EXPECT_THAT(TextsOf(), Contains(HasSubstr(message)));
    }
}

// A failure known only by its log text, as a match hears of it, is told apart by its kind.
TEST_F(ExceptionProcessorTest, AFailureKnownOnlyByItsTextIsAStorageFailureOfEveryKindOfIOException) {
    // The kind is what stands before the colon: the last case has IOException only in its message.
    const std::pair<const char*, const char*> cases[] = {
        {"IOException: Could not write 'a'", "cannot use its data folder"},
        {"FileNotFoundException: Could not open 'a'", "cannot use its data folder"},
        {"EndOfStreamException: 'a' ends early", "cannot use its data folder"},
        {"FormatException: IOException in a message", "Something went wrong"},
    };
    for (const auto& [failure, message] : cases) {
        const auto dialog = Make<FatalErrorViewModel>([] {}, localization, failure);
        const auto shown = Cast<GenericDialogViewModel>(dialog->errorDialog.FirstAsync().Result());
        EXPECT_THAT(shown->body.FirstAsync().Result(), HasSubstr(message)) << failure;
    }
}

}  // namespace
}  // namespace Tav::Kel
