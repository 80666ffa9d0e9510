#include "engine/resources/node_builder.h"

#include "engine/resources/field_reader.h"
#include "engine/resources/resource_system.h"
#include "engine/resources/value_text.h"
#include "engine/scene/scene_system.h"
#include "runtime/reflection/type_registry.h"

namespace Tav {
namespace {

const TypeInfo* FindComponentType(std::string_view name) {
    return TypeRegistry::Global().Find(name, TypeOf<Component>());
}

bool IsTransform(const TypeInfo& type) {
    return type.IsA(TypeOf<Transform>());
}

/// The plainest kind of transform that has the field, or null.
const TypeInfo* FindTransformWith(std::string_view field) {
    const TypeInfo* plainest = nullptr;
    for (const TypeInfo* type : TypeRegistry::Global().types()) {
        if (IsTransform(*type) && FindAssetField(*type, field) && (!plainest || plainest->IsA(*type))) {
            plainest = type;
        }
    }
    return plainest;
}

bool IsOwnSettingOfNode(std::string_view name) {
    return name == "name" || name == "active" || name == "layer" || name == "hidden";
}

class RegistrySchema final : public ComponentSchema {
public:
    bool IsComponent(std::string_view type) const override { return FindComponentType(type) != nullptr; }

    bool HasField(std::string_view componentType, std::string_view field) const override {
        const TypeInfo* type = FindComponentType(componentType);
        return type && FindAssetField(*type, field);
    }

    bool IsNodeField(std::string_view field) const override {
        return IsOwnSettingOfNode(field) || (field != "enabled" && FindTransformWith(field));
    }
};

Ptr<Component> CreateComponent(const TypeInfo& type) {
    const std::shared_ptr<void> owner = type.Create();
    return {owner, static_cast<Component*>(TypedPtr{&type, owner.get()}.Cast(TypeOf<Component>()))};
}

class NodeBuilder {
public:
    SceneNode& Build(const AssetElement& element, std::string name,
                     const std::function<void(SceneNode&)>& onCreated) {
        try {
            CreateNode(element, std::move(name), nullptr);
            if (onCreated) {
                onCreated(*nodes_.front().node);
            }
            for (const BuiltNode& built : nodes_) {
                ReadFields(built);
            }
            for (const BuiltNode& built : nodes_) {
                ForEachComponent(built, &SceneSystem::NotifyLoaded);
            }
        } catch (...) {
            DestroyImmediate(nodes_.empty() ? nullptr : nodes_.front().node);
            throw;
        }
        return *nodes_.front().node;
    }

private:
    struct BuiltComponent {
        Handle<Component> component;  ///< Empty for the transform, which another component may replace.
        const AssetElement* element;
    };
    struct BuiltNode {
        SceneNode* node;
        const AssetElement* element;
        std::vector<BuiltComponent> components;
    };

    /// A node has the kind of transform that it names or whose fields it sets, and otherwise its parent's.
    static const TypeInfo& ChooseTransform(const AssetElement& element, const SceneNode* parent) {
        for (const AssetElement& child : element.children) {
            if (const TypeInfo* type = FindComponentType(child.name); type && IsTransform(*type)) {
                return *type;
            }
        }
        const TypeInfo* chosen = parent ? &DynamicTypeOf(parent->transform()) : &TypeOf<Transform>();
        for (const AssetAttribute& attribute : element.attributes) {
            if (!IsOwnSettingOfNode(attribute.name) && !FindAssetField(*chosen, attribute.name)) {
                chosen = FindTransformWith(attribute.name);
                if (!chosen) {
                    attribute.location.Fail(
                        fmt::format("there is no field or parameter '{}' here", attribute.name));
                }
            }
        }
        return *chosen;
    }

    void CreateNode(const AssetElement& element, std::string name, SceneNode* parent) {
        if (!element.text.empty()) {
            element.Fail("a node holds no text");
        }
        const AssetAttribute* ownName = element.FindAttribute("name");
        SceneNode& node = GetModule<SceneSystem>().NewNode(
            ownName ? ownName->value : std::move(name),
            As<Transform>(CreateComponent(ChooseTransform(element, parent))));
        SceneSystem::Link(node, parent, nullptr);
        BuiltNode& built = nodes_.emplace_back(&node, &element);

        for (const AssetElement& child : element.children) {
            if (child.name != "Node" && child.name != "Slot") {
                AddComponent(built, child);
            }
        }
        ForEachComponent(built, &SceneSystem::NotifyAttached);
        for (const AssetElement& child : element.children) {
            if (child.name == "Node") {
                CreateNode(child, child.name, &node);
            }
        }
    }

    static void AddComponent(BuiltNode& built, const AssetElement& element) {
        const TypeInfo* type = FindComponentType(element.name);
        if (!type) {
            const bool isEdit = element.name == "Override" || element.name == "Remove";
            element.Fail(isEdit
                             ? fmt::format("<{}> belongs directly in an element that has 'use'", element.name)
                             : fmt::format("there is no component called {}", element.name));
        }
        Ptr<Component> component;
        if (!IsTransform(*type)) {
            component = AtLocation(element.location, [&] { return CreateComponent(*type); });
            SceneSystem::Attach(*built.node, component);
        }
        built.components.push_back({component.get(), &element});
    }

    static void ForEachComponent(const BuiltNode& built, void (*notify)(Component&)) {
        for (const Ptr<Component>& component : std::vector(built.node->components())) {
            const auto written = std::ranges::find_if(built.components, [&](const BuiltComponent& entry) {
                return entry.component == component.get();
            });
            const AssetElement& element =
                written == built.components.end() ? *built.element : *written->element;
            if (!component->isDestroyed()) {
                AtLocation(element.location, [&] { notify(*component); });
            }
        }
    }

    /// The node's own attributes come last, so that they override a transform element of a template it uses.
    static void ReadFields(const BuiltNode& built) {
        SceneNode& node = *built.node;
        const FieldReader reader(&node);
        for (const BuiltComponent& entry : built.components) {
            const Component& component = entry.component ? *entry.component : node.transform();
            reader.Read(*entry.element, TypedPtrTo(component).MostDerived());
        }
        node.SetLayer(node.parent() ? node.parent()->layer() : Layers::Default);
        for (const AssetAttribute& attribute : built.element->attributes) {
            if (attribute.name == "active") {
                node.SetActive(reader.Parse<bool>(attribute));
            } else if (attribute.name == "hidden") {
                node.hidden = reader.Parse<bool>(attribute);
            } else if (attribute.name == "layer") {
                node.SetLayer(AtLocation(attribute.location, [&] { return ParseLayer(attribute.value); }));
            } else if (attribute.name != "name") {
                reader.ReadField(attribute, TypedPtrTo(node.transform()).MostDerived());
            }
        }
    }

    std::deque<BuiltNode> nodes_;  ///< Parents before their children.
};

}  // namespace

const ComponentSchema& RegisteredComponents() {
    static const RegistrySchema schema;
    return schema;
}

SceneNode& BuildNodes(const AssetElement& element, std::string name,
                      const std::function<void(SceneNode&)>& onCreated) {
    return NodeBuilder().Build(element, std::move(name), onCreated);
}

}  // namespace Tav
