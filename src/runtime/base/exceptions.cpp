/*
 * Turns anything thrown into readable text and passes on failures that have no catcher. Inspect
 * takes an exception apart, and Describe builds a text from it and its causes. ReportUnhandled
 * raises the Unhandled event, then calls the newest hook, or prints to standard error when there
 * is none. Hooks keep a pointer to their own handler in one shared list for as long as they live.
 */
#include "runtime/base/exceptions.h"

#include <fmt/format.h>

#include <cstdio>
#include <vector>

#include "runtime/base/failure_events.h"
#include "runtime/base/object.h"

namespace Tav {
namespace {

std::vector<const UnhandledExceptionHook::Handler*>& Hooks() {
    static std::vector<const UnhandledExceptionHook::Handler*> hooks;
    return hooks;
}

void PrintUnhandled(const std::exception_ptr& error) {
    std::fprintf(stderr, "Unhandled exception: %s\n", Describe(error).c_str());
}

}  // namespace

Exception::Exception(std::string message, std::source_location site)
    : Exception(std::move(message), nullptr, site) {}

Exception::Exception(std::string message, std::exception_ptr cause, std::source_location site)
    // NOLINTNEXTLINE(bugprone-throw-keyword-missing): the cause is kept, not thrown.
    : message_(std::move(message)), cause_(std::move(cause)), site_(site) {}

std::string Exception::StackTrace() const {
    return fmt::format("at {} ({}:{})", site_.function_name(), site_.file_name(), site_.line());
}

ExceptionInfo Inspect(const std::exception_ptr& error) {
    if (!error) return {};
    // Rethrowing is how the type behind an exception_ptr is found. Exception is caught before
    // std::exception, its base, which would otherwise match first and lose the throw site and the
    // cause.
    try {
        std::rethrow_exception(error);
    } catch (const Exception& ours) {
        return {ShortTypeName(typeid(ours)), ours.Message(), ours.StackTrace(), ours.InnerException()};
    } catch (const std::exception& standard) {
        return {ShortTypeName(typeid(standard)), standard.what()};
    } catch (...) {
        return {"Exception", "Something other than an exception was thrown."};
    }
}

std::string Describe(const std::exception_ptr& error) {
    const ExceptionInfo info = Inspect(error);
    std::string text = info.typeName + ": " + info.message;
    if (!info.stackTrace.empty()) text += "\n  " + info.stackTrace;
    // Recurses until a cause is null; a standard exception ends the chain, since Inspect gives it
    // no cause.
    if (info.cause) text += "\ncaused by " + Describe(info.cause);
    return text;
}

FailureEvent& FailureEvent::Unhandled() {
    static FailureEvent event;
    return event;
}

FailureEvent& FailureEvent::UnobservedTask() {
    static FailureEvent event;
    return event;
}

void FailureEvent::Raise(const std::exception_ptr& error) const noexcept {
    try {
        if (listener_) listener_(error);
    } catch (...) {
        PrintUnhandled(std::current_exception());
    }
}

void ReportUnhandled(const std::exception_ptr& error) noexcept {
    FailureEvent::Unhandled().Raise(error);
    if (Hooks().empty()) return PrintUnhandled(error);
    try {
        // Copying a std::function can throw, so it is done inside the try.
        const UnhandledExceptionHook::Handler handler = *Hooks().back();  // It may end its own hook.
        handler(error);
    } catch (...) {
        // The hook did not get through the error, so both that error and the hook's own failure
        // are printed.
        PrintUnhandled(error);
        PrintUnhandled(std::current_exception());
    }
}

UnhandledExceptionHook::UnhandledExceptionHook(Handler handler) : handler_(std::move(handler)) {
    Hooks().push_back(&handler_);
}

UnhandledExceptionHook::~UnhandledExceptionHook() {
    // Erased by address, so hooks may end in any order and the newest one left takes over.
    std::erase(Hooks(), &handler_);
}

void ThrowNullReference(std::source_location site) {
    throw NullReferenceException("A required object is missing.", site);
}

void ThrowIndexOutOfRange(long long index, long long count, std::source_location site) {
    throw ArgumentOutOfRangeException(fmt::format("Index {} is out of range for {} elements.", index, count),
                                      site);
}

}  // namespace Tav
