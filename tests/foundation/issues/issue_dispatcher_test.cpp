/*
 * Checks that issues are shown one at a time and that each answer runs the matching action before
 * the next issue appears. The fixture's dispatcher receives a callback that logs the issue and
 * stores its result function in answer; a test plays the user by calling it.
 */
#include "foundation/issues/issue_dispatcher.h"

#include <gtest/gtest.h>

namespace Tav {
namespace {

class IssueDispatcherTest : public testing::Test {
protected:
    Ptr<Issue> NewIssue(const std::string& name) {
        const auto issue = Make<Issue>();
        issue->IssueName = name;
        issue->OnRetry = [this] { log += "retry "; };
        issue->OnSkip = [this] { log += "skip "; };
        issue->OnHalt = [this] { log += "halt "; };
        return issue;
    }

    std::string log;
    std::function<void(IssueDialogResult)> answer;
    Ptr<IssueDispatcher> dispatcher = Make<IssueDispatcher>([this](Ptr<Issue> issue, auto onResult) {
        log += "show:" + issue->IssueName + " ";
        answer = onResult;
    });
};

TEST_F(IssueDispatcherTest, ShowsOneAtATimeAndRunsTheChosenAction) {
    const Ptr<Issue> repeated = NewIssue("a");
    for (const Ptr<Issue>& issue : {repeated, NewIssue("b"), repeated, NewIssue("c")})
        dispatcher->Dispatch(issue);
    EXPECT_EQ(log, "show:a ");

    using enum IssueDialogResult;
    // Retry runs OnRetry, Close runs OnSkip, Update runs no action and Restart runs OnHalt. The
    // second "a" gets a turn of its own, even though it was queued while the same issue was on
    // show.
    for (const IssueDialogResult result : {Retry, Close, Update, Restart}) {
        EXPECT_TRUE(dispatcher->IsDispatching());
        answer(result);
    }
    EXPECT_EQ(log, "show:a retry show:b skip show:a show:c halt ");
    EXPECT_FALSE(dispatcher->IsDispatching());
}

TEST_F(IssueDispatcherTest, AnIssueDispatchedAsTheLastOneFinishesIsShownOnce) {
    const Disposable before = dispatcher->OnIssueDispatching().Subscribe([&] { log += "before "; });
    // Take(1) limits this to the end of "a". It dispatches "b" while the dispatcher is finishing,
    // the moment at which an issue could be lost or shown twice.
    const Disposable after =
        dispatcher->OnIssueDispatched().Take(1).Subscribe([&] { dispatcher->Dispatch(NewIssue("b")); });
    dispatcher->Dispatch(NewIssue("a"));
    answer(IssueDialogResult::Update);
    EXPECT_EQ(log, "before show:a before show:b ");
}

}  // namespace
}  // namespace Tav
