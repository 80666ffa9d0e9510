/*
 * Converts locales to and from text, scores how well two of them fit, and finds the device's own.
 * The list search scores each candidate that passes the language test and keeps the highest. The
 * device's locale is parsed from the operating system's name or, failing that, looked up by the
 * engine's language name.
 */
#include "services/localization/locale.h"

#include <algorithm>

#include "engine/system/system_info.h"

namespace Tav {
namespace {

constexpr std::string_view kAny = "*";

// The wildcard is tested before equality, so "*" against "*" also earns half. Two empty parts are
// equal and earn the full weight.
int MatchPart(const std::string& a, const std::string& b, int weight) {
    if (a == kAny || b == kAny) return weight / 2;
    return a == b ? weight : 0;
}

/// Cuts off what follows the first separator, and returns that.
std::string TakeSuffix(std::string_view& text, char separator) {
    const size_t at = text.find(separator);
    if (at == text.npos) return {};
    std::string suffix(text.substr(at + 1));
    text = text.substr(0, at);
    return suffix;
}

}  // namespace

const Locale Locale::Null;

std::string Locale::ToString() const {
    return language + (script.empty() ? "" : "-" + script) + (region.empty() ? "" : "_" + region);
}

// The region is cut first because it stands last: "zh-Hant_TW" gives "TW", then "Hant", and leaves
// "zh". Cutting at "-" first would take "Hant_TW" as the script.
Locale Locale::Parse(std::string_view text) {
    Locale locale;
    locale.region = TakeSuffix(text, '_');
    locale.script = TakeSuffix(text, '-');
    locale.language = text;
    return locale;
}

std::size_t Locale::Hash::operator()(const Locale& locale) const {
    const std::hash<std::string> hash;
    return hash(locale.language) ^ hash(locale.region) ^ hash(locale.script);
}

// A part that scores 0 rejects the pair, whatever the others earn. Against en_US, "en" with "*"
// for script and region scores 1000 + 50 + 5 = 1055, while plain "en" scores 0, since an empty
// region differs from "US".
int LocaleExtensions::Match(const Locale& l1, const Locale& l2) {
    const int language = MatchPart(l1.language, l2.language, 1000);
    const int script = MatchPart(l1.script, l2.script, 100);
    const int region = MatchPart(l1.region, l2.region, 10);
    return language > 0 && script > 0 && region > 0 ? language + script + region : 0;
}

int LocalizationHelper::FindBestMatchForLocaleInList(const Locale& locale, std::span<const Locale> locales) {
    int best = -1;
    int bestScore = 0;
    for (size_t index = 0; index < locales.size(); ++index) {
        const Locale& candidate = locales[index];
        // Match would also give half the weight for a "*" in the wanted language. Here the
        // wildcard counts in the candidate alone.
        if (candidate.language != locale.language && candidate.language != kAny) continue;
        // The strict comparison keeps the earlier of two equal scores, and a score of 0 cannot
        // replace the -1.
        if (const int score = LocaleExtensions::Match(candidate, locale); score > bestScore) {
            best = static_cast<int>(index);
            bestScore = score;
        }
    }
    return best;
}

const OrderedMap<std::string, Locale>& LanguageTables::languagesToLocales() {
    // clang-format off
    static const OrderedMap<std::string, Locale> table = {
        {"English", {"en"}}, {"French", {"fr"}}, {"Spanish", {"es"}}, {"Portuguese", {"pt"}},
        {"Italian", {"it"}}, {"German", {"de"}}, {"Chinese", {"zh"}}, {"ChineseSimplified", {"zh", "Hans"}},
        {"ChineseTraditional", {"zh", "Hant"}}, {"Chinese(HongKong)", {"zh", "", "HK"}}, {"Dutch", {"nl"}},
        {"Japanese", {"ja"}}, {"Korean", {"ko"}}, {"Vietnamese", {"vi"}}, {"Russian", {"ru"}},
        {"Swedish", {"sv"}}, {"Danish", {"da"}}, {"Finnish", {"fi"}}, {"Norwegian", {"nb"}},
        {"Turkish", {"tr"}}, {"Greek", {"el"}}, {"Indonesian", {"id"}}, {"Malay", {"ms"}}, {"Thai", {"th"}},
        {"Hindi", {"hi"}}, {"Polish", {"pl"}}, {"Czech", {"cs"}}, {"Slovak", {"sk"}}, {"Ukrainian", {"uk"}},
        {"Croatian", {"hr"}}, {"Catalan", {"ca"}}, {"Romanian", {"ro"}}, {"Hebrew", {"he"}},
        {"Arabic", {"ar"}},
    };
    // clang-format on
    return table;
}

const OrderedMap<Locale, std::string, Locale::Hash>& LanguageTables::localesToLanguages() {
    static const auto table = [] {
        OrderedMap<Locale, std::string, Locale::Hash> inverted;
        for (const auto& [language, locale] : languagesToLocales()) inverted[locale] = language;
        return inverted;
    }();
    return table;
}

Locale LocaleGetters::GetLocaleFromEngine() {
    const Locale* locale = FindValue(LanguageTables::languagesToLocales(), SystemInfo::systemLanguage());
    return locale ? *locale : Locale::Null;
}

Locale LocaleGetters::GetLocaleFromAndroid() {
    // A desktop's locale names a language and perhaps a region, but no script.
    std::string name = SystemInfo::locale();
    // Parse takes what follows "-" as a script, so "en-US" must become "en_US" for "US" to land in
    // the region.
    std::ranges::replace(name, '-', '_');
    return Locale::Parse(name);
}

Locale LocaleGetters::GetLocale(const Locale& fallbackLocale) {
    for (const auto getter : {GetLocaleFromAndroid, GetLocaleFromEngine}) {
        if (Locale locale = getter(); locale != Locale::Null) return locale;
    }
    return fallbackLocale;
}

}  // namespace Tav
