// Checks that exist only in builds with ASSERTION_ENABLED. A failed one asks the alert function what to do,
// and without one it breaks.
#pragma once

#include <functional>
#include <span>

#include "foundation/logging/log_record.h"

namespace Tav::Assertion {

#if defined(ASSERTION_ENABLED) || KEL_LOGGING
inline constexpr bool kIsCompiled = true;
#else
inline constexpr bool kIsCompiled = false;
#endif

inline constexpr const char* ASSERTION_LOGGER = "Assertion";

/// For a break function that would rather throw.
struct Exception : Tav::Exception {
    using Tav::Exception::Exception;
};

/// Returns the index of the button that was chosen.
using ShowAlertSyncDelegate = std::function<int(const std::string& title, const std::string& message,
                                                std::span<const char* const> buttons)>;
using BreakDelegate = std::function<void(const std::string& callerFilePath, int callerLineNumber)>;

void InitShowAlertSyncDelegate(ShowAlertSyncDelegate showAlert);
void InitBreakDelegate(BreakDelegate onBreak);
/// Failures are logged too from now on, if the build contains `Critical` messages.
void InitLogging();

/// Ends the process with exit code 1.
[[noreturn]] void DefaultBreak(const std::string& callerFilePath, int callerLineNumber);

/// What a failure does, in every build.
void Fail(std::string_view message, const Object* context, LogCaller caller);

inline void AssertFailure(std::string_view message, const Object* context = nullptr,
                          std::source_location site = std::source_location::current()) {
    if constexpr (kIsCompiled) Fail(message, context, site);
}

inline void Assert(bool condition, std::string_view message, const Object* context = nullptr,
                   std::source_location site = std::source_location::current()) {
    if (!condition) AssertFailure(message, context, site);
}

}  // namespace Tav::Assertion
