/*
 * Turns the text of a reference into a node, a component or an asset and writes it into a
 * reflected field. A handle is looked up among the nodes around its context or among the
 * templates, an asset among the candidate paths that the index gives. Empty text clears the field,
 * and a reference that nothing fits fails at its location. The field's type information decides
 * what fits, so the same functions serve fields of different classes.
 */
#include "engine/resources/references.h"

#include "engine/resources/resource_system.h"
#include "engine/resources/value_text.h"
#include "engine/scene/component.h"
#include "runtime/reflection/type_registry.h"

namespace Tav {
namespace {

/// The nearest node of that name: below `node`, the node itself, then the same for each ancestor in turn. So
/// each use of a template finds its own parts.
SceneNode* FindNearest(SceneNode* node, std::string_view name) {
    for (; node; node = node->parent()) {
        if (SceneNode* below = node->FindDescendant(name)) {
            return below;
        }
        if (node->name() == name) {
            return node;
        }
    }
    return nullptr;
}

// The first step of a relative path may match below the context or around an ancestor; later steps
// must lie below what was found so far. For "Door/Knob" the nearest Door is taken, then a Knob
// anywhere below it, with no return to another Door if it has none. "../Knob" searches below the
// parent alone.
SceneNode* FindNode(std::string_view path, SceneNode& context) {
    SceneNode* node = path.starts_with('/') ? &context.root() : &context;
    bool isAnchored = path.starts_with('/');
    for (const std::string_view step : SplitWords(path, "/")) {
        if (step == "..") {
            node = node->parent();
        } else if (step != ".") {
            node = isAnchored ? node->FindDescendant(step) : FindNearest(node, step);
        }
        if (!node) {
            return nullptr;
        }
        isAnchored = true;
    }
    return node;
}

SceneNode* FindTemplate(std::string_view reference, const AssetLocation& location) {
    ResourceSystem& resources = GetModule<ResourceSystem>();
    for (const std::string& path : resources.index().Candidates(reference, location)) {
        if (SceneNode* root = resources.LoadTemplate(path)) {
            return root;
        }
    }
    return nullptr;
}

void* AsElementOf(const TypeInfo& pointer, const Asset& asset) {
    const auto fromObject = pointer.element->ops.fromObject;
    return fromObject ? fromObject(const_cast<Asset*>(&asset)) : nullptr;
}

}  // namespace

void ResolveHandle(std::string_view reference, TypedPtr handle, SceneNode* context,
                   const AssetLocation& location) {
    const HandleOps& ops = *handle.type->Extension<HandleOps>();
    if (reference.empty()) {
        ops.assign(handle.address, nullptr);
        return;
    }
    const size_t colon = reference.find(':');
    const std::string_view path = reference.substr(0, colon);
    const std::string_view className = colon == reference.npos ? "" : reference.substr(colon + 1);

    // Without a context there are no nodes to search, so even a path without '@' names a template.
    // "@UI/Button:Image" splits into the template reference "UI/Button" and the class "Image".
    const bool isTemplate = path.starts_with('@') || !context;
    SceneNode* node = isTemplate ? FindTemplate(path.substr(path.starts_with('@') ? 1 : 0), location)
                                 : FindNode(path, *context);
    if (!node) {
        location.Fail(fmt::format("there is no {} '{}'", isTemplate ? "template" : "node", path));
    }
    // A handle that accepts the node is done here. If `assign` refuses it, the search goes on
    // among the node's components.
    if (className.empty() && ops.assign(handle.address, node)) {
        return;
    }
    const TypeInfo* wanted =
        className.empty() ? &TypeOf<Component>() : TypeRegistry::Global().Find(className);
    // The first component that fits both the named class and the handle wins. An unknown class
    // name leaves `wanted` null, so nothing matches and the call fails below.
    for (const Ptr<Component>& component : node->components()) {
        if (wanted && TypedPtrTo(*component).TryCast(*wanted) &&
            ops.assign(handle.address, component.get())) {
            return;
        }
    }
    location.Fail(fmt::format("the node '{}' has no {}", node->name(),
                              className.empty() ? handle.type->element->Name() : std::string(className)));
}

void ResolveAsset(std::string_view reference, TypedPtr pointer, const AssetLocation& location) {
    if (reference.empty()) {
        pointer.type->Reset(pointer.address);
        return;
    }
    ResourceSystem& resources = GetModule<ResourceSystem>();
    const auto fits = [&](const Asset& asset) { return AsElementOf(*pointer.type, asset) != nullptr; };
    for (const std::string& path : resources.index().Candidates(reference, location)) {
        if (const Ptr<Asset> asset = resources.Load(*pointer.type->element->cppType, fits, path)) {
            AssignAsset(asset, pointer, location);
            return;
        }
    }
    location.Fail(fmt::format("there is no {} '{}'", pointer.type->element->Name(), reference));
}

void AssignAsset(const Ptr<Asset>& asset, TypedPtr pointer, const AssetLocation& location) {
    void* element = asset ? AsElementOf(*pointer.type, *asset) : nullptr;
    if (!element) {
        location.Fail(fmt::format("this is no {}", pointer.type->element->Name()));
    }
    // Shares ownership with `asset` but points at `element`, so the field keeps the whole asset
    // alive.
    pointer.type->ops.adopt(pointer.address, std::shared_ptr<void>(asset, element));
}

}  // namespace Tav
