/*
 * Answers questions about reactive types and drives reactive objects through a table of erased
 * operations. A question walks from the declared type through its holders to a ReactiveOps table
 * and tests whether one operation is there. A facet makes the same walk on a live value when it is
 * constructed, keeps that value alive, and then passes the address it reached to the table's
 * functions. Those functions read raw addresses as the element type, so values going in are
 * converted to it first.
 */
#include "runtime/reflection/facets.h"

#include "runtime/base/format.h"

namespace Tav {
namespace {

// The recursion ends at the first reactive type, or at one that holds nothing. The reactive test
// matters because a reactive type's `element` is what it streams, not something it points to.
const TypeInfo& ThroughHolders(const TypeInfo& declared) {
    const bool isHolder = declared.reactive == nullptr && declared.ops.dereference != nullptr;
    return isHolder ? ThroughHolders(*declared.element) : declared;
}

// A type that is not reactive gets an empty table, so the questions below can test an operation
// without a null check.
const ReactiveOps& OpsOf(const TypeInfo& declared) {
    static constexpr ReactiveOps none;
    const ReactiveOps* ops = ThroughHolders(declared).reactive;
    return ops != nullptr ? *ops : none;
}

// A null value yields an empty target before its shape is looked at. SourceOf turns that into a
// null stream and Facet into an exception.
TypedPtr TargetOf(const Value& value, bool (*hasShape)(const TypeInfo&), const char* shapeName) {
    if (value.IsNull()) return {};
    if (!hasShape(value.type())) {
        throw InvalidCastException(Format("A {0} is not a {1}", value.type().FullName(), shapeName));
    }
    // Follows the same holders as ThroughHolders, but on addresses. After the shape check the walk
    // can end only at the reactive object or at a null holder on the way.
    TypedPtr target = value.typedPtr();
    while (target && target.type->reactive == nullptr) target = target.type->Dereference(target.address);
    return target;
}

// Types are compared by address, which works because a type has a single description.
Value Convert(const Value& value, const TypeInfo& type) {
    if (&value.type() == &type) return value;
    Value converted = Value::Default(type);
    value.AssignTo({&type, converted.MutableAddress()});
    return converted;
}

}  // namespace

// `dynamicType` must already be filled in, since it decides whether the kind changes. The table is
// kept by address and must outlive the type; DescribeFacets passes static ones.
void ReflectionDetail::DescribeReactive(TypeInfo& type, const ReactiveOps& ops, const TypeInfo& element) {
    if (type.ops.dynamicType == nullptr) type.kind = TypeKind::Reactive;
    type.reactive = &ops;
    type.element = &element;
}

bool Facets::IsStream(const TypeInfo& declared) {
    return OpsOf(declared).source != nullptr;
}

bool Facets::IsPlainStream(const TypeInfo& declared) {
    return OpsOf(declared).isPlainStream;
}

// The first test also ensures that ElementOf is not null when it is dereferenced.
bool Facets::IsStreamOf(const TypeInfo& declared, const TypeInfo& element) {
    return IsStream(declared) && IsUsableAs(*ElementOf(declared), element);
}

bool Facets::IsProperty(const TypeInfo& declared) {
    return OpsOf(declared).setValue != nullptr;
}

bool Facets::IsCommand(const TypeInfo& declared) {
    return OpsOf(declared).execute != nullptr;
}

bool Facets::IsSink(const TypeInfo& declared) {
    return OpsOf(declared).onNext != nullptr;
}

bool Facets::IsList(const TypeInfo& declared) {
    return OpsOf(declared).count != nullptr;
}

bool Facets::IsSelectionList(const TypeInfo& declared) {
    return OpsOf(declared).selectionIndex != nullptr;
}

const TypeInfo* Facets::ElementOf(const TypeInfo& declared) {
    const TypeInfo& type = ThroughHolders(declared);
    return type.reactive != nullptr ? type.element : nullptr;
}

// A pointer to a derived class is usable as a pointer to its base, but not as a link to it: the
// kinds must match, because the two are stored differently.
bool Facets::IsUsableAs(const TypeInfo& declared, const TypeInfo& wanted) {
    if (&declared == &wanted) return true;
    const bool pointsAway = declared.kind == TypeKind::Pointer || declared.kind == TypeKind::Link;
    return pointsAway && declared.kind == wanted.kind && declared.element->IsA(*wanted.element);
}

Observable<Value> Facets::StreamOf(const Value& stream) {
    return StreamOf<Value>(stream);
}

Erased::SourcePtr Facets::SourceOf(const Value& stream, const TypeInfo& element) {
    const TypedPtr target = TargetOf(stream, &IsStream, "stream");
    Erased::SourcePtr source = target ? target.type->reactive->source(target.address) : nullptr;
    if (source == nullptr || target.type->element == &element) return source;

    const TypeInfo* from = target.type->element;
    return Erased::Transform(source, [from, to = &element](const void* address, Erased::Output& out) {
        // The incoming address is only borrowed, so the element is copied before it is converted.
        const Value value = Value::CopyOf({from, const_cast<void*>(address)});
        // For an Any element the Value object is itself the element, so its own address is sent.
        // Otherwise the converted value is a temporary that dies once Send returns.
        if (to->kind == TypeKind::Any) {
            out.Send(&value);
        } else {
            out.Send(Convert(value, *to).address());
        }
    });
}

// `target_` is built from `value_`, which must therefore stay declared before it. A holder that is
// itself null throws here too.
Facet::Facet(Value value, bool (*hasShape)(const TypeInfo&), const char* shapeName)
    : value_(std::move(value)), target_(TargetOf(value_, hasShape, shapeName)) {
    if (!target_) ThrowNullReference();
}

Value Facet::ToElement(const Value& value) const {
    return Convert(value, elementType());
}

PropertyFacet::PropertyFacet(Value property)
    : Facet(std::move(property), &Facets::IsProperty, "reactive property") {}

Value PropertyFacet::Get() const {
    return Value::CopyOf({&elementType(), const_cast<void*>(ops().currentValue(self()))});
}

void PropertyFacet::Set(const Value& value) const {
    ops().setValue(self(), ToElement(value).address());
}

CommandFacet::CommandFacet(Value command) : Facet(std::move(command), &Facets::IsCommand, "command") {}

Observable<bool> CommandFacet::canExecute() const {
    return Observable<bool>(ops().canExecute(self()));
}

bool CommandFacet::Execute(const Value& parameter) const {
    return ops().execute(self(), ToElement(parameter).address());
}

SinkFacet::SinkFacet(Value sink) : Facet(std::move(sink), &Facets::IsSink, "sink") {}

void SinkFacet::OnNext(const Value& value) const {
    ops().onNext(self(), ToElement(value).address());
}

ListFacet::ListFacet(Value list) : Facet(std::move(list), &Facets::IsList, "reactive collection") {}

int ListFacet::Count() const {
    return ops().count(self());
}

// The operation assigns to an existing element, so a default one is made first.
Value ListFacet::At(int index) const {
    Value item = Value::Default(elementType());
    ops().copyItem(self(), index, item.MutableAddress());
    return item;
}

Observable<int> ListFacet::ObserveAdd() const {
    return Observable<int>(ops().added(self()));
}

Observable<int> ListFacet::ObserveRemove() const {
    return Observable<int>(ops().removed(self()));
}

Observable<int> ListFacet::ObserveReplace() const {
    return Observable<int>(ops().replaced(self()));
}

Observable<std::pair<int, int>> ListFacet::ObserveMove() const {
    return Observable<std::pair<int, int>>(ops().moved(self()));
}

Observable<Unit> ListFacet::ObserveReset() const {
    return Observable<Unit>(ops().reset(self()));
}

// The operation writes through an untyped pointer, so `index` must have exactly the type that it
// expects.
std::optional<ReactiveProperty<int>> ListFacet::selectionIndex() const {
    if (ops().selectionIndex == nullptr) return std::nullopt;
    ReactiveProperty<int> index;
    ops().selectionIndex(self(), &index);
    return index;
}

}  // namespace Tav
