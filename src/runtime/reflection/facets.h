// Reactive members without their element types. The questions about a declared type need no object, so a tool
// can check a template against a view-model class. Every facet shares the state of the value it was made
// from; making one from a value of another shape throws InvalidCastException. A Ptr to a reactive type counts
// as it.
#pragma once

#include <optional>
#include <utility>

#include "runtime/reactive/reactive_property.h"
#include "runtime/reflection/value.h"

namespace Tav {

namespace Facets {

/// Also true for subjects, properties and commands.
bool IsStream(const TypeInfo& declared);
/// Exactly an Observable.
bool IsPlainStream(const TypeInfo& declared);
/// A stream whose elements are usable as `element`.
bool IsStreamOf(const TypeInfo& declared, const TypeInfo& element);
/// A writable reactive property.
bool IsProperty(const TypeInfo& declared);
bool IsCommand(const TypeInfo& declared);
/// An observer or a subject.
bool IsSink(const TypeInfo& declared);
/// A reactive collection, with or without a selection index.
bool IsList(const TypeInfo& declared);
bool IsSelectionList(const TypeInfo& declared);

/// The element type of any of the above; null for every other type.
const TypeInfo* ElementOf(const TypeInfo& declared);
/// The same type, or a pointer or link to a class that is registered as derived from `wanted`'s.
bool IsUsableAs(const TypeInfo& declared, const TypeInfo& wanted);

/// A null value or a null stream gives a null stream.
Observable<Value> StreamOf(const Value& stream);
/// The same stream when its elements are exactly `element`; otherwise each is converted by Value::AssignTo.
Erased::SourcePtr SourceOf(const Value& stream, const TypeInfo& element);

/// `StreamOf<Ptr<Object>>(value)` serves any stream of view models.
template <class T>
Observable<T> StreamOf(const Value& stream) {
    return Observable<T>(SourceOf(stream, TypeOf<T>()));
}

}  // namespace Facets

/// What the four facets share: they keep their value alive. A null value throws NullReferenceException.
class Facet {
public:
    const TypeInfo& elementType() const { return *target_.type->element; }

protected:
    Facet(Value value, bool (*hasShape)(const TypeInfo&), const char* shapeName);

    const ReactiveOps& ops() const { return *target_.type->reactive; }
    void* self() const { return target_.address; }
    /// `value` as the element type.
    Value ToElement(const Value& value) const;

    Value value_;

private:
    TypedPtr target_;  ///< Never inside `value_` itself, which holds only trivial types inline.
};

class PropertyFacet : public Facet {
public:
    explicit PropertyFacet(Value property);

    Observable<Value> stream() const { return Facets::StreamOf(value_); }
    Value Get() const;
    void Set(const Value& value) const;
};

class CommandFacet : public Facet {
public:
    explicit CommandFacet(Value command);

    Observable<Value> stream() const { return Facets::StreamOf(value_); }
    /// Replays the present state.
    Observable<bool> canExecute() const;
    /// False when the command cannot execute. Null stands for the default parameter.
    bool Execute(const Value& parameter = {}) const;
};

class SinkFacet : public Facet {
public:
    explicit SinkFacet(Value sink);

    /// Null stands for the default element.
    void OnNext(const Value& value = {}) const;
};

/// Each stream fires after the change, with the index concerned.
class ListFacet : public Facet {
public:
    explicit ListFacet(Value list);

    int Count() const;
    Value At(int index) const;

    Observable<int> ObserveAdd() const;
    Observable<int> ObserveRemove() const;
    Observable<int> ObserveReplace() const;
    /// The old index and the new.
    Observable<std::pair<int, int>> ObserveMove() const;
    Observable<Unit> ObserveReset() const;

    /// Absent for a plain reactive collection.
    std::optional<ReactiveProperty<int>> selectionIndex() const;
};

}  // namespace Tav
