/*
 * Makes objects from registered factories and disposes them with their scope. `Container` holds
 * one template of registrations per scope key, and the first opened scope closes registration for
 * all keys. A resolution tries the scope's context objects, then its registrations, then the
 * `Hierarchy` registrations of its ancestors; `InstanceOf` runs the factory and records the
 * result. Disposal is explicit and separate from memory, which `kept_` holds until the scope is
 * freed.
 */
#include "foundation/di/container.h"

#include "foundation/di/registry.h"
#include "runtime/base/release_queue.h"

namespace Tav {
namespace DI {
namespace {

class ValueDisposer final : public IDisposable {
public:
    explicit ValueDisposer(std::function<void()> dispose) : dispose_(std::move(dispose)) {}
    void Dispose() override { dispose_(); }

private:
    void OnLastOwnerGone() override {}

    std::function<void()> dispose_;
};

// The default argument is evaluated at the call, so the exception points to the refused method and
// not to this helper.
void RefuseIf(bool tooLate, std::source_location site = std::source_location::current()) {
    if (tooLate) throw RegistrationAfterResolutionException(site);
}

// Takes a reference of its own, so the object survives a `Dispose` that drops the others and can
// still travel in the exception.
void DisposeObject(Disposable object) {
    if (!object) return;
    try {
        object->Dispose();
    } catch (...) {
        throw ObjectDisposeException(object, std::current_exception());
    }
}

}  // namespace

Disposable DisposerOfValue(std::function<void()> dispose) {
    return Make<ValueDisposer>(std::move(dispose));
}

Ptr<IScope> Lock(const WeakPtr<IScope>& scope) {
    if (Ptr<IScope> locked = scope.lock()) return locked;
    throw ObjectDisposedException("The scope of the delegate no longer exists");
}

IRegistrationFluid& RegistrationEntry::ReuseScope() {
    RefuseIf(wasResolved);
    reuse = Reuse::Scope;
    return *this;
}

IRegistrationFluid& RegistrationEntry::ReuseHierarchy() {
    RefuseIf(wasResolved);
    reuse = Reuse::Hierarchy;
    return *this;
}

IRegistrationFluid& RegistrationEntry::ExternallyOwned() {
    RefuseIf(wasResolved);
    isOwnedExternally = true;
    return *this;
}

// Refused once this very object has been resolved; resolving others does not lock it.
IContextFluid& ContextEntry::ExternallyOwned() {
    RefuseIf(registrationForbidden);
    isOwnedExternally = true;
    return *this;
}

IRegistrationFluid& RegistryTemplate::RegisterDynamic(const std::type_info& type, const Key& key,
                                                      Factory factory) {
    RefuseIf(registrationsForbidden_);
    RegistrationEntry& entry = entries_.Put(type, key);
    entry.factory = std::move(factory);
    return entry;
}

Ptr<Scope> Scope::Open(std::string name, Ptr<RegistryTemplate> registry, const Ptr<Scope>& parent) {
    // Made inside its own flow scope, which thereby becomes its home.
    const auto flows = Make<FlowScope>();
    const FlowScopeEntry entry = flows->Enter();
    const auto scope = Make<Scope>(std::move(name), std::move(registry), parent, flows);
    // The parent owns the child, while the child points back weakly, so the two do not keep each
    // other alive.
    if (parent) parent->children_.push_back(scope);
    return scope;
}

Scope::Scope(std::string name, Ptr<RegistryTemplate> registry, WeakPtr<Scope> parent, Ptr<FlowScope> flows)
    : name_(std::move(name)),
      template_(std::move(registry)),
      parentScope_(std::move(parent)),
      flows_(std::move(flows)) {}

// `resolvers_` shares objects with `kept_` and must be emptied first, or popping would not free
// them. The newest go first: a factory's dependencies finish before it does, so they sit ahead of
// their user in `kept_`.
Scope::~Scope() {
    // Users go before what they use.
    resolvers_.clear();
    while (!kept_.empty()) kept_.pop_back();
}

IContextFluid& Scope::SetContextDynamic(const std::type_info& type, const Key& key, Instance context) {
    RefuseIf(registrationForbidden_);
    // Kept apart from the entry, because `DisposeContext` empties the entry while other objects
    // may still refer to this one.
    kept_.push_back(context.value);
    ContextEntry& entry = context_.Put(type, key);
    entry.obj = std::move(context);
    return entry;
}

Instance Scope::ResolveDynamic(const std::type_info& type, const Key& key) {
    // A failure is reported against the scope in which it happened.
    Scope* scope = this;
    try {
        for (Ptr<Scope> ancestor; scope; scope = (ancestor = scope->parentScope_.lock()).get()) {
            if (std::optional<Instance> found = scope->TryResolveInternal(type, key, scope != this))
                return *found;
        }
    } catch (const CircularDependancyException&) {
        // A cycle keeps its type at every level. If a shop needs a bank that needs the shop, the
        // second shop request raises the internal exception, and the trace ends up with three
        // lines: shop, bank, shop.
        throw CircularDependancyException(std::current_exception(), *scope, type, key);
    } catch (const InternalCircularDependancyException&) {
        throw CircularDependancyException(std::current_exception(), *scope, type, key);
    } catch (...) {
        throw ResolutionException(std::current_exception(), *scope, type, key);
    }
    // Thrown outside the `try`, or the catch-all would wrap it a second time. `scope` is null by
    // now, so the scope that was asked is named.
    throw ResolutionException(std::make_exception_ptr(Exception("Registration not found")), *this, type, key);
}

std::optional<Instance> Scope::TryResolveInternal(const std::type_info& type, const Key& key,
                                                  bool mustBeHierarchyScoped) {
    // Even a search that finds nothing, or one that comes from a descendant, ends the time for
    // setting context objects.
    registrationForbidden_ = true;
    if (ContextEntry* context = context_.Find(type, key); context && !mustBeHierarchyScoped) {
        context->registrationForbidden = true;
        return context->obj;
    }
    RegistrationEntry* entry = template_->entries().Find(type, key);
    // An ancestor's registration with any other reuse is passed over, and the search goes on
    // upward.
    if (!entry || (mustBeHierarchyScoped && entry->reuse != Reuse::Hierarchy)) return std::nullopt;
    return InstanceOf(*entry);
}

Instance Scope::InstanceOf(RegistrationEntry& entry) {
    entry.wasResolved = true;
    // The factory may resolve other types and so add to this map; an unordered map keeps
    // references to its elements valid through that.
    Resolver& resolver = resolvers_[&entry];
    if (resolver.isResolving) throw InternalCircularDependancyException();
    if (resolver.singleton) return *resolver.singleton;

    Instance instance;
    resolver.isResolving = true;
    try {
        const FlowScopeEntry flowScope = EnterFlowScope();
        instance = entry.factory(*this);
    } catch (...) {
        // Cleared on failure too, so that the next attempt runs the factory again instead of
        // reporting a false cycle.
        resolver.isResolving = false;
        throw;
    }
    resolver.isResolving = false;

    // A reused object is stored even when owned externally, since later resolutions must return
    // it. A transient is recorded only if the scope has to dispose it.
    if (entry.reuse != Reuse::None) {
        resolver.singleton = instance;
        kept_.push_back(instance.value);
    } else if (instance.disposable && !entry.isOwnedExternally) {
        resolver.transients.push_back(instance.disposable);
        kept_.push_back(instance.value);
    }
    return instance;
}

void Scope::Dispose() {
    ReleaseQueue::Park(weak_from_this().lock());
    flows_->Dispose();
    // Children go before this scope's objects, which they may have resolved through the hierarchy.
    // The loop runs over a copy, so a disposal that opens another child cannot invalidate it.
    for (const Ptr<Scope>& child : std::vector(children_)) child->Dispose();
    DisposeContext();
    DisposeCreated();
}

void Scope::DisposeContext() {
    for (ContextEntry* entry : context_.InOrder()) {
        if (entry->isOwnedExternally || !entry->obj.disposable) continue;
        try {
            DisposeObject(entry->obj.disposable);
        } catch (...) {
            // Emptied on failure as well, so a repeated `Dispose` moves on to the next object.
            entry->obj = {};
            throw;
        }
        entry->obj = {};
    }
}

void Scope::DisposeCreated() {
    for (const RegistrationEntry* entry : template_->entries().InOrder()) {
        Resolver* resolver = FindValue(resolvers_, entry);
        if (!resolver || entry->isOwnedExternally) continue;
        if (resolver->singleton) {
            DisposeObject(resolver->singleton->disposable);
            // Forgotten once disposed, so a later resolution makes a new object.
            resolver->singleton.reset();
        }
        // By index, since a Dispose may resolve more of them.
        for (size_t i = 0; i < resolver->transients.size(); ++i) DisposeObject(resolver->transients[i]);
        resolver->transients.clear();
    }
}

}  // namespace DI

IScopeConfiguration& Container::Scope(const std::string& scopeKey) {
    DI::RefuseIf(registrationsForbidden_);
    return *TemplateOf(scopeKey);
}

Ptr<IConfigurableScope> Container::OpenScope(const std::string& scopeKey) {
    registrationsForbidden_ = true;
    // A caller may still hold the configuration that `Scope` returned, so each template must
    // refuse registrations itself.
    for (const auto& [key, registry] : scopes_) registry->ForbidRegistrations();
    return DI::Scope::Open("root", TemplateOf(scopeKey));
}

// An unknown key gets an empty template, so opening it succeeds and yields a scope that can offer
// only context objects.
const Ptr<DI::RegistryTemplate>& Container::TemplateOf(const std::string& scopeKey) {
    Ptr<DI::RegistryTemplate>& registry = scopes_[scopeKey];
    if (!registry) registry = Make<DI::RegistryTemplate>();
    return registry;
}

}  // namespace Tav
