/*
 * Loads the English strings into the inspection, then goes through the locale map and test-formats
 * every entry of each folder it names. An entry whose text cannot be formatted is reported at its
 * own file and line, while a folder without a table throws inside that folder's Try.
 */
#include "binding/text/format_string.h"
#include "check_assets/inspection.h"
#include "runtime/base/format.h"
#include "services/localization/localization.h"
#include "services/localization/localization_source.h"

namespace Tav::Kel {
namespace {

constexpr const char* LocaleMapPath = "Localization/LocaleMap";

/// Placeholders are named or numbered. Whether each gets an argument is checked where the text is used.
bool IsWellFormed(const std::string& text) {
    constexpr size_t MostArguments = 16;
    const std::array<FormatArg, MostArguments> arguments;
    // Takes a callable rather than a string so that an exception from the FormatString conversion
    // is caught here too. The formatted result is dropped; only whether it throws counts.
    const auto formats = [&](const std::function<std::string()>& positional) {
        try {
            FormatList(positional(), arguments);
            return true;
        } catch (const Exception&) {
            return false;
        }
    };
    return formats([&] { return text; }) || formats([&] { return FormatString(text).stringFormat(); });
}

void CheckTable(Inspection& inspection, const std::string& folder) {
    const auto table = LocalizationDataContainer::LoadFolder(folder);
    if (!table) {
        throw Exception("there are no string files");
    }
    for (const LocalizationEntry& entry : table->data->entries) {
        if (!IsWellFormed(entry.value)) {
            inspection.Report({entry.file, entry.line},
                              Format("'{0}' has a stray brace or a malformed placeholder", entry.id));
        }
    }
}

}  // namespace

void CheckStrings(Inspection& inspection) {
    inspection.Try({LocaleMapPath}, [&] {
        inspection.strings =
            Make<Localization>(Locale::Parse("en"), Make<ResourcesLocalizationSource>(LocaleMapPath));
    });
    inspection.Try({LocaleMapPath}, [&] {
        const Ptr<LocaleMap> map = Resources::Load<LocaleMap>(LocaleMapPath);
        // A null map gives an empty list, so no folder is checked.
        for (const LocaleFilePair& pair : map ? map->pairs : std::vector<LocaleFilePair>()) {
            const std::string folder = "Localization/" + pair.file;
            inspection.Try({folder}, [&] { CheckTable(inspection, folder); });
        }
    });
}

}  // namespace Tav::Kel
