// Problem reports for the player, and a queue that shows them one dialog at a time, in the order of arrival.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "foundation/di/delegate.h"
#include "runtime/base/ordered_map.h"
#include "runtime/reactive/subject.h"

namespace Tav {

enum class IssueSeverity : std::int32_t { Error, Warning };
/// Which buttons the dialog offers.
enum class IssueOptions : std::int32_t { RetryOrClose, Retry, Restart, Update, Close, NoButtons };
enum class IssueProtocol : std::int32_t { I1, I2 };
enum class IssueDialogResult : std::int32_t { Retry, Close, Restart, Update };

struct Issue {
    std::string IssueName;
    std::string SourceName;
    std::string IssueCode;
    std::string SourceCode;
    std::string Message;  ///< Shown to the player.
    std::string Details;
    OrderedMap<std::string, std::string> Environment;
    IssueProtocol Protocol = IssueProtocol::I1;

    bool CanBeRetried = false;
    bool CanBeSkipped = false;
    bool SupportDeskAvailable = false;
    bool AutoCrash = false;
    bool JustWarning = false;
    bool IsFatal = false;

    std::function<void()> OnRetry = [] {};
    std::function<void()> OnSkip = [] {};  ///< Runs for `Close`.
    std::function<void()> OnHalt = [] {};  ///< Runs for `Restart`.

    IssueSeverity Severity = IssueSeverity::Error;
    IssueOptions Options = IssueOptions::RetryOrClose;
};

class IIssueDialog : public virtual Object {
public:
    virtual Observable<Unit> OnRetryChosen() const = 0;
    virtual Observable<Unit> OnSkipChosen() const = 0;
    virtual Observable<Unit> OnHaltChosen() const = 0;
};

// clang-format off
struct IssueDialogFactory : Delegate<Ptr<IIssueDialog>(Ptr<Issue>)> { using Delegate::Delegate; };
struct IssueFactory : Delegate<Ptr<Issue>(std::string issueName)> { using Delegate::Delegate; };
struct ResyncClient : Delegate<void()> { using Delegate::Delegate; };
// clang-format on

class IIssueDispatcher : public virtual Object {
public:
    virtual void Dispatch(Ptr<Issue> issue) = 0;
    virtual void DispatchImmidiately(Ptr<Issue> issue) = 0;
    /// True until the action of the last issue has run.
    virtual bool IsDispatching() const = 0;

    /// Before an issue's dialog opens, and after its action has run.
    virtual Observable<Ptr<Issue>> OnIssueDispatching() const = 0;
    virtual Observable<Ptr<Issue>> OnIssueDispatched() const = 0;
};

/// Create it with `Make`: an open dialog's callback keeps it alive. A failing action stops the queue.
class IssueDispatcher final : public IIssueDispatcher {
public:
    /// Must call `onResult` once.
    using OpenDialog = std::function<void(Ptr<Issue> issue, std::function<void(IssueDialogResult)> onResult)>;

    explicit IssueDispatcher(OpenDialog openNetworkErrorDialogCommand)
        : openNetworkErrorDialogCommand_(std::move(openNetworkErrorDialogCommand)) {}

    void Dispatch(Ptr<Issue> issue) override;
    /// Throws a not-implemented error: an issue cannot jump the queue.
    void DispatchImmidiately(Ptr<Issue> issue) override;
    bool IsDispatching() const override { return !dispatching_.empty(); }

    Observable<Ptr<Issue>> OnIssueDispatching() const override { return onIssueDispatching_; }
    Observable<Ptr<Issue>> OnIssueDispatched() const override { return onIssueDispatched_; }

private:
    void DispatchNextIssue();
    void FinishDispatchingIssue(const Ptr<Issue>& issue);

    OpenDialog openNetworkErrorDialogCommand_;
    std::vector<Ptr<Issue>> dispatching_;  ///< The first is the one being shown.
    Subject<Ptr<Issue>> onIssueDispatching_;
    Subject<Ptr<Issue>> onIssueDispatched_;
};

}  // namespace Tav
