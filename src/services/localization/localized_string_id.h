// The key of a text in the string table.
#pragma once

#include <cstddef>
#include <functional>
#include <string>

namespace Tav {

/// A value. One with an empty id stands for no key at all. Its text form is "id", or "id|context".
class LocalizedStringId {
public:
    LocalizedStringId() = default;
    LocalizedStringId(std::string id, std::string context = {})
        : id_(std::move(id)), context_(std::move(context)) {}
    LocalizedStringId(const char* id) : id_(id) {}

    const std::string& id() const { return id_; }
    const std::string& context() const { return context_; }
    bool IsEmpty() const { return id_.empty(); }

    bool operator==(const LocalizedStringId&) const = default;

private:
    std::string id_;
    std::string context_;
};

}  // namespace Tav

template <>
struct std::hash<Tav::LocalizedStringId> {
    std::size_t operator()(const Tav::LocalizedStringId& key) const {
        return std::hash<std::string>()(key.id()) ^ std::hash<std::string>()(key.context());
    }
};
