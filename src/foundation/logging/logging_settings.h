// How each handler group lays its lines out, and what each logger delivers to it. Plain values: a copy is
// deep, and every table keeps the order of its entries.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "runtime/base/ordered_map.h"

namespace Tav {

class Stream;

/// As a setting, `NotSet` leaves the choice to the parent logger and `Nothing` silences the group.
enum class LogLevel { NotSet, Debug, Info, Warn, Error, Critical, Nothing };
enum class LoggerCaptureStackTrace { NotSet, DontCapture, Capture };
enum class LoggerNamePosition { Trailing, Leading };

struct FormatSettings {
    bool addTimeStamp = false;
    bool addDateToTimeStamp = false;
    bool addLevel = false;
    bool addLoggerName = false;
    bool addLoggerNamePrefix = false;  ///< The whole name instead of its last part.
    LoggerNamePosition loggerNamePosition = LoggerNamePosition::Trailing;
    bool addContext = false;
    bool addCallerMemberName = false;
    bool addCallerFile = false;
    bool addCallerFilePath = false;  ///< The whole path instead of the file's name.
    bool addCallerLineNumber = false;
    bool addStackTrace = false;
    bool addStackTracePaths = false;

    bool operator==(const FormatSettings&) const = default;
};

struct LoggerSettings {
    LoggerCaptureStackTrace captureStackTrace = LoggerCaptureStackTrace::NotSet;
    std::optional<OrderedMap<std::string, LogLevel>> logLevels;  ///< The lowest level, by handler group.

    bool operator==(const LoggerSettings&) const = default;
};

struct LoggingSettings {
    /// An entry may be present and say nothing, and the file keeps that apart from a missing one.
    template <class T>
    using Table = std::optional<OrderedMap<std::string, std::optional<T>>>;

    Table<FormatSettings> formatSettings;  ///< By handler group. A group without one gets the raw message.
    Table<LoggerSettings> loggerSettings;  ///< By logger name; the root's is empty.

    bool operator==(const LoggingSettings&) const = default;
};

/// The XML file of the settings. Reading fails as a whole, and gives nothing for a file with neither section.
namespace LoggingSettingsSerialization {

void Serialize(const LoggingSettings& loggingSettings, Stream& stream);
std::optional<LoggingSettings> Deserialize(Stream& stream);
std::optional<LoggingSettings> LoadFromFile(const std::filesystem::path& filePath);
/// Creates the folder if need be. A failure leaves the file as it was.
void SaveToFile(const LoggingSettings& loggingSettings, const std::filesystem::path& filePath);

}  // namespace LoggingSettingsSerialization
}  // namespace Tav
