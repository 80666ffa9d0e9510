/*
 * Shows queued issues one at a time. The front of the queue stays there while its dialog is open
 * and its action runs, so an issue dispatched meanwhile only waits. The dialog's answer runs the
 * matching action, then the issue is removed, announced as finished and followed by the next
 * dialog.
 */
#include "foundation/issues/issue_dispatcher.h"

#include <algorithm>

namespace Tav {
namespace {

void RunChosenAction(const Issue& issue, IssueDialogResult result) {
    switch (result) {
        case IssueDialogResult::Retry: return issue.OnRetry();
        case IssueDialogResult::Close: return issue.OnSkip();
        case IssueDialogResult::Restart: return issue.OnHalt();
        case IssueDialogResult::Update: return;
    }
}

}  // namespace

void IssueDispatcher::Dispatch(Ptr<Issue> issue) {
    if (!issue) throw ArgumentNullException("issue");
    dispatching_.push_back(std::move(issue));
    // A size of one means that nothing was being shown; otherwise `FinishDispatchingIssue` gets to
    // this issue in its turn.
    if (dispatching_.size() == 1) DispatchNextIssue();
}

void IssueDispatcher::DispatchImmidiately(Ptr<Issue>) {
    throw NotImplementedException("The method or operation is not implemented.");
}

void IssueDispatcher::DispatchNextIssue() {
    const Ptr<Issue> issue = dispatching_.front();
    onIssueDispatching_.OnNext(issue);
    openNetworkErrorDialogCommand_(issue, [self = Share(this), issue](IssueDialogResult result) {
        // Copies, since opening the next dialog may destroy this callback.
        const Ptr<IssueDispatcher> dispatcher = self;
        const Ptr<Issue> shown = issue;
        RunChosenAction(*shown, result);
        dispatcher->FinishDispatchingIssue(shown);
    });
}

void IssueDispatcher::FinishDispatchingIssue(const Ptr<Issue>& issue) {
    const auto place = std::ranges::find(dispatching_, issue);
    // An issue that is no longer queued ends here, without an announcement or another dialog.
    if (place == dispatching_.end()) return;
    dispatching_.erase(place);
    // Decided first: an issue that a handler dispatches into the empty queue is shown by `Dispatch`.
    const bool othersWait = !dispatching_.empty();
    onIssueDispatched_.OnNext(issue);
    if (othersWait) DispatchNextIssue();
}

}  // namespace Tav
