// Brings console output and uncaught failures into the log. Starting does nothing in a build without the
// level that the capture logs at; starting twice is starting once.
#pragma once

#include "foundation/logging/log_record.h"
#include "runtime/base/stream.h"

namespace Tav {

/// Passes everything on to another stream, and logs each write as one message.
class TrackingStream final : public Stream {
public:
    TrackingStream(Ptr<Stream> stream, std::string loggerName, LogLevel logLevel, int skipStackFrames);

    std::size_t Read(std::span<std::uint8_t> buffer) override { return stream_->Read(buffer); }
    void Write(ByteSpan bytes) override;
    void Flush() override { stream_->Flush(); }
    std::int64_t Length() const override { return stream_->Length(); }
    std::int64_t Position() const override { return stream_->Position(); }
    void Seek(std::int64_t position) override { stream_->Seek(position); }

private:
    Ptr<Stream> stream_;
    std::string loggerName_;
    LogLevel logLevel_;
    int skipStackFrames_;
};

/// What goes through `std::cout`, at `Debug`.
namespace ConsoleOutLogger {
void Start();
void Stop();
}  // namespace ConsoleOutLogger

/// What goes through `std::cerr`, at `Error`.
namespace ConsoleErrorLogger {
void Start();
void Stop();
}  // namespace ConsoleErrorLogger

/// What is reported as unhandled, at `Error`.
namespace AppDomainUnhandledExceptionLogger {
void Start();
void Stop();
}  // namespace AppDomainUnhandledExceptionLogger

/// The failures of ignored tasks, at `Error`.
namespace UnobservedTaskExceptionLogger {
void Start();
void Stop();
}  // namespace UnobservedTaskExceptionLogger

}  // namespace Tav
