// Lays what an element says over what it uses. Both sides are expanded already.
#pragma once

#include <optional>
#include <string_view>

#include "engine/resources/asset_element.h"

namespace Tav {

/// What expansion must know about the registered components.
class ComponentSchema {
public:
    virtual ~ComponentSchema() = default;
    virtual bool IsComponent(std::string_view type) const = 0;
    virtual bool HasField(std::string_view componentType, std::string_view field) const = 0;
    /// Whether the name is a setting of a node itself or of some kind of transform.
    virtual bool IsNodeField(std::string_view field) const = 0;
};

/// Removes an attribute and hands it over.
std::optional<AssetAttribute> TakeAttribute(AssetElement& element, std::string_view name);

class ElementMerger {
public:
    explicit ElementMerger(const ComponentSchema& schema) : schema_(schema) {}

    /// Merges the children of `overlay` into `base`, then its attributes. `isNode` says whether the two
    /// describe a scene node.
    void Merge(AssetElement& base, AssetElement overlay, bool isNode) const;
    /// Sets an attribute where it belongs: a dotted name leads into a child, and a node passes what it has no
    /// use for to the first of its components that does.
    void SetAttribute(AssetElement& element, AssetAttribute attribute, bool isNode) const;
    /// Turns a named component into a node of that name which has the component.
    AssetElement WrapInNode(AssetElement component) const;

    /// Closes every slot of a node's subtree to later users.
    static void RemoveSlots(AssetElement& node);
    static bool HasSlot(const AssetElement& node);

private:
    void MergeNodeChildren(AssetElement& base, std::vector<AssetElement> overlay) const;
    void MergeDataChildren(AssetElement& base, std::vector<AssetElement> overlay, bool replaceItems) const;
    void SetDottedAttribute(AssetElement& element, AssetAttribute attribute, bool isNode) const;

    const ComponentSchema& schema_;
};

}  // namespace Tav
