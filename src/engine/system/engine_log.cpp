/*
 * Wraps what is logged in a `LogMessage` and hands it to the listeners of the living engine.
 * Warnings, errors and exceptions are printed first, so they show even when delivery is skipped. A
 * flag in the module keeps messages logged by a listener from going round again.
 */
#include "engine/system/engine_log.h"

#include <cstdio>

#include "engine/engine.h"
#include "runtime/base/exceptions.h"
#include "runtime/reactive/subject.h"

namespace Tav {
namespace {

struct LogSystem final : EngineModule {
    Subject<LogMessage> messages;
    bool isDelivering = false;
};

void Print(std::string_view label, std::string_view text) {
    std::fputs(fmt::format("{}: {}\n", label, text).c_str(), stderr);
}

void Deliver(const LogMessage& message) {
    LogSystem* log = TryGetModule<LogSystem>();
    // The exchange raises the flag and tells whether it was up already, as when a listener logs;
    // such a message is not delivered.
    if (log && !std::exchange(log->isDelivering, true)) {
        log->messages.OnNext(message);
        // Reached because the wrapper in `Listen` lets no exception out; otherwise the flag would
        // stay up and silence all later messages.
        log->isDelivering = false;
    }
}

}  // namespace

// Not printed, so without an engine the message is lost.
void EngineLog::Info(std::string_view message, const Object* context) {
    Deliver({std::string(message), "", LogType::Log, nullptr, context});
}

void EngineLog::Warning(std::string_view message, const Object* context) {
    Print("warning", message);
    Deliver({std::string(message), "", LogType::Warning, nullptr, context});
}

void EngineLog::Error(std::string_view message, const Object* context) {
    Print("error", message);
    Deliver({std::string(message), "", LogType::Error, nullptr, context});
}

void EngineLog::LogException(std::exception_ptr exception) {
    Print("exception", Describe(exception));
    const ExceptionInfo info = Inspect(exception);
    Deliver({info.typeName + ": " + info.message, info.stackTrace, LogType::Exception, std::move(exception)});
}

Disposable EngineLog::Listen(std::function<void(const LogMessage&)> listener) {
    return GetModule<LogSystem>().messages.Subscribe(
        [listener = std::move(listener)](const LogMessage& message) {
            try {
                listener(message);
            } catch (...) {
                Print("exception in a log listener", Describe(std::current_exception()));
            }
        });
}

}  // namespace Tav
