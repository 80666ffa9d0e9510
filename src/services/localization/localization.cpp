/*
 * Copies the entries of a source into a hash table keyed by id and context, answers lookups from
 * it, and calls the subscribers after each load. The subscriber list is a shared object of its
 * own, which also carries the flag that forbids a new load during a round of callbacks.
 */
#include "services/localization/localization.h"

#include "runtime/base/format.h"
#include "runtime/reflection/type_registry.h"
#include "services/localization/localization_source.h"

namespace Tav {
namespace {

constexpr char kContextSeparator = '|';

std::string KeyToText(const LocalizedStringId& key) {
    return key.context().empty() ? key.id() : key.id() + kContextSeparator + key.context();
}

// Splits at the first separator: "open|door|big" gives the id "open" and the context "door|big".
LocalizedStringId KeyFromText(std::string_view text) {
    const size_t at = text.find(kContextSeparator);
    if (at == text.npos) return std::string(text);
    return {std::string(text.substr(0, at)), std::string(text.substr(at + 1))};
}

}  // namespace

struct Localization::Subscribers {
    std::map<uint64_t, std::function<void()>> callbacks;  ///< The keys rise in the order of subscribing.
    uint64_t nextKey = 0;
    bool isRaising = false;
};

// The subscribers must exist before the load, which reads their flag and raises a first round that
// nobody hears yet.
Localization::Localization(const Locale& locale, Ptr<ILocalizationSource> source)
    : subscribers_(Make<Subscribers>()) {
    SetSourceAndLocale(locale, std::move(source));
}

void Localization::SetSourceAndLocale(const Locale& locale, Ptr<ILocalizationSource> source) {
    // Checked before anything changes, so a refused call leaves source, locale and strings as they
    // were.
    if (subscribers_->isRaising) {
        throw SettingSourceAndLocaleException("Can't change source and locale in stringChanged callback");
    }
    source_ = std::move(source);
    locale_ = locale;
    // The entries are fetched before the table is cleared, so the old strings survive when the
    // source throws. source_ and locale_ already name the new request by then.
    std::vector<LocalizationEntry> entries = Require(source_).GetEntriesForLocale(locale_);
    localization_.clear();
    localization_.reserve(entries.size());
    for (LocalizationEntry& entry : entries) {
        // A later entry with the same id and context replaces the earlier one.
        localization_[{std::move(entry.id), std::move(entry.context)}] = std::move(entry.value);
    }
    RaiseStringsChanged();
}

void Localization::RaiseStringsChanged() {
    subscribers_->isRaising = true;
    // Clears the flag even when a callback throws; otherwise later loads would be refused. It
    // holds the subscribers themselves, not this object.
    const Disposable endOfRound =
        MakeDisposable([subscribers = subscribers_] { subscribers->isRaising = false; });
    // Callbacks may subscribe or dispose while the loop runs, which changes the shared map but not
    // this copy. One that is disposed during the round is therefore still called in it.
    const auto round = subscribers_->callbacks;
    for (const auto& [key, callback] : round) callback();
}

Disposable Localization::stringsChanged(std::function<void()> callback) {
    // A key is not used twice, so a late disposal cannot remove a newer subscription.
    const uint64_t key = subscribers_->nextKey++;
    subscribers_->callbacks.emplace(key, std::move(callback));
    return MakeDisposable([subscribers = subscribers_, key] { subscribers->callbacks.erase(key); });
}

// `value` keeps its content when the key is missing.
bool Localization::TryGetString(const LocalizedStringId& id, std::string& value) const {
    const std::string* found = FindValue(localization_, id);
    if (found) value = *found;
    return found != nullptr;
}

std::string Localization::GetString(const LocalizedStringId& id) const {
    try {
        return ValueAt(localization_, id);
    } catch (const KeyNotFoundException&) {
        // Adds the context and locale to the failed lookup, whose own exception is kept as the
        // inner one.
        throw LocalizationEntryNotFoundException(id.id(), id.context(), locale_, std::current_exception());
    }
}

std::string GetStringSafe(const ILocalization& localization, const LocalizedStringId& id) {
    return GetStringSafe(localization, id, id.IsEmpty() ? "Null Localize ID" : id.id());
}

std::string GetStringSafe(const ILocalization& localization, const LocalizedStringId& id,
                          std::string defaultValue) {
    std::string value;
    return !id.IsEmpty() && localization.TryGetString(id, value) ? value : defaultValue;
}

LocalizationEntryNotFoundException::LocalizationEntryNotFoundException(const std::string& id,
                                                                       const std::string& context,
                                                                       const Locale& locale,
                                                                       std::exception_ptr inner,
                                                                       std::source_location site)
    : Exception(Format("Entry with id :{0} and context: {1} cannot be found for locale {2}", id, context,
                       locale.ToString()),
                std::move(inner), site) {}

void RegisterLocalizationTypes(TypeRegistry& types) {
    types.Class<LocalizedStringId>("LocalizedStringId")
        .Property<&LocalizedStringId::id>("id")
        .Property<&LocalizedStringId::context>("context")
        .Text<&KeyToText, &KeyFromText>();
    types.Class<Locale>("Locale").Text<&Locale::ToString, &Locale::Parse>();
    types.Class<LocaleFilePair>("LocaleFilePair")
        .Member<&LocaleFilePair::locale>("locale")
        .Member<&LocaleFilePair::file>("file");
    types.Class<LocaleMap, Asset>("LocaleMap").Member<&LocaleMap::pairs>("localeMap");
}

}  // namespace Tav
