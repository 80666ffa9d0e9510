// Decides which tooltips are shown. A context says what a tooltip is about; whoever observes it is handed a
// new view model on each `Show`, and null on `Hide`. The manager owns those view models.
#pragma once

#include <typeindex>
#include <unordered_map>

#include "runtime/reactive/reactive_property.h"
#include "runtime/reflection/value.h"

namespace Tav {

/// Two contexts are the same tooltip when they are of one class and have equal parameters.
class TooltipContext : public virtual Object {
public:
    int32_t GetHashCode() const;
    bool Equals(const TooltipContext& other) const;

    struct Hash {
        size_t operator()(const Ptr<TooltipContext>& context) const;
    };
    struct Equal {
        bool operator()(const Ptr<TooltipContext>& left, const Ptr<TooltipContext>& right) const;
    };

protected:
    /// `TooltipContext({Value::From(currencyRef)})`.
    explicit TooltipContext(std::vector<Value> hashParams = {}) : hashParams_(std::move(hashParams)) {}

private:
    std::vector<Value> hashParams_;
};

template <class T>
using TooltipContextMap =
    std::unordered_map<Ptr<TooltipContext>, T, TooltipContext::Hash, TooltipContext::Equal>;

/// Derive from this and `WithCompositeDisposable`. It is registered with its member.
class ITooltipViewModel : public virtual IDisposable {
public:
    /// Asks for the tooltip to close.
    ReactiveCommand<> hide;
};

class ITooltipFactory : public virtual Object {
public:
    virtual Ptr<ITooltipViewModel> Create(const Ptr<TooltipContext>& context) = 0;
};

/// Registering a class or a context twice throws ArgumentException.
class TooltipFactory final : public ITooltipFactory {
public:
    using Factory = std::function<Ptr<ITooltipViewModel>(const Ptr<TooltipContext>&)>;

    /// For contexts of exactly the class `T`. `factory` takes a `const Ptr<T>&`.
    template <class T, class F>
    void Register(F factory) {
        AddCommon(typeid(T),
                  [factory](const Ptr<TooltipContext>& context) { return factory(Cast<T>(context)); });
    }
    /// For contexts equal to this one, ahead of their class's factory. `factory` is given this very instance.
    template <class T, class F>
    void Register(Ptr<T> context, F factory) {
        AddSpecific(context, [context, factory](const Ptr<TooltipContext>&) { return factory(context); });
    }

    /// Throws ArgumentException when nothing is registered for the context.
    Ptr<ITooltipViewModel> Create(const Ptr<TooltipContext>& context) override;

private:
    void AddCommon(std::type_index type, Factory factory);
    void AddSpecific(Ptr<TooltipContext> context, Factory factory);

    std::unordered_map<std::type_index, Factory> commonFactoryMap_;
    TooltipContextMap<Factory> specificFactoryMap_;
};

/// The view models of one context; a new subscriber gets the latest. It observes until it is disposed or its
/// last copy is dropped: `tooltip = AddTo(tooltips->Observe(context), *this);`.
class ITooltipObserver : public Observable<Ptr<ITooltipViewModel>> {
public:
    ITooltipObserver() = default;
    ITooltipObserver(const Observable<Ptr<ITooltipViewModel>>& tooltips, Disposable connection)
        : Observable(tooltips.source()), connection_(std::move(connection)) {}

    void Dispose() const { connection_->Dispose(); }
    [[nodiscard]] Disposable AsDisposable() const { return connection_; }

private:
    Disposable connection_ = EmptyDisposable();
};

/// While the observers of a context are being told of a change, changing it again throws
/// NotSupportedException, and adding or removing an observer ends the round with InvalidOperationException.
class ITooltipManager : public virtual Object {
public:
    /// Does nothing while the context is shown, or observed by nobody.
    virtual void Show(const Ptr<TooltipContext>& context) = 0;
    virtual void Hide(const Ptr<TooltipContext>& context) = 0;
    /// As a tap elsewhere would. False when none was shown.
    virtual bool HideAll() = 0;
    [[nodiscard]] virtual ITooltipObserver Observe(const Ptr<TooltipContext>& context) = 0;
};

/// Create it with `Make`.
class TooltipManager final : public ITooltipManager {
public:
    explicit TooltipManager(Ptr<ITooltipFactory> tooltipFactory)
        : tooltipFactory_(std::move(tooltipFactory)) {}

    void Show(const Ptr<TooltipContext>& context) override;
    void Hide(const Ptr<TooltipContext>& context) override;
    bool HideAll() override;
    ITooltipObserver Observe(const Ptr<TooltipContext>& context) override;

private:
    struct TooltipState;

    Ptr<TooltipState> FindState(const Ptr<TooltipContext>& context) const;

    Ptr<ITooltipFactory> tooltipFactory_;
    TooltipContextMap<Ptr<TooltipState>> tooltipStateMap_;
};

}  // namespace Tav
