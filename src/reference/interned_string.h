// One shared instance for each distinct text, and texts that therefore compare by identity. Caches only grow,
// and serve one thread.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace Tav {

/// Null for the absent text.
using SharedText = std::shared_ptr<const std::string>;

class StringCache {
public:
    static constexpr int DEFAULT_CAPACITY = 1024;

    explicit StringCache(int capacity = DEFAULT_CAPACITY);

    /// Made on the first request, unless InitGlobal came before.
    static StringCache& Global();
    /// Throws once the global cache exists.
    static void InitGlobal(int capacity);

    /// The first instance that was handed in with these contents; all caches share one empty text.
    SharedText GetString(const SharedText& baseline);
    void SwapReference(SharedText& text) { text = GetString(text); }
    /// Keeps no statistics.
    void DumpStats() const {}

private:
    std::unordered_map<std::string_view, SharedText> stringReferences_;  ///< Each key views its value.
};

class InternedString {
public:
    static const InternedString Empty;
    static const InternedString Null;

    /// How often the two implicit conversions ran.
    static inline int64_t toStringCount = 0;
    static inline int64_t toInternedCount = 0;

    InternedString() = default;
    InternedString(const SharedText& text);
    /// As the conversion, but not counted.
    static InternedString Parse(std::string_view text);

    operator SharedText() const;

    /// In UTF-16 units.
    int Length() const;
    bool IsNull() const { return value_ == nullptr; }
    static bool IsNullOrEmpty(const InternedString& text) { return text.IsNull() || text.value_->empty(); }

    bool operator==(const InternedString&) const = default;
    int32_t GetHashCode() const;
    /// Negative, zero or positive in the language-neutral order of texts, in which case and accents decide
    /// only between otherwise equal letters (lower case first). The null text sorts before every text, and
    /// texts that differ only in ways that order ignores, such as their Unicode normalisation, compare equal.
    int CompareTo(const InternedString& other) const;

    /// A description with the length, for diagnostics.
    std::string ToString() const;
    /// Positions are UTF-16 units. These throw for the null text.
    std::string Substring(int start, std::optional<int> length = std::nullopt) const;
    std::string ToLower() const;
    std::string ToUpper() const;

private:
    static InternedString Over(SharedText instance);

    SharedText value_;
};

}  // namespace Tav
