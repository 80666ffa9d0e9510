// The engine's log. Warnings, errors and exceptions always reach standard error, with or without an engine;
// while an engine lives, every message also goes to its listeners. Main thread only.
#pragma once

#include <exception>
#include <functional>
#include <string>
#include <string_view>

#include "runtime/base/disposable.h"

namespace Tav {

enum class LogType { Error, Assert, Warning, Log, Exception };

struct LogMessage {
    std::string message;  ///< For an exception: its kind, ": " and its text.
    std::string stackTrace;
    LogType type = LogType::Log;
    std::exception_ptr exception;  ///< Only for `LogType::Exception`.
    /// The scene object or asset that the message is about, if any. Valid while the message is delivered.
    const Object* context = nullptr;
};

namespace EngineLog {

void Info(std::string_view message, const Object* context = nullptr);
void Warning(std::string_view message, const Object* context = nullptr);
void Error(std::string_view message, const Object* context = nullptr);
/// Where every exception ends that escapes a callback, a frame stream or a forgotten task.
void LogException(std::exception_ptr exception);

/// What a listener logs or throws goes to standard error only.
[[nodiscard]] Disposable Listen(std::function<void(const LogMessage&)> listener);

}  // namespace EngineLog
}  // namespace Tav
