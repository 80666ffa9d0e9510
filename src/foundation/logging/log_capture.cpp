/*
 * Feeds console output and reported failures into the log. While a console capture stands, text
 * for std::cout or std::cerr passes through ConsoleCapture to a TrackingStream, which hands it to
 * the stream's original buffer and then logs it. The two failure listeners log directly. Both
 * directions share LogLock<TrackingStream>, under which LogHandlerConsole also prints, so its
 * output is passed on without being logged again.
 */
#include "foundation/logging/log_capture.h"

#include <iostream>

#include "foundation/logging/logging.h"
#include "runtime/base/failure_events.h"

namespace Tav {
namespace {

class BufferStream final : public Stream {
public:
    explicit BufferStream(std::streambuf& buffer) : buffer_(buffer) {}

    void Write(ByteSpan bytes) override {
        buffer_.sputn(AsText(bytes).data(), std::ssize(bytes));
        // ConsoleCapture has no sync of its own, so a flush of the console stops there; syncing
        // here is what gets the text out.
        buffer_.pubsync();
    }

private:
    std::streambuf& buffer_;
};

/// While it lives, it stands between a standard stream and that stream's own buffer.
class ConsoleCapture final : std::streambuf {
public:
    // Passing this to rdbuf installs the capture and returns the displaced buffer. original_ must
    // stay declared before tracked_, which is built on it.
    ConsoleCapture(std::ostream& console, const char* loggerName, LogLevel level)
        : console_(console),
          original_(*console.rdbuf(this)),
          tracked_(Make<BufferStream>(original_), loggerName, level, 4) {}
    ~ConsoleCapture() override { console_.rdbuf(&original_); }

private:
    std::streamsize xsputn(const char* text, std::streamsize count) override {
        tracked_.Write(AsBytes({text, static_cast<size_t>(count)}));
        return count;
    }

    // No put area is set, so a single character arrives here and is passed on as a write of its
    // own. For eof there is nothing to write, and not_eof reports success.
    int_type overflow(int_type character) override {
        const char byte = traits_type::to_char_type(character);
        if (character != traits_type::eof()) xsputn(&byte, 1);
        return traits_type::not_eof(character);
    }

    std::ostream& console_;
    std::streambuf& original_;
    TrackingStream tracked_;
};

std::optional<ConsoleCapture> outCapture;
std::optional<ConsoleCapture> errorCapture;

void OnUnhandledException(const std::exception_ptr& error) {
    Logging::Log({"AppDomain.UnhandledException", LogLevel::Error, Describe(error)}, 2);
}

void OnUnobservedTaskException(const std::exception_ptr& error) {
    Logging::Log({"TaskScheduler.UnobservedTaskException", LogLevel::Error, Describe(error)}, 2);
}

}  // namespace

TrackingStream::TrackingStream(Ptr<Stream> stream, std::string loggerName, LogLevel logLevel,
                               int skipStackFrames)
    : stream_(std::move(stream)),
      loggerName_(std::move(loggerName)),
      logLevel_(logLevel),
      skipStackFrames_(skipStackFrames) {}

void TrackingStream::Write(ByteSpan bytes) {
    stream_->Write(bytes);
    // The lock is held during Log, so LogHandlerConsole prints nothing for a captured message,
    // whose text is already out.
    LogLock<TrackingStream>::RunOnce(
        [&] { Logging::Log({loggerName_, logLevel_, std::string(AsText(bytes))}, skipStackFrames_ + 1); });
}

void ConsoleOutLogger::Start() {
    // On a second start, emplace first destroys the standing capture, which restores the console's
    // own buffer, so captures do not stack.
    if (Logging::IsCompiled(LogLevel::Debug)) outCapture.emplace(std::cout, "Console.Out", LogLevel::Debug);
}

void ConsoleOutLogger::Stop() {
    outCapture.reset();
}

void ConsoleErrorLogger::Start() {
    if (Logging::IsCompiled(LogLevel::Error))
        errorCapture.emplace(std::cerr, "Console.Error", LogLevel::Error);
}

void ConsoleErrorLogger::Stop() {
    errorCapture.reset();
}

void AppDomainUnhandledExceptionLogger::Start() {
    if (Logging::IsCompiled(LogLevel::Error)) FailureEvent::Unhandled().SetListener(OnUnhandledException);
}

void AppDomainUnhandledExceptionLogger::Stop() {
    FailureEvent::Unhandled().SetListener(nullptr);
}

void UnobservedTaskExceptionLogger::Start() {
    if (Logging::IsCompiled(LogLevel::Error))
        FailureEvent::UnobservedTask().SetListener(OnUnobservedTaskException);
}

void UnobservedTaskExceptionLogger::Stop() {
    FailureEvent::UnobservedTask().SetListener(nullptr);
}

}  // namespace Tav
