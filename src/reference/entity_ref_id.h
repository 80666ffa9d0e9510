// The id of a reference record. The default id has no text at all, and so differs from the empty id, Null;
// the save file and the binary form keep that difference.
#pragma once

#include <compare>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>

namespace Tav {

class EntityRefId {
public:
    /// The id whose text is "".
    static const EntityRefId Null;

    EntityRefId() = default;
    EntityRefId(const char* text) : text_(text), hasText_(true) {}
    explicit EntityRefId(std::string text) : text_(std::move(text)), hasText_(true) {}
    explicit EntityRefId(std::string_view text) : text_(text), hasText_(true) {}
    EntityRefId(std::nullptr_t) = delete;

    /// Empty when absent.
    const std::string& id() const { return text_; }
    const std::string& ToString() const { return text_; }
    bool HasText() const { return hasText_; }
    /// True for both the absent and the empty id.
    bool IsNull() const { return text_.empty(); }

    /// The same on every platform and in every run: it seeds the simulation.
    int32_t GetHashCode() const;
    /// Ordinal, with the absent id first.
    int CompareTo(const EntityRefId& other) const;

    bool operator==(const EntityRefId&) const = default;
    std::strong_ordering operator<=>(const EntityRefId& other) const { return CompareTo(other) <=> 0; }

private:
    std::string text_;
    bool hasText_ = false;
};

/// Lets fmt print an id.
inline std::string_view format_as(const EntityRefId& id) {
    return id.id();
}

class TypeInfo;
template <class T>
const TypeInfo& TypeOf();
template <>
const TypeInfo& TypeOf<EntityRefId>();

}  // namespace Tav

template <>
struct std::hash<Tav::EntityRefId> {
    size_t operator()(const Tav::EntityRefId& id) const noexcept { return std::hash<std::string>()(id.id()); }
};
