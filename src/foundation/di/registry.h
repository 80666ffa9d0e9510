// The inside of the container: the registrations of a scope key, and the scopes opened over them.
#pragma once

#include <deque>
#include <typeindex>
#include <unordered_map>

#include "foundation/di/scope.h"
#include "runtime/base/ordered_map.h"
#include "runtime/tasks/flow_scope.h"

namespace Tav::DI {

enum class Reuse { None, Scope, Hierarchy };

/// Entries by type and key. They keep their addresses, even when replaced.
template <class Entry>
class EntryTable {
public:
    Entry& Put(const std::type_info& type, const Key& key) {
        Entry& entry = storage_.emplace_back();
        byType_[type][key] = &entry;
        return entry;
    }

    Entry* Find(const std::type_info& type, const Key& key) const {
        const auto* keys = FindValue(byType_, type);
        const auto* entry = keys ? FindValue(*keys, key) : nullptr;
        return entry ? *entry : nullptr;
    }

    /// Types in the order of their first entry, and the keys of a type likewise.
    std::vector<Entry*> InOrder() const {
        std::vector<Entry*> entries;
        for (const auto& [type, keys] : byType_) {
            for (const auto& [key, entry] : keys) entries.push_back(entry);
        }
        return entries;
    }

private:
    std::deque<Entry> storage_;
    OrderedMap<std::type_index, OrderedMap<Key, Entry*>> byType_;
};

struct RegistrationEntry final : IRegistrationFluid {
    Factory factory;
    Reuse reuse = Reuse::None;
    bool isOwnedExternally = false;
    bool wasResolved = false;  ///< In any scope. The options are fixed from then on.

    IRegistrationFluid& ReuseScope() override;
    IRegistrationFluid& ReuseHierarchy() override;
    IRegistrationFluid& ExternallyOwned() override;
};

struct ContextEntry final : IContextFluid {
    Instance obj;
    bool isOwnedExternally = false;
    bool registrationForbidden = false;

    IContextFluid& ExternallyOwned() override;
};

/// Shared by every scope opened over one key.
class RegistryTemplate final : public IScopeConfiguration {
public:
    IRegistrationFluid& RegisterDynamic(const std::type_info& type, const Key& key, Factory factory) override;
    void ForbidRegistrations() { registrationsForbidden_ = true; }

    const EntryTable<RegistrationEntry>& entries() const { return entries_; }

private:
    EntryTable<RegistrationEntry> entries_;
    bool registrationsForbidden_ = false;
};

/// Disposal leaves no disposed state behind: the scope goes on resolving.
class Scope final : public IConfigurableScope {
public:
    /// A scope with a parent also finds the `Hierarchy` registrations of its ancestors, and is disposed with
    /// them.
    static Ptr<Scope> Open(std::string name, Ptr<RegistryTemplate> registry,
                           const Ptr<Scope>& parent = nullptr);

    /// Use `Open`.
    Scope(std::string name, Ptr<RegistryTemplate> registry, WeakPtr<Scope> parent, Ptr<FlowScope> flows);
    ~Scope() override;

    std::string ToString() const override { return name_; }
    IContextFluid& SetContextDynamic(const std::type_info& type, const Key& key, Instance context) override;
    Instance ResolveDynamic(const std::type_info& type, const Key& key) override;

    /// Unwinds the flows; then disposes the children, the context objects and what the factories made.
    /// The first failure ends it with an `ObjectDisposeException`.
    void Dispose() override;

private:
    /// What one registration has made in this scope.
    struct Resolver {
        bool isResolving = false;
        std::optional<Instance> singleton;
        std::vector<Disposable> transients;
    };

    std::optional<Instance> TryResolveInternal(const std::type_info& type, const Key& key,
                                               bool mustBeHierarchyScoped);
    Instance InstanceOf(RegistrationEntry& entry);
    void DisposeContext();
    void DisposeCreated();

    std::string name_;
    Ptr<RegistryTemplate> template_;
    WeakPtr<Scope> parentScope_;
    std::vector<Ptr<Scope>> children_;
    Ptr<FlowScope> flows_;
    EntryTable<ContextEntry> context_;
    std::unordered_map<const RegistrationEntry*, Resolver> resolvers_;
    /// In the order of creation. An object is disposed before its users are, so it must stay in memory.
    std::vector<std::shared_ptr<void>> kept_;
    bool registrationForbidden_ = false;
};

}  // namespace Tav::DI
