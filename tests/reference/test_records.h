// A few record classes that between them have a member of every kind.
#pragma once

#include <gmock/gmock.h>

#include "reference/reference.h"
#include "runtime/base/date_time.h"

namespace Tav::Testing {

enum class Shape { Round, Square };

struct PartRef : EntityRef {
    const PartRef* next = nullptr;
    int seenAtLoad = 0;  ///< Derived: how many parts the hook found.

    void CacheReference(const IReference& reference) override {
        seenAtLoad = static_cast<int>(reference.GetAll<PartRef>().size());
    }
};

struct WheelRef : PartRef {};

struct KitRef : EntityRef {
    bool flag = false;
    int32_t count = 0;
    float ratio = 0;
    std::string text;
    Shape shape = Shape::Round;
    DateTime date;
    TimeSpan span;
    EntityRefId other;
    std::optional<std::vector<int32_t>> numbers;
    std::vector<std::string> words;
    std::vector<const WheelRef*> wheels;
    std::optional<OrderedMap<EntityRefId, int64_t>> price;
    std::optional<std::string> note;  ///< Empty and missing differ.
};

class RecordsTest : public testing::Test {
protected:
    RecordsTest();

    /// Loads `groups` as the content of one table.
    EntityDictionary LoadEntities(const std::string& groups);
    Ptr<Reference> Load(const std::string& groups) { return Make<Reference>(LoadEntities(groups)); }

    /// A group of one record for each of the attribute lists.
    static std::string Group(const std::string& refClass, const std::vector<std::string>& records);

    std::vector<std::string> logged;
};

/// The messages of what `action` throws and of its causes, joined by " <- ".
std::string FailureOf(const std::function<void()>& action);

template <class Records>
std::string IdsOf(const Records& records) {
    std::string ids;
    for (const auto* record : records) ids += record->id.id() + " ";
    return ids;
}

}  // namespace Tav::Testing
