// The string table: every text the player reads, in one locale. A load that fails leaves the old table.
#pragma once

#include <functional>
#include <unordered_map>
#include <vector>

#include "runtime/base/disposable.h"
#include "services/localization/locale.h"
#include "services/localization/localized_string_id.h"

namespace Tav {

class ILocalizationSource;
class TypeRegistry;

class ILocalization : public virtual Object {
public:
    /// The one that the last load asked for.
    virtual const Locale& locale() const = 0;
    /// Calls back after each load, until the result is disposed. Subscribing and disposing during such a
    /// round of calls take effect when the round is over.
    [[nodiscard]] virtual Disposable stringsChanged(std::function<void()> callback) = 0;

    virtual bool TryGetString(const LocalizedStringId& id, std::string& value) const = 0;
    virtual bool Contains(const LocalizedStringId& id) const = 0;
    /// Throws LocalizationEntryNotFoundException.
    virtual std::string GetString(const LocalizedStringId& id) const = 0;
};

class IControllableLocalization : public ILocalization {
public:
    virtual const Ptr<ILocalizationSource>& source() const = 0;
    virtual void SetSourceAndLocale(const Locale& locale, Ptr<ILocalizationSource> source) = 0;
};

/// A missing entry shows its id, and an empty key "Null Localize ID".
std::string GetStringSafe(const ILocalization& localization, const LocalizedStringId& id);
std::string GetStringSafe(const ILocalization& localization, const LocalizedStringId& id,
                          std::string defaultValue);

class Localization final : public IControllableLocalization {
public:
    /// Loads the table at once.
    Localization(const Locale& locale, Ptr<ILocalizationSource> source);

    const Ptr<ILocalizationSource>& source() const override { return source_; }
    void SetSourceAndLocale(const Locale& locale, Ptr<ILocalizationSource> source) override;
    const Locale& locale() const override { return locale_; }
    Disposable stringsChanged(std::function<void()> callback) override;
    bool TryGetString(const LocalizedStringId& id, std::string& value) const override;
    bool Contains(const LocalizedStringId& id) const override { return localization_.contains(id); }
    std::string GetString(const LocalizedStringId& id) const override;

private:
    struct Subscribers;

    void RaiseStringsChanged();

    std::unordered_map<LocalizedStringId, std::string> localization_;
    Ptr<ILocalizationSource> source_;
    Locale locale_;
    Ptr<Subscribers> subscribers_;  ///< Shared with the subscriptions, which may outlive the table.
};

struct LocalizationEntryNotFoundException : Exception {
    LocalizationEntryNotFoundException(const std::string& id, const std::string& context,
                                       const Locale& locale, std::exception_ptr inner = nullptr,
                                       std::source_location site = std::source_location::current());
};

struct SettingSourceAndLocaleException : Exception {
    using Exception::Exception;
};

void RegisterLocalizationTypes(TypeRegistry& types);

}  // namespace Tav
