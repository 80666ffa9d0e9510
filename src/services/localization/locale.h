// Locales, how well two of them match, and which one the device asks for.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "runtime/base/ordered_map.h"

namespace Tav {

/// In a locale map any of the three parts may be "*".
struct Locale {
    /// No locale: all three parts empty.
    static const Locale Null;

    std::string language;
    std::string script = {};
    std::string region = {};

    /// "en", "zh-Hans", "zh_HK", "zh-Hant_TW".
    std::string ToString() const;
    static Locale Parse(std::string_view text);

    bool operator==(const Locale&) const = default;

    struct Hash {
        std::size_t operator()(const Locale& locale) const;
    };
};

namespace LocaleExtensions {
/// 0 when the two do not match. The language outweighs the script, and that the region; "*" counts half.
int Match(const Locale& l1, const Locale& l2);
}  // namespace LocaleExtensions

namespace LocalizationHelper {
/// The index of the first of the best matches, or -1.
int FindBestMatchForLocaleInList(const Locale& locale, std::span<const Locale> locales);
}  // namespace LocalizationHelper

/// Between the engine's names of languages and locales.
namespace LanguageTables {
const OrderedMap<std::string, Locale>& languagesToLocales();
const OrderedMap<Locale, std::string, Locale::Hash>& localesToLanguages();
}  // namespace LanguageTables

/// Each gives `Locale::Null` when it cannot tell.
namespace LocaleGetters {
Locale GetLocaleFromEngine();
/// The operating system's default locale.
Locale GetLocaleFromAndroid();
/// The operating system's, else the engine's, else the fallback.
Locale GetLocale(const Locale& fallbackLocale);
}  // namespace LocaleGetters

}  // namespace Tav
