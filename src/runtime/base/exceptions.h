// Every failure is an Exception that knows where it was thrown, and perhaps what caused it.
#pragma once

#include <exception>
#include <functional>
#include <source_location>
#include <string>

namespace Tav {

/// A new kind is one line: `struct MyException : Exception { using Exception::Exception; };`.
class Exception : public std::exception {
public:
    explicit Exception(std::string message = {}, std::source_location site = std::source_location::current());
    Exception(std::string message, std::exception_ptr cause,
              std::source_location site = std::source_location::current());

    const char* what() const noexcept override { return message_.c_str(); }
    const std::string& Message() const { return message_; }
    const std::exception_ptr& InnerException() const { return cause_; }

    /// The throw site, as "at <function> (<file>:<line>)". Never empty.
    virtual std::string StackTrace() const;

private:
    std::string message_;
    std::exception_ptr cause_;
    std::source_location site_;
};

// clang-format off
struct ArgumentException : Exception { using Exception::Exception; };
struct ArgumentNullException : ArgumentException { using ArgumentException::ArgumentException; };
struct ArgumentOutOfRangeException : ArgumentException { using ArgumentException::ArgumentException; };
struct IndexOutOfRangeException : Exception { using Exception::Exception; };
struct NullReferenceException : Exception { using Exception::Exception; };
struct InvalidCastException : Exception { using Exception::Exception; };
struct FormatException : Exception { using Exception::Exception; };
struct KeyNotFoundException : Exception { using Exception::Exception; };
struct InvalidOperationException : Exception { using Exception::Exception; };
struct ObjectDisposedException : InvalidOperationException { using InvalidOperationException::InvalidOperationException; };
struct OverflowException : Exception { using Exception::Exception; };
struct DivideByZeroException : Exception { using Exception::Exception; };
struct NotSupportedException : Exception { using Exception::Exception; };
struct NotImplementedException : Exception { using Exception::Exception; };
struct OperationCanceledException : Exception { using Exception::Exception; };
struct IOException : Exception { using Exception::Exception; };
struct FileNotFoundException : IOException { using IOException::IOException; };
struct EndOfStreamException : IOException { using IOException::IOException; };
struct InvalidDataException : Exception { using Exception::Exception; };
// clang-format on

/// What can be told of anything thrown, ours or not.
struct ExceptionInfo {
    std::string typeName;  ///< Without namespaces.
    std::string message;
    std::string stackTrace;  ///< Empty for an exception that is not ours.
    std::exception_ptr cause;
};

ExceptionInfo Inspect(const std::exception_ptr& error);

/// "<type>: <message>", the throw site, and the same for each cause in turn.
std::string Describe(const std::exception_ptr& error);

/// Hands over a failure that has no caller left to catch it. Without a hook it goes to standard error.
void ReportUnhandled(const std::exception_ptr& error) noexcept;

/// Receives what ReportUnhandled is given for as long as it lives. The newest hook wins.
class UnhandledExceptionHook {
public:
    using Handler = std::function<void(const std::exception_ptr&)>;

    explicit UnhandledExceptionHook(Handler handler);
    UnhandledExceptionHook(const UnhandledExceptionHook&) = delete;
    UnhandledExceptionHook& operator=(const UnhandledExceptionHook&) = delete;
    ~UnhandledExceptionHook();

private:
    Handler handler_;
};

[[noreturn]] void ThrowNullReference(std::source_location site = std::source_location::current());
[[noreturn]] void ThrowIndexOutOfRange(long long index, long long count,
                                       std::source_location site = std::source_location::current());

/// The object behind a pointer, link or optional that outside data may have left empty.
template <class Pointer>
decltype(auto) Require(Pointer&& pointer, std::source_location site = std::source_location::current()) {
    if (!pointer) ThrowNullReference(site);
    return *pointer;
}

/// The element at an index that outside data may have chosen.
template <class List>
decltype(auto) At(List& list, long long index, std::source_location site = std::source_location::current()) {
    const auto count = static_cast<long long>(std::size(list));
    if (index < 0 || index >= count) ThrowIndexOutOfRange(index, count, site);
    return list[static_cast<std::size_t>(index)];
}

}  // namespace Tav
