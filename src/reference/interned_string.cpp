/*
 * Keeps one shared instance per distinct text, so that two interned texts are equal exactly when
 * their pointers are. The converting constructor and Parse both fetch their pointer from the
 * global cache, which appears on first use; InitGlobal must therefore run before either of them.
 * Over wraps a pointer without a lookup, so it may be given only an instance that is already the
 * shared one. Ordering, hashing and slicing work on the contents instead.
 */
#include "reference/interned_string.h"

#include <unicode/ucol.h>

#include "runtime/base/exceptions.h"
#include "runtime/base/format.h"
#include "runtime/base/text.h"

namespace Tav {
namespace {

// A local static is built on first call, so it is ready even while InternedString::Empty is being
// initialised at start-up.
const SharedText& EmptyText() {
    static const SharedText empty = std::make_shared<const std::string>();
    return empty;
}

std::optional<StringCache>& GlobalInstance() {
    static std::optional<StringCache> instance;
    return instance;
}

/// The root collation at its default strength: base letters decide first, then accents, then case, in an
/// order that favours no language. Read-only after opening, so one instance serves every comparison.
const UCollator& RootCollator() {
    // Opened once, on first use. If opening throws, the static stays unset and the next call tries
    // again.
    static const std::unique_ptr<UCollator, decltype(&ucol_close)> collator = [] {
        UErrorCode status = U_ZERO_ERROR;
        std::unique_ptr<UCollator, decltype(&ucol_close)> opened(ucol_open("", &status), &ucol_close);
        if (U_FAILURE(status)) {
            throw InvalidOperationException(Format("No collation for texts: {0}", u_errorName(status)));
        }
        return opened;
    }();
    return *collator;
}

/// ICU measures texts in 32 bits, and reads a negative length as "up to the first NUL".
int32_t CollationLength(const std::string& text) {
    // Must precede the cast: 2147483648 bytes would become -2147483648, and the comparison would
    // stop at the first NUL.
    if (text.size() > static_cast<size_t>(INT32_MAX)) {
        throw ArgumentOutOfRangeException("The text is too long to compare");
    }
    return static_cast<int32_t>(text.size());
}

}  // namespace

StringCache::StringCache(int capacity) {
    // Must precede reserve, where a negative number would convert to a huge unsigned size.
    if (capacity < 0) throw ArgumentOutOfRangeException("capacity");
    stringReferences_.reserve(capacity);
}

StringCache& StringCache::Global() {
    if (!GlobalInstance()) InitGlobal(DEFAULT_CAPACITY);
    return *GlobalInstance();
}

void StringCache::InitGlobal(int capacity) {
    // A second cache would not know the instances already given out, and equal texts interned
    // before and after the change would compare as different.
    if (GlobalInstance()) throw InvalidOperationException("Global string cache is already initialized!");
    GlobalInstance().emplace(capacity);
}

SharedText StringCache::GetString(const SharedText& baseline) {
    if (baseline == nullptr) return nullptr;
    if (baseline->empty()) return EmptyText();
    // The key views the characters of the very string that the value owns, so it stays valid as
    // long as the entry, even when the map rehashes. When the text is already known, try_emplace
    // changes nothing and the earlier instance is returned.
    return stringReferences_.try_emplace(*baseline, baseline).first->second;
}

// Uses Over rather than the cache, so that start-up does not create the global cache and
// InitGlobal can still choose its capacity.
const InternedString InternedString::Empty = Over(EmptyText());
const InternedString InternedString::Null;

InternedString::InternedString(const SharedText& text) : value_(StringCache::Global().GetString(text)) {
    ++toInternedCount;
}

InternedString InternedString::Over(SharedText instance) {
    InternedString result;
    result.value_ = std::move(instance);
    return result;
}

InternedString InternedString::Parse(std::string_view text) {
    return Over(StringCache::Global().GetString(std::make_shared<const std::string>(text)));
}

InternedString::operator SharedText() const {
    ++toStringCount;
    return value_;
}

int InternedString::Length() const {
    return IsNull() ? 0 : static_cast<int>(Utf16Length(*value_));
}

// Hashes the contents, not the address, so the result does not depend on which instance was
// interned.
int32_t InternedString::GetHashCode() const {
    return IsNull() ? 0 : HashText(*value_);
}

int InternedString::CompareTo(const InternedString& other) const {
    // Covers two null texts as well, so past this line at most one side is null.
    if (*this == other) return 0;
    if (IsNull() || other.IsNull()) return IsNull() ? -1 : 1;
    // Ill-formed UTF-8 compares as replacement characters rather than failing.
    UErrorCode status = U_ZERO_ERROR;
    const UCollationResult order =
        ucol_strcollUTF8(&RootCollator(), value_->data(), CollationLength(*value_), other.value_->data(),
                         CollationLength(*other.value_), &status);
    if (U_FAILURE(status)) {
        throw ArgumentException(Format("The texts cannot be compared: {0}", u_errorName(status)));
    }
    // ICU's results are -1, 0 and 1, which fit the sign convention directly.
    return order;
}

std::string InternedString::ToString() const {
    return Format("[InternedString: Length={0}] {1}", Length(), IsNull() ? "" : *value_);
}

std::string InternedString::Substring(int start, std::optional<int> length) const {
    const std::u16string units = ToUtf16(Require(value_));
    const int64_t available = std::ssize(units) - start;
    const int64_t count = length ? *length : available;
    // With 5 units and start 2, 3 are available: no length takes all 3, and a length of 4 throws.
    // Start 5 gives an empty text; start 6 leaves -1 available and throws. The 64-bit arithmetic
    // keeps the subtraction from overflowing.
    if (start < 0 || count < 0 || count > available) {
        throw ArgumentOutOfRangeException("The range lies outside the text");
    }
    return ToUtf8(std::u16string_view(units).substr(start, count));
}

std::string InternedString::ToLower() const {
    // The qualifier is needed: inside the class the plain name would find this member, not the
    // free function.
    return Tav::ToLower(Require(value_));
}

std::string InternedString::ToUpper() const {
    return Tav::ToUpper(Require(value_));
}

}  // namespace Tav
