#include "engine/resources/field_reader.h"

#include "engine/resources/element_merge.h"
#include "engine/resources/references.h"
#include "engine/resources/resource_system.h"
#include "engine/resources/value_text.h"
#include "runtime/base/text.h"
#include "runtime/math/color.h"
#include "runtime/reflection/type_registry.h"

namespace Tav {
namespace {

const MemberInfo& RequireField(const TypeInfo& type, std::string_view name, const AssetLocation& location) {
    const MemberInfo* field = FindAssetField(type, name);
    if (!field) {
        location.Fail(fmt::format("{} has no field '{}'", type.Name(), name));
    }
    return *field;
}

/// What an element says if it is nothing but a text: `<a value="1"/>` or `<a>1</a>`.
std::optional<std::string_view> PlainText(const AssetElement& element) {
    if (!element.children.empty()) {
        return std::nullopt;
    }
    if (element.attributes.size() == 1 && element.Has("value")) {
        return element.attributes.front().value;
    }
    return element.attributes.empty() ? std::optional<std::string_view>(element.text) : std::nullopt;
}

/// Semicolons always separate items. So do commas and spaces, where no item could contain them.
std::vector<std::string_view> SplitItems(std::string_view text, const TypeInfo& item) {
    if (item.IsNumber()) {
        return SplitWords(text, " ,;\t\r\n");
    }
    const bool isComposite =
        item.kind == TypeKind::List || (item.kind == TypeKind::Class && !item.members.empty());
    const bool isHexColors = &item == &TypeOf<Color>() && Trim(text).starts_with('#');
    return SplitWords(text, text.find(';') != text.npos || (isComposite && !isHexColors) ? ";" : ",");
}

/// The class that an element names for a pointer to `base`: its own name, or that of its only child.
template <class IsClassName>
const AssetElement* FindNamingElement(const AssetElement& element, IsClassName isClassName) {
    if (isClassName(element.name)) {
        return &element;
    }
    const bool isWrapper = element.attributes.empty() && element.children.size() == 1;
    return isWrapper && isClassName(element.children.front().name) ? &element.children.front() : nullptr;
}

}  // namespace

const MemberInfo* FindAssetField(const TypeInfo& type, std::string_view name) {
    const MemberInfo* member = type.FindMember(name);
    if (!member || !member->CanWrite()) {
        member = type.FindMember(fmt::format("_{}", name));
    }
    return member && member->CanWrite() ? member : nullptr;
}

void FieldReader::Parse(std::string_view text, TypedPtr target, const AssetLocation& location) const {
    try {
        ParseText(text, target, location);
    } catch (const AssetException&) {
        throw;
    } catch (const std::exception& error) {
        location.Fail(fmt::format("'{}' is not a valid {}: {}", text, target.type->Name(), error.what()));
    }
}

void FieldReader::ParseText(std::string_view text, TypedPtr target, const AssetLocation& location) const {
    const TypeInfo& type = *target.type;
    if (type.Extension<HandleOps>()) {
        return ResolveHandle(Trim(text), target, context_, location);
    }
    if (TryParseEngineValue(text, target)) {
        return;
    }
    switch (type.kind) {
        case TypeKind::Pointer: return ResolveAsset(Trim(text), target, location);
        case TypeKind::Optional:
            if (text.empty() && type.element->kind != TypeKind::String) {
                return type.Reset(target.address);
            }
            return Parse(text, {type.element, type.Emplace(target.address)}, location);
        case TypeKind::List: return ParseList(text, target, location);
        case TypeKind::Set:
        case TypeKind::Map: return ParseKeyed(text, target, location);
        case TypeKind::Any: *static_cast<Value*>(target.address) = Value::From(text); return;
        case TypeKind::Class:
            return type.CanParse() ? type.Parse(target.address, text) : ParseInOrder(text, target, location);
        default: return type.Parse(target.address, text);
    }
}

void FieldReader::ParseInOrder(std::string_view text, TypedPtr object, const AssetLocation& location) const {
    std::vector<const MemberInfo*> fields = object.type->AllMembers();
    std::erase_if(fields, [](const MemberInfo* member) { return !member->CanWrite(); });
    std::vector<std::string_view> words = SplitWords(text);
    if (words.size() > fields.size()) {
        throw FormatException(fmt::format("it has {} fields", fields.size()));
    }
    const auto isNumberLikeTheFirst = [&](const MemberInfo* field) {
        return field->type->IsNumber() && field->type == fields.front()->type;
    };
    if (words.size() == 1 && std::ranges::all_of(fields, isNumberLikeTheFirst)) {
        words.assign(fields.size(), std::string_view(words.front()));
    }
    for (size_t i = 0; i < words.size(); ++i) {
        fields[i]->Update(object, [&](void* field) { Parse(words[i], {fields[i]->type, field}, location); });
    }
}

void FieldReader::ParseList(std::string_view text, TypedPtr list, const AssetLocation& location) const {
    const TypeInfo& type = *list.type;
    const std::vector<std::string_view> items = SplitItems(text, *type.element);
    type.Reset(list.address);
    type.Resize(list.address, items.size());
    for (size_t i = 0; i < items.size(); ++i) {
        Parse(items[i], {type.element, type.ItemAt(list.address, i)}, location);
    }
}

void FieldReader::ParseKeyed(std::string_view text, TypedPtr collection,
                             const AssetLocation& location) const {
    const TypeInfo& type = *collection.type;
    type.Reset(collection.address);
    for (const std::string_view entry : SplitWords(text, text.find(';') != text.npos ? ";" : ",")) {
        if (type.kind == TypeKind::Set) {
            Insert(entry, collection, location);
            continue;
        }
        const size_t equals = entry.find('=');
        if (equals == entry.npos) {
            throw FormatException("an entry is written key=value");
        }
        void* value = Insert(Trim(entry.substr(0, equals)), collection, location);
        Parse(Trim(entry.substr(equals + 1)), {type.element, value}, location);
    }
}

void* FieldReader::Insert(std::string_view key, TypedPtr collection, const AssetLocation& location) const {
    Value parsed = Value::Default(*collection.type->key);
    Parse(key, {collection.type->key, parsed.MutableAddress()}, location);
    void* value = collection.type->Insert(collection.address, parsed.address());
    if (!value) {
        location.Fail(fmt::format("the key '{}' is given twice", key));
    }
    return value;
}

void FieldReader::Read(const AssetElement& element, TypedPtr target) const {
    AtLocation(element.location, [&] { ReadElement(element, target); });
}

void FieldReader::ReadElement(const AssetElement& element, TypedPtr target) const {
    const TypeInfo& type = *target.type;
    if (const auto* custom = type.Extension<CustomElementReader>()) {
        return custom->read(target.address, element, *this);
    }
    if (type.kind == TypeKind::Optional) {
        return Read(element, {type.element, type.Emplace(target.address)});
    }
    const std::optional<std::string_view> text = PlainText(element);
    const bool isObject = type.kind == TypeKind::Class || type.kind == TypeKind::Pointer;
    const bool namesField =
        type.kind == TypeKind::Class && FindAssetField(type, element.Has("value") ? "value" : "text");
    if (text && !namesField && !(isObject && text->empty() && element.attributes.empty())) {
        return Parse(*text, target, element.location);
    }
    switch (type.kind) {
        case TypeKind::Class: return ReadFields(element, target);
        case TypeKind::Pointer: return ReadPointer(element, target);
        case TypeKind::List:
            element.AllowOnly({});
            type.Reset(target.address);
            type.Resize(target.address, element.children.size());
            for (size_t i = 0; i < element.children.size(); ++i) {
                Read(element.children[i], {type.element, type.ItemAt(target.address, i)});
            }
            return;
        case TypeKind::Map: return ReadKeyed(element, target);
        default: element.Fail(fmt::format("a {} is written as a text or a 'value' attribute", type.Name()));
    }
}

void FieldReader::ReadKeyed(const AssetElement& element, TypedPtr collection) const {
    const TypeInfo* valueType = collection.type->element;
    collection.type->Reset(collection.address);
    for (const auto& [key, value, location] : element.attributes) {
        Parse(value, {valueType, Insert(key, collection, location)}, location);
    }
    for (AssetElement entry : element.children) {
        void* value = Insert(entry.Require("key"), collection, entry.location);
        TakeAttribute(entry, "key");
        Read(entry, {valueType, value});
    }
}

void FieldReader::ReadPointer(const AssetElement& element, TypedPtr pointer) const {
    ResourceSystem& resources = GetModule<ResourceSystem>();
    const TypeInfo& declared = *pointer.type->element;
    const std::string loaderKind = resources.ElementNameOf(*declared.cppType);
    if (!loaderKind.empty() || declared.IsA(TypeOf<Asset>())) {
        const AssetElement* naming = FindNamingElement(
            element, [&](const std::string& name) { return resources.IsAssetElement(name); });
        const std::string kind = naming ? naming->name : loaderKind.empty() ? declared.Name() : loaderKind;
        return AssignAsset(resources.ReadDefinition(kind, naming ? *naming : element), pointer,
                           element.location);
    }
    const auto findClass = [&](const std::string& name) {
        return TypeRegistry::Global().Find(name, declared);
    };
    const AssetElement* naming = FindNamingElement(element, findClass);
    const TypeInfo& type = naming ? *findClass(naming->name) : declared;
    if (!type.CanCreate()) {
        element.Fail(fmt::format("<{}> names no kind of {}", element.name, declared.Name()));
    }
    const std::shared_ptr<void> owner = type.Create();
    Read(naming ? *naming : element, {&type, owner.get()});
    pointer.type->SetPointer(pointer.address, {&type, owner.get()}, owner);
}

void FieldReader::ReadFields(const AssetElement& element, TypedPtr object) const {
    for (const AssetAttribute& attribute : element.attributes) {
        ReadField(attribute, object);
    }
    for (const AssetElement& child : element.children) {
        ReadField(child, object);
    }
    if (!element.text.empty()) {
        ReadField(AssetAttribute{"text", element.text, element.location}, object);
    }
}

void FieldReader::ReadField(const AssetAttribute& attribute, TypedPtr object) const {
    const MemberInfo& field = RequireField(*object.type, attribute.name, attribute.location);
    AtLocation(attribute.location, [&] {
        field.Update(object,
                     [&](void* value) { Parse(attribute.value, {field.type, value}, attribute.location); });
    });
}

void FieldReader::ReadField(const AssetElement& child, TypedPtr object) const {
    const MemberInfo& field = RequireField(*object.type, child.name, child.location);
    AtLocation(child.location,
               [&] { field.Update(object, [&](void* value) { Read(child, {field.type, value}); }); });
}

}  // namespace Tav
