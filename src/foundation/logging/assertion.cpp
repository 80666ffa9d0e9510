/*
 * Carries out a failed assertion: Fail logs it if that is switched on, works out where it
 * happened, asks the alert function, and calls the break function unless the answer was to ignore
 * it. The delegates, the logging switch and the ignored places are state of the whole process.
 */
#include "foundation/logging/assertion.h"

#include <cstdlib>
#include <set>

#include "foundation/logging/logging.h"

namespace Tav::Assertion {
namespace {

/// File and line.
using AssertionIdentifier = std::pair<std::string, int>;

// The values are indexes into kButtons, so both must keep the same order.
enum Answer { Break, Ignore, IgnoreAlways };

ShowAlertSyncDelegate showAlertSyncDelegate;
BreakDelegate breakDelegate = DefaultBreak;
bool isLoggingEnabled = false;
std::set<AssertionIdentifier> ignoredAssertions;

bool AskWhetherToBreak(const LogRecord& record) {
    const AssertionIdentifier place(record.caller.callerFilePath, record.caller.callerLineNumber);
    const bool hasPlace = !place.first.empty();
    if (hasPlace && ignoredAssertions.contains(place)) return false;

    constexpr const char* kButtons[] = {"Break", "Ignore", "IgnoreAlways"};
    const Ptr<ILogFormatter>& formatter = Logging::control().logFormatter();
    const std::string text = formatter ? formatter->Format({.addStackTrace = true}, record) : record.message;
    // Without a file name there is nothing to remember, so only the first two buttons are offered.
    const int answer = showAlertSyncDelegate("Assertion", text, std::span(kButtons, hasPlace ? 3 : 2));
    if (hasPlace && answer == IgnoreAlways) ignoredAssertions.insert(place);
    // Any answer but 0 lets the program go on.
    return answer == Break;
}

}  // namespace

void InitShowAlertSyncDelegate(ShowAlertSyncDelegate showAlert) {
    showAlertSyncDelegate = std::move(showAlert);
}

void InitBreakDelegate(BreakDelegate onBreak) {
    breakDelegate = std::move(onBreak);
}

void InitLogging() {
    isLoggingEnabled = Logging::IsCompiled(LogLevel::Critical);
}

void DefaultBreak(const std::string&, int) {
    std::_Exit(1);
}

void Fail(std::string_view message, const Object* context, LogCaller caller) {
    LogRecord record{ASSERTION_LOGGER, LogLevel::Critical, std::string(message), context, std::move(caller)};
    if (isLoggingEnabled) Logging::Log(record, 1);

    // Changed after logging, which needs Critical; the alert's formatter gets Nothing.
    record.level = LogLevel::Nothing;
    record.stackTrace = CaptureStackTrace(1);
    // A frame without a line is no place to remember: every assertion of the program would share it.
    if (record.caller.callerFilePath.empty() && !record.stackTrace.empty() &&
        record.stackTrace[0].lineNumber > 0) {
        record.caller.callerFilePath = record.stackTrace[0].filePath;
        record.caller.callerLineNumber = record.stackTrace[0].lineNumber;
    }
    if (showAlertSyncDelegate && !AskWhetherToBreak(record)) return;
    // DefaultBreak ends the process here. Another function may return, and then the code after the
    // failed check runs.
    if (breakDelegate) breakDelegate(record.caller.callerFilePath, record.caller.callerLineNumber);
}

}  // namespace Tav::Assertion
