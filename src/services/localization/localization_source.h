// Where the entries of a locale come from: a locale map picks the table. The files are told in
// docs/assets.md.
#pragma once

#include <optional>
#include <vector>

#include "engine/resources/asset.h"
#include "services/localization/locale.h"

namespace Tav {

struct LocalizationEntry {
    std::string id;
    std::string context;
    std::string value;
    std::string file;  ///< With `line`, where it was written, if in a string file.
    int line = 0;
};

struct LocalizationData {
    std::vector<LocalizationEntry> entries;
};

struct LocaleFilePair {
    Locale locale;
    std::string file;  ///< The table's path from the folder of the locale map.
};

class ILocaleMap : public virtual Object {
public:
    virtual const std::vector<LocaleFilePair>& localeMap() const = 0;
};

class ILocalizationDataContainer : public virtual Object {
public:
    virtual const std::optional<LocalizationData>& localizationData() const = 0;
};

class LocaleMap final : public Asset, public ILocaleMap {
public:
    std::vector<LocaleFilePair> pairs;

    const std::vector<LocaleFilePair>& localeMap() const override { return pairs; }
};

class LocalizationDataContainer final : public ILocalizationDataContainer {
public:
    /// The entries of all string files in an asset folder and below it; null if there is no such file.
    /// Throws AssetException for a malformed file, and for a key that is given twice.
    static Ptr<LocalizationDataContainer> LoadFolder(const std::string& folder);

    std::optional<LocalizationData> data = LocalizationData();

    const std::optional<LocalizationData>& localizationData() const override { return data; }
};

class ILocalizationSource : public virtual Object {
public:
    /// The table that the last `GetEntriesForLocale` chose.
    virtual const std::optional<std::string>& localizationResourceName() const = 0;
    virtual std::vector<LocalizationEntry> GetEntriesForLocale(const Locale& locale) = 0;
};

class LocalizationSource : public ILocalizationSource {
public:
    const std::optional<std::string>& localizationResourceName() const final { return resourceName_; }
    std::vector<LocalizationEntry> GetEntriesForLocale(const Locale& locale) final;

protected:
    virtual Ptr<ILocaleMap> LocaleMapFactory() = 0;
    virtual Ptr<ILocalizationDataContainer> GetLocalizationDataContainerByName(
        const std::string& localizationFileName) = 0;

private:
    std::optional<std::string> resourceName_;
};

class ResourcesLocalizationSource final : public LocalizationSource {
public:
    explicit ResourcesLocalizationSource(std::string localeMapPath);

private:
    Ptr<ILocaleMap> LocaleMapFactory() override;
    Ptr<ILocalizationDataContainer> GetLocalizationDataContainerByName(
        const std::string& localizationFileName) override;

    std::string localeMapPath_;
};

struct FailedToFindFileForLocale : Exception {
    explicit FailedToFindFileForLocale(Locale wanted,
                                       std::source_location site = std::source_location::current());

    Locale locale;
};

struct FailedToLoadLocaleMapException : Exception {
    using Exception::Exception;
};

struct FailedToLoadLocalizationContainerException : Exception {
    using Exception::Exception;
};

}  // namespace Tav
