// How reflection recognises reactive types: by the operations they offer, so that a class derived from one,
// or an interface that mirrors one, needs no declaration, and so that plain data need not include the
// streams. Consumers use facets.h.
#pragma once

#include <memory>
#include <type_traits>

#include "runtime/reflection/type_info.h"

namespace Tav {

namespace Erased {
class Source;
}

template <class T>
class Observable;
template <class T>
class Observer;
template <class T>
const TypeInfo& TypeOf();

/// Values travel as the address of the type's `element`. An operation is null where the type lacks it.
struct ReactiveOps {
    using SourceGetter = std::shared_ptr<Erased::Source> (*)(void* self);

    bool isPlainStream = false;  ///< Exactly an Observable, and nothing derived from one.
    SourceGetter source = nullptr;

    const void* (*currentValue)(void* self) = nullptr;
    void (*setValue)(void* self, const void* value) = nullptr;

    SourceGetter canExecute = nullptr;
    bool (*execute)(void* self, const void* parameter) = nullptr;

    void (*onNext)(void* self, const void* value) = nullptr;

    int (*count)(void* self) = nullptr;
    void (*copyItem)(void* self, int index, void* target) = nullptr;
    SourceGetter added = nullptr;     ///< Of the int index.
    SourceGetter removed = nullptr;   ///< Of the int index.
    SourceGetter replaced = nullptr;  ///< Of the int index.
    SourceGetter moved = nullptr;     ///< Of std::pair<int, int>: the old and the new index.
    SourceGetter reset = nullptr;     ///< Of Unit.
    /// Assigns to a ReactiveProperty<int>.
    void (*selectionIndex)(void* self, void* target) = nullptr;
};

namespace ReflectionDetail {

template <class T>
concept StreamLike = requires(T& stream) {
    typename T::Element;
    stream.source();
};

template <class T>
concept ReactiveListLike = requires(T& list) {
    list.ObserveMove();
    list[0];
};

template <class T, class Element>
constexpr ReactiveOps SinkOps() {
    ReactiveOps ops;
    if constexpr (requires(T& sink, const Element& value) { sink.OnNext(value); }) {
        ops.onNext = [](void* self, const void* value) {
            static_cast<T*>(self)->OnNext(*static_cast<const Element*>(value));
        };
    }
    return ops;
}

template <class T>
constexpr ReactiveOps StreamOps() {
    using Element = typename T::Element;
    ReactiveOps ops = SinkOps<T, Element>();
    ops.isPlainStream = std::is_same_v<T, Observable<Element>>;
    ops.source = [](void* self) { return static_cast<T*>(self)->source(); };
    if constexpr (requires(T& property) { property.HasValue(); }) {
        ops.currentValue = [](void* self) -> const void* { return &static_cast<T*>(self)->Value(); };
    }
    if constexpr (requires(T& property, const Element& value) { property.SetValue(value); }) {
        ops.setValue = [](void* self, const void* value) {
            static_cast<T*>(self)->SetValue(*static_cast<const Element*>(value));
        };
    }
    if constexpr (requires(T& command) { command.canExecute(); }) {
        ops.canExecute = [](void* self) { return static_cast<T*>(self)->canExecute().source(); };
        ops.execute = [](void* self, const void* parameter) {
            return static_cast<T*>(self)->Execute(*static_cast<const Element*>(parameter));
        };
    }
    return ops;
}

template <class Events>
std::shared_ptr<Erased::Source> IndexesOf(const Events& events) {
    return events.Select([](const typename Events::Element& event) -> int { return event.index; }).source();
}

/// `selectionIndex` may be a field or a getter.
template <class T>
auto SelectionIndexOf(T& list) {
    if constexpr (requires { list.selectionIndex(); }) {
        return list.selectionIndex();
    } else if constexpr (requires { list.selectionIndex; }) {
        return list.selectionIndex;
    }
}

template <class T, class Element>
constexpr ReactiveOps ListOps() {
    ReactiveOps ops;
    ops.count = [](void* self) -> int { return static_cast<T*>(self)->Count(); };
    ops.copyItem = [](void* self, int index, void* target) {
        *static_cast<Element*>(target) = (*static_cast<T*>(self))[index];
    };
    ops.added = [](void* self) { return IndexesOf(static_cast<T*>(self)->ObserveAdd()); };
    ops.removed = [](void* self) { return IndexesOf(static_cast<T*>(self)->ObserveRemove()); };
    ops.replaced = [](void* self) { return IndexesOf(static_cast<T*>(self)->ObserveReplace()); };
    ops.moved = [](void* self) {
        const auto indexes = [](const auto& move) {
            return std::pair<int, int>(move.oldIndex, move.newIndex);
        };
        return static_cast<T*>(self)->ObserveMove().Select(indexes).source();
    };
    ops.reset = [](void* self) { return static_cast<T*>(self)->ObserveReset().source(); };
    using Selection = decltype(SelectionIndexOf(std::declval<T&>()));
    if constexpr (!std::is_void_v<Selection>) {
        ops.selectionIndex = [](void* self, void* target) {
            *static_cast<Selection*>(target) = SelectionIndexOf(*static_cast<T*>(self));
        };
    }
    return ops;
}

/// A polymorphic class stays a Class, which has facets as well.
void DescribeReactive(TypeInfo& type, const ReactiveOps& ops, const TypeInfo& element);

template <class T>
void DescribeFacets(TypeInfo& type) {
    if constexpr (StreamLike<T>) {
        static constexpr ReactiveOps ops = StreamOps<T>();
        DescribeReactive(type, ops, TypeOf<typename T::Element>());
    } else if constexpr (ReactiveListLike<T>) {
        using Element = std::remove_cvref_t<decltype(std::declval<T&>()[0])>;
        static constexpr ReactiveOps ops = ListOps<T, Element>();
        DescribeReactive(type, ops, TypeOf<Element>());
    }
}

}  // namespace ReflectionDetail
}  // namespace Tav
