// Reads XML into reflected values: attributes and nested elements into fields, texts into scalars, vectors,
// colours, lists, asset references and node references. Every failure names its file and line.
#pragma once

#include <string_view>

#include "engine/resources/asset_element.h"
#include "runtime/reflection/type_of.h"

namespace Tav {

class FieldReader;
class SceneNode;

/// The extension of a class that reads its own element: `.Extension(&kReader)` where it is registered. A
/// class that only needs a text form for attributes registers that with `.Text<>()` instead.
struct CustomElementReader {
    void (*read)(void* target, const AssetElement& element, const FieldReader& reader);
};

/// The field that XML calls `name`, which may leave out the field's leading underscore. Null if there is
/// none.
const MemberInfo* FindAssetField(const TypeInfo& type, std::string_view name);

class FieldReader {
public:
    /// References to nodes are sought from `context`. Without one, only templates can be referred to.
    explicit FieldReader(SceneNode* context = nullptr) : context_(context) {}

    /// Any value from an element: an object from its attributes and children, a list from its children, a
    /// scalar from its `value` attribute or its text.
    void Read(const AssetElement& element, TypedPtr target) const;
    /// Any value from a text.
    void Parse(std::string_view text, TypedPtr target, const AssetLocation& location) const;

    /// Every attribute and child into the field of its name, whether or not the class has its own reader.
    void ReadFields(const AssetElement& element, TypedPtr object) const;
    void ReadField(const AssetAttribute& attribute, TypedPtr object) const;
    void ReadField(const AssetElement& child, TypedPtr object) const;

    template <class T>
    T Parse(const AssetAttribute& attribute) const {
        T value{};
        Parse(attribute.value, TypedPtrTo(value), attribute.location);
        return value;
    }
    /// An attribute as a `T`, or `fallback` if the element lacks it.
    template <class T>
    T Get(const AssetElement& element, std::string_view attribute, T fallback = T()) const {
        const AssetAttribute* found = element.FindAttribute(attribute);
        return found ? Parse<T>(*found) : fallback;
    }
    template <class T>
    T Require(const AssetElement& element, std::string_view attribute) const {
        element.Require(attribute);
        return Get<T>(element, attribute);
    }

private:
    void ParseText(std::string_view text, TypedPtr target, const AssetLocation& location) const;
    void ParseInOrder(std::string_view text, TypedPtr object, const AssetLocation& location) const;
    void ParseList(std::string_view text, TypedPtr list, const AssetLocation& location) const;
    void ParseKeyed(std::string_view text, TypedPtr collection, const AssetLocation& location) const;
    void* Insert(std::string_view key, TypedPtr collection, const AssetLocation& location) const;
    void ReadElement(const AssetElement& element, TypedPtr target) const;
    void ReadKeyed(const AssetElement& element, TypedPtr collection) const;
    void ReadPointer(const AssetElement& element, TypedPtr pointer) const;

    SceneNode* context_;
};

}  // namespace Tav
