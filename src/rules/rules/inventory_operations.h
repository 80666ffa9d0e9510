// How one item is given or taken. A storage first describes what would happen, which changes nothing; the
// description can then be executed. The reports gather the results of a whole request.
#pragma once

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "content/amounts.h"
#include "reference/entity_ref.h"
#include "runtime/base/object.h"

namespace Tav::Kel {

/// Adds to the amounts that `to` holds. New ids go to the end.
void AddAmount(Amounts& to, const EntityRefId& id, int64_t count);
void AddAmounts(Amounts& to, const Amounts& from);

namespace InventoryUtils {

/// `deltaCount`, cut so that the sum does not pass `limit`. Negative when the count is above it already.
int64_t ClampGiveAmount(int64_t currentCount, int64_t deltaCount, int64_t limit);

/// A handler for an operation that must not be executed: it throws RuntimeException.
std::function<void()> Refusal(std::string message);

}  // namespace InventoryUtils

struct InventoryGiveResult {
    bool isAccepted = false;
    Amounts appliedItems;
};

struct InventoryTakeResult {
    bool isAccepted = false;
    Amounts missingItems;  ///< What is held minus what was asked for, and so negative.
};

template <class Result>
class InventoryOperation {
public:
    InventoryOperation(Result result, std::function<void()> handler)
        : result_(std::move(result)), handler_(std::move(handler)) {}

    const Result& GetResult() const { return result_; }
    /// Throws for an operation that was declined.
    void Execute() const { handler_(); }

private:
    Result result_;
    std::function<void()> handler_;
};

/// A result in the making, and the ways to turn it into an operation.
template <class Operation, class Result, bool Accepted>
class InventoryDescriptor {
public:
    const Result& GetResult() const { return result_; }

    Operation CreateOperation(std::function<void()> handler) const { return {result_, std::move(handler)}; }
    Operation ToOperation(std::function<void()> handler) const
        requires Accepted
    {
        return CreateOperation(std::move(handler));
    }
    Operation ToNotSupportedOperation() const { return Refuse("NotSupportedInventoryOperation"); }
    Operation ToInvalidOperation() const { return Refuse("InvalidInventoryOperation"); }
    Operation ToInvalidOperation(const std::string& message) const {
        return Refuse("InvalidInventoryOperation: " + message);
    }

protected:
    Result result_{.isAccepted = Accepted};

private:
    Operation Refuse(std::string message) const {
        return CreateOperation(InventoryUtils::Refusal(std::move(message)));
    }
};

struct InventoryGiveOperation : InventoryOperation<InventoryGiveResult> {
    using InventoryOperation::InventoryOperation;

    struct AcceptDescriptor : InventoryDescriptor<InventoryGiveOperation, InventoryGiveResult, true> {
        AcceptDescriptor& WillGive(const Amounts& items);
        AcceptDescriptor& WillGive(const EntityRefId& item, int64_t count) {
            return WillGive({{item, count}});
        }
        AcceptDescriptor& WillGive(const EntityRef& item, int64_t count) { return WillGive(item.id, count); }
    };
    using DeclineDesctiptor = InventoryDescriptor<InventoryGiveOperation, InventoryGiveResult, false>;

    static AcceptDescriptor Accept() { return {}; }
    static DeclineDesctiptor Decline() { return {}; }
};

struct InventoryTakeOperation : InventoryOperation<InventoryTakeResult> {
    using InventoryOperation::InventoryOperation;

    using AcceptDescriptor = InventoryDescriptor<InventoryTakeOperation, InventoryTakeResult, true>;
    struct DeclineDescriptor : InventoryDescriptor<InventoryTakeOperation, InventoryTakeResult, false> {
        DeclineDescriptor& NotEnough(const Amounts& items);
        DeclineDescriptor& NotEnough(const EntityRefId& item, int64_t count) {
            return NotEnough({{item, count}});
        }
        DeclineDescriptor& NotEnough(const EntityRef& item, int64_t count) {
            return NotEnough(item.id, count);
        }
    };

    static AcceptDescriptor Accept() { return {}; }
    static DeclineDescriptor Decline() { return {}; }
};

/// One entry for each requested item, in the order of the request.
template <class Result>
class InventoryReport {
public:
    struct Entry {
        const EntityRef* requestedItem = nullptr;
        int64_t requestedCount = 0;
        Result result;
    };

    void Add(const EntityRef* item, int64_t requestedCount, Result result) {
        entries_.push_back({item, requestedCount, std::move(result)});
    }

    /// True when every entry is, and so for an empty request.
    bool IsAccepted() const {
        return std::ranges::all_of(entries_, [](const Entry& entry) { return entry.result.isAccepted; });
    }
    const std::vector<Entry>& GetInfo() const { return entries_; }

protected:
    Amounts Sum(Amounts Result::* items) const {
        Amounts sum;
        for (const Entry& entry : entries_) AddAmounts(sum, entry.result.*items);
        return sum;
    }

private:
    std::vector<Entry> entries_;
};

struct InventoryGiveReport : InventoryReport<InventoryGiveResult> {
    Amounts GetAppliedItems() const { return Sum(&InventoryGiveResult::appliedItems); }
};

struct InventoryTakeReport : InventoryReport<InventoryTakeResult> {
    Amounts GetMissingItems() const { return Sum(&InventoryTakeResult::missingItems); }
};

/// Keeps the items whose records are of class T.
template <class T>
class IInventoryStorage {
public:
    virtual InventoryGiveOperation DescribeGive(const T* itemRef, int64_t count) = 0;
    virtual InventoryTakeOperation DescribeTake(const T* itemRef, int64_t count) = 0;

    virtual ~IInventoryStorage() = default;
};

using IInventoryOperations = IInventoryStorage<EntityRef>;

/// Routes an item to the storage registered for the exact class of its record, never for a base class.
class InventoryOperations final : public IInventoryOperations {
public:
    /// `storage`, which must outlive the registry, serves the records of class `Record`. A class can be
    /// registered only once.
    template <class Record, class T>
    void Register(IInventoryStorage<T>& storage) {
        AddUnique(storages_, ShortTypeName(typeid(Record)), std::make_shared<Storage<T>>(storage));
    }

    bool HasStorage(const EntityRef& entityRef) const;
    /// Throws RuntimeException when there is none.
    IInventoryOperations& GetStorage(const EntityRef& entityRef) const;

    InventoryGiveOperation DescribeGive(const EntityRef* entityRef, int64_t count) override;
    InventoryTakeOperation DescribeTake(const EntityRef* entityRef, int64_t count) override;

private:
    template <class T>
    class Storage final : public IInventoryOperations {
    public:
        explicit Storage(IInventoryStorage<T>& storage) : storage_(storage) {}

        InventoryGiveOperation DescribeGive(const EntityRef* entityRef, int64_t count) override {
            return storage_.DescribeGive(Cast<T>(entityRef), count);
        }
        InventoryTakeOperation DescribeTake(const EntityRef* entityRef, int64_t count) override {
            return storage_.DescribeTake(Cast<T>(entityRef), count);
        }

    private:
        IInventoryStorage<T>& storage_;
    };

    OrderedMap<std::string, Ptr<IInventoryOperations>> storages_;
};

}  // namespace Tav::Kel
