/*
 * Converts LoggingSettings to and from XML. Writing goes from WriteTable to the Write overload for
 * the entry type, and reading from ReadTable to ReadFormat or ReadLogger; both directions share
 * the name tables below, so they have to agree with the enums. A missing section, an empty section
 * and an entry without a value are three different things and are kept apart both ways. Malformed
 * input ends in an exception, while a document with neither section gives an empty result.
 */
#include "foundation/logging/logging_settings.h"

#include <pugixml.hpp>

#include "runtime/base/data_file.h"
#include "runtime/base/format.h"
#include "runtime/base/parse.h"
#include "runtime/base/stream.h"
#include "runtime/base/text.h"

namespace Tav::LoggingSettingsSerialization {
namespace {

/// In the order they are written.
constexpr std::pair<const char*, bool FormatSettings::*> kFlags[] = {
    {"addCallerFilePath", &FormatSettings::addCallerFilePath},
    {"addCallerFile", &FormatSettings::addCallerFile},
    {"addCallerLineNumber", &FormatSettings::addCallerLineNumber},
    {"addCallerMemberName", &FormatSettings::addCallerMemberName},
    {"addContext", &FormatSettings::addContext},
    {"addDateToTimeStamp", &FormatSettings::addDateToTimeStamp},
    {"addLevel", &FormatSettings::addLevel},
    {"addLoggerName", &FormatSettings::addLoggerName},
    {"addLoggerNamePrefix", &FormatSettings::addLoggerNamePrefix},
    {"addStackTrace", &FormatSettings::addStackTrace},
    {"addStackTracePaths", &FormatSettings::addStackTracePaths},
    {"addTimeStamp", &FormatSettings::addTimeStamp},
};

// The position in each of these lists is the enum's value: reading casts the index to the enum,
// and writing looks the name up by value. "Warn" stands at 3 and must be the level with value 3.
constexpr const char* kLevelNames[] = {"NotSet", "Debug", "Info", "Warn", "Error", "Critical", "Nothing"};
constexpr const char* kCaptureNames[] = {"NotSet", "DontCapture", "Capture"};
constexpr const char* kPositionNames[] = {"Trailing", "Leading"};

/// The first member for a missing attribute.
template <class Enum>
Enum ReadEnum(pugi::xml_attribute attribute, std::span<const char* const> names) {
    // Only an absent attribute gets the default. One that is present but empty matches no name and
    // throws.
    if (!attribute) return {};
    // Spaces around the value are ignored, but case counts: " Warn " is found, "warn" is not.
    const auto found = std::ranges::find(names, Trim(attribute.value()));
    if (found == names.end())
        throw ArgumentException(Format("'{0}' is not a value of {1}", attribute.value(), attribute.name()));
    return static_cast<Enum>(found - names.begin());
}

// The returned node is a light handle into the document, so attributes and children added through
// it land in the tree.
pugi::xml_node AppendNamed(pugi::xml_node parent, const char* element, const std::string& name) {
    pugi::xml_node child = parent.append_child(element);
    child.append_attribute("name") = name.c_str();
    return child;
}

void Write(const FormatSettings& format, pugi::xml_node element) {
    // Only flags that are on are written; for the others, the missing attribute leaves the default
    // when read.
    for (const auto& [name, flag] : kFlags) {
        if (format.*flag) element.append_attribute(name) = "True";
    }
    if (format.loggerNamePosition == LoggerNamePosition::Leading)
        element.append_attribute("loggerNamePosition") = "Leading";
}

void Write(const LoggerSettings& logger, pugi::xml_node element) {
    if (logger.captureStackTrace != LoggerCaptureStackTrace::NotSet) {
        element.append_attribute("captureStackTrace") =
            At(kCaptureNames, static_cast<int>(logger.captureStackTrace));
    }
    // A table of levels that exists but is empty still writes its element, so that it reads back
    // as empty and not as absent.
    if (!logger.logLevels) return;
    const pugi::xml_node levels = element.append_child("logLevels");
    for (const auto& [group, level] : *logger.logLevels) {
        AppendNamed(levels, "Format", group).append_attribute("LogLevel") =
            At(kLevelNames, static_cast<int>(level));
    }
}

template <class T>
void WriteTable(const LoggingSettings::Table<T>& table, pugi::xml_node root, const char* section,
                const char* entry) {
    if (!table) return;
    const pugi::xml_node parent = root.append_child(section);
    for (const auto& [name, value] : *table) {
        const pugi::xml_node element = AppendNamed(parent, entry, name);
        // An entry without a value is written as its name alone, which ReadFormat and ReadLogger
        // turn back into an empty optional.
        if (value) Write(*value, element);
    }
}

std::optional<FormatSettings> ReadFormat(pugi::xml_node element) {
    const pugi::xml_attribute position = element.attribute("loggerNamePosition");
    FormatSettings format{.loggerNamePosition = ReadEnum<LoggerNamePosition>(position, kPositionNames)};
    // Being present is what counts, not the value: a lone flag set to false, or a position of
    // "Trailing", still makes this a real format.
    bool saysAnything = position;
    for (const auto& [name, flag] : kFlags) {
        if (const pugi::xml_attribute attribute = element.attribute(name)) {
            format.*flag = Parse<bool>(attribute.value());
            saysAnything = true;
        }
    }
    return saysAnything ? std::optional(format) : std::nullopt;
}

std::optional<LoggerSettings> ReadLogger(pugi::xml_node element) {
    const pugi::xml_attribute capture = element.attribute("captureStackTrace");
    const pugi::xml_node levels = element.child("logLevels");
    // A logger with neither part says nothing, so it becomes an entry without a value, which
    // Inherit passes over on its way to the parent.
    if (!capture && !levels) return std::nullopt;

    LoggerSettings logger{ReadEnum<LoggerCaptureStackTrace>(capture, kCaptureNames)};
    if (levels) logger.logLevels.emplace();
    // Without a logLevels element, the null node has no children, so the loop does not run and the
    // empty optional is not dereferenced.
    for (const pugi::xml_node entry : levels.children("Format")) {
        const pugi::xml_attribute name = entry.attribute("name");
        if (!name)
            throw InvalidDataException(Format("{0} inside {1} must have name attribute", "Format", "Logger"));
        // A missing LogLevel attribute reads as NotSet, which leaves the level to the parent
        // loggers.
        AddUnique(*logger.logLevels, name.value(),
                  ReadEnum<LogLevel>(entry.attribute("LogLevel"), kLevelNames));
    }
    return logger;
}

// The reader passed in settles the entry type. A missing section returns no table; an empty one
// returns a table without entries.
template <class T>
LoggingSettings::Table<T> ReadTable(pugi::xml_node section, const char* entry,
                                    std::optional<T> (*read)(pugi::xml_node)) {
    LoggingSettings::Table<T> table;
    if (section) table.emplace();
    for (const pugi::xml_node element : section.children(entry)) {
        const pugi::xml_attribute name = element.attribute("name");
        if (!name) throw InvalidDataException(Format("{0} has no name attribute", entry));
        AddUnique(*table, name.value(), read(element));
    }
    return table;
}

}  // namespace

void Serialize(const LoggingSettings& loggingSettings, Stream& stream) {
    pugi::xml_document document;
    const pugi::xml_node root = document.append_child("LoggingSettings");
    WriteTable(loggingSettings.formatSettings, root, "formatSettings", "Format");
    WriteTable(loggingSettings.loggerSettings, root, "loggerSettings", "Logger");

    std::ostringstream text;
    document.save(text, "\t", pugi::format_indent | pugi::format_no_declaration, pugi::encoding_utf8);
    // The trim drops the line break that ends the saved text. Line ends are widened only
    // afterwards, so the result uses "\r\n" between lines and has none at the end.
    stream.Write(AsBytes(ReplaceAll(Trim(text.view()), "\n", "\r\n")));
    stream.Flush();
}

std::optional<LoggingSettings> Deserialize(Stream& stream) {
    const Bytes bytes = stream.ReadToEnd();
    pugi::xml_document document;
    // By default, pugixml skips a document type declaration silently. parse_doctype keeps it as a
    // node, which the check below needs in order to find and refuse it.
    const pugi::xml_parse_result result =
        document.load_buffer(bytes.data(), bytes.size(), pugi::parse_default | pugi::parse_doctype);
    if (!result)
        throw InvalidDataException(Format("The logging settings are malformed: {0}", result.description()));
    if (document.find_child([](pugi::xml_node node) { return node.type() == pugi::node_doctype; })) {
        throw InvalidDataException("The logging settings may not have a document type declaration");
    }
    const pugi::xml_node root = document.document_element();
    // If there were no root element, the null node's name would be empty and fail this same test.
    if (root.name() != std::string_view("LoggingSettings"))
        throw InvalidDataException("The root element is not LoggingSettings");

    LoggingSettings settings{ReadTable(root.child("formatSettings"), "Format", ReadFormat),
                             ReadTable(root.child("loggerSettings"), "Logger", ReadLogger)};
    // One section is enough, even an empty one. The empty result is what Logging::Init reports as
    // missing settings.
    if (!settings.formatSettings && !settings.loggerSettings) return std::nullopt;
    return settings;
}

std::optional<LoggingSettings> LoadFromFile(const std::filesystem::path& filePath) {
    // The file is read into memory in full before parsing. Nothing is caught here, so read and
    // parse failures both reach the caller.
    MemoryStream file(DataFile::ReadAll(filePath, DataFile::SettingsBound));
    return Deserialize(file);
}

void SaveToFile(const LoggingSettings& loggingSettings, const std::filesystem::path& filePath) {
    MemoryStream text;
    // The whole text is made in memory before the disk is touched, so a failure while serializing
    // leaves an existing file as it was.
    Serialize(loggingSettings, text);
    // A bare file name has no parent path, and there is then no folder to create.
    if (filePath.has_parent_path()) std::filesystem::create_directories(filePath.parent_path());
    DataFile::Replace(filePath, text.Data());
}

}  // namespace Tav::LoggingSettingsSerialization
