// A converter replaces the codec's own form of the types that it matches. It never sees a null: pointers,
// links and optionals are resolved first, and it is asked about what they hold.
#pragma once

#include "runtime/base/object.h"
#include "runtime/reflection/value.h"

namespace Tav {

namespace JSON {
class Translator;
class Writer;
}  // namespace JSON

class Converter : public virtual Object {
public:
    enum class TypeMatching {
        Exact,
        SameOrDerived,
        Generic,  ///< Any container of the same kind as the base type, whatever its items.
    };

    Converter(const TypeInfo& baseType, TypeMatching matching) : BaseType(&baseType), matching_(matching) {}

    const TypeInfo* BaseType;

    bool CanConvert(const TypeInfo& type) const;

    /// Reads the translator's current token. The result is stored as by Value::AssignTo.
    virtual Value Read(JSON::Translator& translator, const TypeInfo& type) = 0;
    /// `value` is under its run-time class; `declaredType` may be null.
    virtual void Write(JSON::Writer& writer, TypedPtr value, const TypeInfo* declaredType) = 0;

private:
    TypeMatching matching_;
};

/// Claims one kind of container for the codec's own form, ahead of any later converter.
class ContainerConverter : public Converter {
public:
    Value Read(JSON::Translator& translator, const TypeInfo& type) override;
    void Write(JSON::Writer& writer, TypedPtr value, const TypeInfo* declaredType) override;

protected:
    explicit ContainerConverter(const TypeInfo& container) : Converter(container, TypeMatching::Generic) {}
};

class IListConverter final : public ContainerConverter {
public:
    IListConverter();
};

class IDictionaryConverter final : public ContainerConverter {
public:
    IDictionaryConverter();
};

}  // namespace Tav
