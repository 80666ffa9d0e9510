/*
 * Combines two element trees by changing the base in place and taking the overlay apart. Merge
 * handles the children first and the attributes after them, in one of two modes: node mode matches
 * components by type and nodes by name, data mode treats children as fields and list items.
 * Matching children go back through Merge, while Override and Remove look up their target by path.
 * SetAttribute routes dotted and node attributes to the child they belong to. A Place holds an
 * index, so it is stale once its parent's children change.
 */
#include "engine/resources/element_merge.h"

#include <fmt/format.h>

#include <algorithm>
#include <deque>

namespace Tav {
namespace {

/// An element's place among its parent's children.
struct Place {
    AssetElement* parent = nullptr;
    size_t index = 0;

    explicit operator bool() const { return parent != nullptr; }
    AssetElement& element() const { return parent->children[index]; }
    auto iterator() const { return parent->children.begin() + static_cast<ptrdiff_t>(index); }
};

/// Fields are spelt as in the code; components, nodes and the items of a list start with a capital.
bool IsFieldElement(const AssetElement& element) {
    return element.name[0] < 'A' || element.name[0] > 'Z';
}

std::string_view NameOf(const AssetElement& element) {
    const AssetAttribute* name = element.FindAttribute("name");
    return name ? std::string_view(name->value) : std::string_view();
}

bool TakeFlag(AssetElement& element, std::string_view name) {
    // The flag is removed whatever its value, so that it does not end up in the result as a field.
    const std::optional<AssetAttribute> flag = TakeAttribute(element, name);
    return flag && flag->value == "true";
}

template <class Predicate>
Place FindChild(AssetElement& parent, Predicate matches) {
    for (size_t i = 0; i < parent.children.size(); ++i) {
        if (matches(parent.children[i])) {
            return {&parent, i};
        }
    }
    return {};
}

/// The shallowest match. Below a node only nodes are searched, not the insides of components.
template <class Predicate>
Place FindDescendant(AssetElement& root, bool isNode, Predicate matches) {
    // The queue makes the search go level by level. `root` itself is not tested.
    for (std::deque<AssetElement*> open{&root}; !open.empty(); open.pop_front()) {
        if (const Place place = FindChild(*open.front(), matches)) {
            return place;
        }
        for (AssetElement& child : open.front()->children) {
            if (!isNode || child.name == "Node") {
                open.push_back(&child);
            }
        }
    }
    return {};
}

Place FindNamed(AssetElement& root, std::string_view name, bool isNode) {
    return FindDescendant(root, isNode, [&](const AssetElement& element) {
        return (!isNode || element.name == "Node") && !name.empty() && NameOf(element) == name;
    });
}

Place FindSlot(AssetElement& node) {
    return FindDescendant(node, true, [](const AssetElement& element) { return element.name == "Slot"; });
}

/// Each name of the path may lie at any depth below the one before.
Place RequirePath(AssetElement& root, const AssetElement& asking, bool isNode) {
    const std::string& path = asking.Require("path");
    Place place;
    // "Body/Wheel" finds Body below `root` and then Wheel below Body. The `<=` lets an empty path,
    // or one with a trailing "/", run a round with an empty name, which matches nothing and fails.
    for (size_t start = 0; start <= path.size();) {
        const size_t end = std::min(path.find('/', start), path.size());
        place = FindNamed(place ? place.element() : root, std::string_view(path).substr(start, end - start),
                          isNode);
        if (!place) {
            asking.Fail(fmt::format("there is nothing at '{}' to change", path));
        }
        start = end + 1;
    }
    return place;
}

void Remove(AssetElement& base, const AssetElement& removal, bool isNode) {
    removal.AllowOnly({"path", "component"});
    Place place;
    if (const AssetAttribute* component = removal.FindAttribute("component")) {
        AssetElement& owner = removal.Has("path") ? RequirePath(base, removal, isNode).element() : base;
        place = FindChild(owner, [&](const AssetElement& child) { return child.name == component->value; });
        if (!place) {
            removal.Fail(fmt::format("there is no component {} to remove", component->value));
        }
    } else {
        place = RequirePath(base, removal, isNode);
    }
    place.parent->children.erase(place.iterator());
}

bool IsEdit(const AssetElement& element) {
    return element.name == "Override" || element.name == "Remove";
}

void ApplyEdit(const ElementMerger& merger, AssetElement& base, AssetElement edit, bool isNode) {
    if (edit.name == "Remove") {
        Remove(base, edit, isNode);
        return;
    }
    AssetElement& target = RequirePath(base, edit, isNode).element();
    // The path was just the address; left in, Merge would set it on the target as a field.
    TakeAttribute(edit, "path");
    merger.Merge(target, std::move(edit), isNode);
}

}  // namespace

std::optional<AssetAttribute> TakeAttribute(AssetElement& element, std::string_view name) {
    const auto found = std::ranges::find(element.attributes, name, &AssetAttribute::name);
    if (found == element.attributes.end()) {
        return std::nullopt;
    }
    AssetAttribute taken = std::move(*found);
    element.attributes.erase(found);
    return taken;
}

void ElementMerger::Merge(AssetElement& base, AssetElement overlay, bool isNode) const {
    if (isNode) {
        // Children come first, as an attribute may belong to a component that the overlay itself
        // brings.
        MergeNodeChildren(base, std::move(overlay.children));
    } else {
        // A list field in the base gives up its items for the overlay's, unless the overlay says
        // append="true".
        const bool appends = TakeFlag(overlay, "append");
        MergeDataChildren(base, std::move(overlay.children), IsFieldElement(base) && !appends);
    }
    if (!overlay.text.empty()) {
        base.text = std::move(overlay.text);
    }
    for (AssetAttribute& attribute : overlay.attributes) {
        SetAttribute(base, std::move(attribute), isNode);
    }
}

void ElementMerger::MergeNodeChildren(AssetElement& base, std::vector<AssetElement> overlay) const {
    // Additions wait, so that the overlay's own elements merge with the base's but not with each other.
    std::vector<AssetElement> addedComponents;
    std::vector<AssetElement> addedNodes;
    for (AssetElement& child : overlay) {
        // Edits take effect at once, so they see the children merged so far but not the additions
        // still waiting.
        if (IsEdit(child)) {
            ApplyEdit(*this, base, std::move(child), true);
            continue;
        }
        const bool isNode = child.name == "Node" || child.name == "Slot";
        // TakeFlag stands first so that "add" is removed from nameless nodes too. A nameless node
        // or slot has nothing to match by and is added.
        const bool isAddition = TakeFlag(child, "add") || (isNode && NameOf(child).empty());
        const Place twin = FindChild(base, [&](const AssetElement& existing) {
            return !isAddition && existing.name == child.name &&
                   (!isNode || NameOf(existing) == NameOf(child));
        });
        if (twin) {
            Merge(twin.element(), std::move(child), isNode);
        } else {
            (isNode ? addedNodes : addedComponents).push_back(std::move(child));
        }
    }
    // Components go in before the slot is searched for: growing base.children may move its
    // elements, and the slot's parent may be one of them.
    std::ranges::move(addedComponents, std::back_inserter(base.children));

    const Place slot = FindSlot(base);
    const Place place = slot ? slot : Place{&base, base.children.size()};
    // New nodes go in front of the slot, which stays for later users: Mesh, Slot plus a node A
    // gives Mesh, A, Slot. If an added node is or holds a slot, the old one is erased and the
    // additions take its index.
    if (slot && std::ranges::any_of(addedNodes, [](const AssetElement& node) {
            return node.name == "Slot" || HasSlot(node);
        })) {
        slot.parent->children.erase(slot.iterator());
    }
    place.parent->children.insert(place.iterator(), std::move_iterator(addedNodes.begin()),
                                  std::move_iterator(addedNodes.end()));
}

void ElementMerger::MergeDataChildren(AssetElement& base, std::vector<AssetElement> overlay,
                                      bool replaceItems) const {
    const auto isItem = [](const AssetElement& child) { return !IsFieldElement(child) && !IsEdit(child); };
    // An overlay with just fields or edits leaves the base's items alone.
    if (replaceItems && std::ranges::any_of(overlay, isItem)) {
        std::erase_if(base.children, isItem);
    }
    std::vector<AssetElement> added;
    for (AssetElement& child : overlay) {
        if (IsEdit(child)) {
            ApplyEdit(*this, base, std::move(child), false);
            continue;
        }
        const bool isField = IsFieldElement(child);
        // A field may be an attribute in the base and an element in the overlay. The attribute
        // goes, or the field would stand there twice.
        if (isField) {
            TakeAttribute(base, child.name);
        }
        // Fields match by element name. List items must also share a name that is not empty, so a
        // nameless item is added.
        const Place twin = FindChild(base, [&](const AssetElement& existing) {
            return existing.name == child.name &&
                   (isField || (!NameOf(child).empty() && NameOf(existing) == NameOf(child)));
        });
        if (twin) {
            Merge(twin.element(), std::move(child), false);
        } else {
            // With nothing to append to, the flag would be left over as a field.
            TakeFlag(child, "append");
            added.push_back(std::move(child));
        }
    }
    std::ranges::move(added, std::back_inserter(base.children));
}

void ElementMerger::SetAttribute(AssetElement& element, AssetAttribute attribute, bool isNode) const {
    if (attribute.name.find('.') != std::string::npos) {
        SetDottedAttribute(element, std::move(attribute), isNode);
        return;
    }
    // What the node itself does not know goes to its first component with such a field. If there
    // is none, the attribute stays on the node.
    if (isNode && !schema_.IsNodeField(attribute.name)) {
        const Place owner = FindChild(
            element, [&](const AssetElement& child) { return schema_.HasField(child.name, attribute.name); });
        if (owner) {
            SetAttribute(owner.element(), std::move(attribute), false);
            return;
        }
    }
    // The attribute replaces the field whether it stood there as an element or as an attribute, so
    // that one form is left. MergeDataChildren does the same the other way round.
    std::erase_if(element.children, [&](const AssetElement& child) { return child.name == attribute.name; });
    TakeAttribute(element, attribute.name);
    element.attributes.push_back(std::move(attribute));
}

void ElementMerger::SetDottedAttribute(AssetElement& element, AssetAttribute attribute, bool isNode) const {
    const std::string head = attribute.name.substr(0, attribute.name.find('.'));
    // Refuses ".x" and "x.", where one side of the dot is empty.
    if (head.empty() || head.size() + 1 == attribute.name.size()) {
        attribute.location.Fail(fmt::format("'{}' is not a field", attribute.name));
    }
    if (isNode) {
        const Place owner =
            FindChild(element, [&](const AssetElement& child) { return schema_.HasField(child.name, head); });
        // A node named like the field wins over the component. Otherwise the component gets the
        // whole name and splits it again in data mode.
        if (owner && !FindNamed(element, head, true)) {
            SetDottedAttribute(owner.element(), std::move(attribute), false);
            return;
        }
    }
    // With "a.b.c" the rest is "b.c", which SetAttribute splits again one level down.
    attribute.name.erase(0, head.size() + 1);
    if (const Place part =
            FindChild(element, [&](const AssetElement& child) { return child.name == head; })) {
        SetAttribute(part.element(), std::move(attribute), isNode && head == "Node");
    } else if (const Place named = FindNamed(element, head, isNode)) {
        SetAttribute(named.element(), std::move(attribute), isNode);
    } else if (isNode) {
        attribute.location.Fail(fmt::format("there is no node, component or field '{}' here", head));
    } else {
        // In data, "size.x" without a "size" element makes one and gives it the attribute "x".
        AssetElement& field = element.children.emplace_back();
        field.name = head;
        field.location = attribute.location;
        SetAttribute(field, std::move(attribute), false);
    }
}

AssetElement ElementMerger::WrapInNode(AssetElement component) const {
    AssetElement node;
    node.name = "Node";
    node.location = component.location;
    // An empty first child holds the place for the component, so that it stands before the child
    // nodes. It is filled at the end, when the component has its own fields back.
    node.children.emplace_back();

    // std::exchange empties the component's list, so fields can be put back into it during the
    // loop.
    for (AssetElement& child : std::exchange(component.children, {})) {
        const bool isField = IsFieldElement(child) || schema_.HasField(component.name, child.name);
        (isField ? component : node).children.push_back(std::move(child));
    }
    for (AssetAttribute& attribute : std::exchange(component.attributes, {})) {
        (schema_.HasField(component.name, attribute.name) ? component : node)
            .attributes.push_back(std::move(attribute));
    }
    node.children.front() = std::move(component);
    return node;
}

void ElementMerger::RemoveSlots(AssetElement& node) {
    while (const Place slot = FindSlot(node)) {
        slot.parent->children.erase(slot.iterator());
    }
}

bool ElementMerger::HasSlot(const AssetElement& node) {
    // Looks through nodes only, as FindSlot does, and does not test `node` itself.
    return std::ranges::any_of(node.children, [](const AssetElement& child) {
        return child.name == "Slot" || (child.name == "Node" && HasSlot(child));
    });
}

}  // namespace Tav
