// How a class logs under its own name. Below the level that the build contains, these do nothing.
#pragma once

#include "foundation/logging/logging.h"
#include "runtime/reflection/type_of.h"

namespace Tav {

/// Gives a class, and those derived from it, another logger name: `.Extension(&kName)` where it is
/// registered.
struct LoggerNameAttribute {
    const char* loggerName = nullptr;
};

/// The attribute's name, else the class's full name.
std::string LoggerNameOf(const TypeInfo& type);
std::string LoggerNameOf(const Object& sender);

/// `Warn(*this, "...")`. The context defaults to the sender.
namespace DiagnosticsObjectExtension {

template <LogLevel Level>
struct EntryPoint {
    void operator()(const Object& sender, std::string_view message, const Object* context = nullptr,
                    std::source_location site = std::source_location::current()) const {
        if constexpr (Logging::IsCompiled(Level)) {
            Logging::Log(
                {LoggerNameOf(sender), Level, std::string(message), context ? context : &sender, site}, 1);
        }
    }
};

inline constexpr EntryPoint<LogLevel::Debug> Debug;
inline constexpr EntryPoint<LogLevel::Info> Info;
inline constexpr EntryPoint<LogLevel::Warn> Warn;
inline constexpr EntryPoint<LogLevel::Error> Error;
inline constexpr EntryPoint<LogLevel::Critical> Critical;

}  // namespace DiagnosticsObjectExtension

/// `StaticLogger<Client>::Warn("...")`.
template <class T>
class StaticLogger {
    template <LogLevel Level>
    struct EntryPoint {
        void operator()(std::string_view message, const Object* context = nullptr, int skipStackFrames = 0,
                        std::source_location site = std::source_location::current()) const {
            if constexpr (Logging::IsCompiled(Level)) {
                Logging::Log({LoggerNameOf(TypeOf<T>()), Level, std::string(message), context, site},
                             skipStackFrames + 1);
            }
        }
    };

public:
    static constexpr EntryPoint<LogLevel::Debug> Debug{};
    static constexpr EntryPoint<LogLevel::Info> Info{};
    static constexpr EntryPoint<LogLevel::Warn> Warn{};
    static constexpr EntryPoint<LogLevel::Error> Error{};
    static constexpr EntryPoint<LogLevel::Critical> Critical{};
};

/// Holds one logger name for each `T`.
template <class T>
class LoggerSingleton {
public:
    static void SetLoggerName(std::string name) { name_ = std::move(name); }
    static const std::string& loggerName() { return name_; }

private:
    static inline std::string name_;
};

/// Making one names the logger `TLoggerSingleton` after `TLogSourceClass`.
template <class TLogSourceClass, class TLoggerSingleton>
class ClassLogger : public LoggerSingleton<TLoggerSingleton> {
public:
    ClassLogger() { this->SetLoggerName(TypeOf<TLogSourceClass>().FullName()); }
};

}  // namespace Tav
