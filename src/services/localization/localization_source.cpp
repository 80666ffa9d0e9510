/*
 * Finds the entries of a locale in two steps: the locale map picks the best matching pair, and
 * that pair's file names the folder whose string files are read. LocalizationSource fixes the
 * order of the steps and checks their results, while ResourcesLocalizationSource supplies the map
 * and the container. One reader goes through all XML files of a folder, so that it can notice a
 * key defined in two of them.
 */
#include "services/localization/localization_source.h"

#include <algorithm>
#include <pugixml.hpp>

#include "engine/resources/resources.h"
#include "runtime/base/format.h"
#include "runtime/reflection/type_registry.h"
#include "services/localization/localization.h"

namespace Tav {
namespace {

/// Gathers the entries of several string files.
class StringFileReader {
public:
    void Read(const std::string& path, const std::string& xml) {
        path_ = path + ".xml";
        xml_ = xml;
        pugi::xml_document document;
        // By default pugixml drops text that is all whitespace. This option keeps it where it is
        // an element's sole child, so <S id="gap"> </S> has the value " ".
        const auto options = pugi::parse_default | pugi::parse_ws_pcdata_single;
        if (const pugi::xml_parse_result result = document.load_string(xml.c_str(), options); !result) {
            Fail(result.offset, result.description());
        }
        const pugi::xml_node root = document.document_element();
        if (std::string_view(root.name()) != "Strings") {
            Fail(root.offset_debug(), "the root element of a string file is <Strings>");
        }
        for (const pugi::xml_node& element : root.children()) {
            if (element.type() == pugi::node_element) ReadEntry(element);
        }
    }

    std::vector<LocalizationEntry> entries;

private:
    void ReadEntry(const pugi::xml_node& element) {
        const ptrdiff_t offset = element.offset_debug();
        // A missing attribute reads as an empty string: without an id the entry is rejected below,
        // without a context it has the empty one.
        LocalizationEntry entry{element.attribute("id").value(), element.attribute("context").value(), {}};
        if (std::string_view(element.name()) != "S" || entry.id.empty()) {
            Fail(offset, "a string is written <S id=\"...\">text</S>");
        }
        // Plain text and CDATA sections are separate children, joined here in order: "Hi "
        // followed by a CDATA section with "<b>" gives "Hi <b>".
        for (const pugi::xml_node& part : element.children()) {
            if (part.type() == pugi::node_element) Fail(offset, "markup must be escaped, or in CDATA");
            entry.value += part.value();
        }
        // The map outlives a single Read, so a repeated key is found across files too, and the
        // message names the file that had it first. The same id with another context is a
        // different key.
        const auto [first, isNew] = files_.try_emplace({entry.id, entry.context}, path_);
        if (!isNew) Fail(offset, Format("'{0}' is defined already, in {1}", entry.id, first->second));
        entry.file = path_;
        entry.line = LineAt(offset);
        entries.push_back(std::move(entry));
    }

    int LineAt(ptrdiff_t offset) const {
        return static_cast<int>(std::ranges::count(xml_.substr(0, static_cast<size_t>(offset)), '\n')) + 1;
    }

    [[noreturn]] void Fail(ptrdiff_t offset, std::string_view message) const {
        AssetLocation{path_, LineAt(offset)}.Fail(message);
    }

    std::string path_;
    // A view of the text passed to Read, valid no longer than that text. LineAt needs it to turn
    // offsets into lines.
    std::string_view xml_;
    std::unordered_map<LocalizedStringId, std::string> files_;
};

}  // namespace

Ptr<LocalizationDataContainer> LocalizationDataContainer::LoadFolder(const std::string& folder) {
    StringFileReader reader;
    bool hasFiles = false;
    for (const AssetEntry& file : Resources::List(folder)) {
        if (file.kind != ".xml") continue;
        reader.Read(file.path, Require(Resources::Load<TextAsset>(file.path)).text);
        hasFiles = true;
    }
    // Files without any strings still give a container, with an empty list; null means that no XML
    // file was found.
    if (!hasFiles) return nullptr;
    auto container = Make<LocalizationDataContainer>();
    container->data->entries = std::move(reader.entries);
    return container;
}

std::vector<LocalizationEntry> LocalizationSource::GetEntriesForLocale(const Locale& locale) {
    // Cleared first, so that a failure before the choice does not leave the previous table's name.
    resourceName_.reset();
    const Ptr<ILocaleMap> map = LocaleMapFactory();
    if (!map) throw FailedToLoadLocaleMapException();

    std::vector<Locale> locales;
    // Built in the order of the map, so the index of the best match also fits localeMap().
    for (const LocaleFilePair& pair : map->localeMap()) locales.push_back(pair.locale);
    const int best = LocalizationHelper::FindBestMatchForLocaleInList(locale, locales);
    if (best < 0) throw FailedToFindFileForLocale(locale);

    resourceName_ = At(map->localeMap(), best).file;
    const Ptr<ILocalizationDataContainer> container = GetLocalizationDataContainerByName(*resourceName_);
    if (!container) throw FailedToLoadLocalizationContainerException();
    if (!container->localizationData()) {
        throw FailedToLoadLocalizationContainerException(
            "Either localization data or entries in it were null");
    }
    return container->localizationData()->entries;
}

ResourcesLocalizationSource::ResourcesLocalizationSource(std::string localeMapPath)
    : localeMapPath_(std::move(localeMapPath)) {
    // The types are registered before LocaleMapFactory asks for a LocaleMap asset.
    RegisterLocalizationTypes(TypeRegistry::Global());
}

Ptr<ILocaleMap> ResourcesLocalizationSource::LocaleMapFactory() {
    if (Ptr<LocaleMap> map = Resources::Load<LocaleMap>(localeMapPath_)) return map;
    throw FailedToLoadLocaleMapException(
        Format("Failed to load LocaleMap from resources, path: {0}", localeMapPath_));
}

Ptr<ILocalizationDataContainer> ResourcesLocalizationSource::GetLocalizationDataContainerByName(
    const std::string& localizationFileName) {
    // The file name is taken relative to the map's folder: "texts/map" and "en/ui" give
    // "texts/en/ui". generic_string keeps forward slashes on every platform.
    const std::string path =
        std::filesystem::path(localeMapPath_).replace_filename(localizationFileName).generic_string();
    if (Ptr<LocalizationDataContainer> container = LocalizationDataContainer::LoadFolder(path))
        return container;
    throw FailedToLoadLocalizationContainerException(
        Format("Failed to load LocalizationDataContainer from resources, path: {0}", path));
}

// The base is initialised before the member, so the message reads `wanted` before it is moved
// from.
FailedToFindFileForLocale::FailedToFindFileForLocale(Locale wanted, std::source_location site)
    : Exception(Format("Failed to find file in LocaleMap for locale :{0}", wanted.ToString()), site),
      locale(std::move(wanted)) {}

}  // namespace Tav
