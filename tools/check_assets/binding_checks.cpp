#include <set>
#include <unordered_map>

#include "binding/components/bind_base.h"
#include "binding/components/reflective_view.h"
#include "binding/views/binding_lint.h"
#include "check_assets/inspection.h"
#include "engine/resources/resource_system.h"
#include "runtime/reflection/type_registry.h"

namespace Tav::Kel {
namespace {

/// Where each node and component of the templates and scenes was written.
class SourceMap {
public:
    void Add(const SceneNode& node, const AssetElement& element) {
        locations_[&node] = element.location;
        std::vector<const AssetElement*> nodes;
        std::vector<const AssetElement*> components;
        for (const AssetElement& child : element.children) {
            (child.name == "Node" ? nodes : components).push_back(&child);
        }
        // Components may have added nodes and components of their own.
        for (const Ptr<Component>& component : node.components()) {
            const AssetElement* written = Take(components, [&](const AssetElement* candidate) {
                return candidate->name == DynamicTypeOf(*component).Name();
            });
            locations_[component.get()] = (written ? *written : element).location;
        }
        for (const SceneNode* child : node.children()) {
            const AssetElement* written = Take(nodes, [&](const AssetElement* candidate) {
                const AssetAttribute* name = candidate->FindAttribute("name");
                return (name ? name->value : candidate->name) == child->name();
            });
            Add(*child, written ? *written : AssetElement{.location = element.location});
        }
    }

    std::string PrefixOf(const SceneObject& object) const { return Prefix(locations_.at(&object)); }

private:
    /// The first that fits; null if there is none.
    static const AssetElement* Take(std::vector<const AssetElement*>& elements,
                                    const std::function<bool(const AssetElement*)>& fits) {
        const auto found = std::ranges::find_if(elements, fits);
        if (found == elements.end()) {
            return nullptr;
        }
        const AssetElement* element = *found;
        elements.erase(found);
        return element;
    }

    std::unordered_map<const SceneObject*, AssetLocation> locations_;
};

class BindingChecker {
public:
    explicit BindingChecker(Inspection& inspection) : inspection_(inspection) {
        for (const TypeInfo* type : TypeRegistry::Global().types()) {
            if (type->IsA(TypeOf<Object>()) && !type->IsA(TypeOf<SceneObject>())) {
                viewModels_.push_back(type);
            }
        }
    }

    void Run() {
        LoadAll();
        for (const std::string& problem : LintViewTemplates(inspection_.strings.get(), locate_)) {
            inspection_.Report(problem);
        }
        for (SceneNode* root : roots_) {
            CheckOutermostViews(*root);
        }
        for (SceneNode* scene : scenes_) {
            DestroyImmediate(scene);
        }
    }

private:
    /// An incomplete template is mapped too, since a view may show it all the same.
    void LoadAll() {
        std::set<std::string> complete;
        for (const AssetEntry& entry : ListCompleteAssets()) {
            complete.insert(entry.kind + entry.path);
        }
        for (const AssetEntry& entry : Resources::List()) {
            if (entry.kind != "Template" && entry.kind != "Scene") {
                continue;
            }
            try {
                SceneNode& root = Load(entry);
                if (complete.contains(entry.kind + entry.path)) {
                    roots_.push_back(&root);
                }
            } catch (const AssetException&) {
                // Already reported, if it is a fault, with the other definitions that do not load.
            }
        }
    }

    SceneNode& Load(const AssetEntry& entry) {
        ResourceSystem& resources = GetModule<ResourceSystem>();
        SceneNode* root =
            entry.kind == "Template"
                ? resources.LoadTemplate(entry.path)
                : scenes_.emplace_back(&resources.BuildScene(entry.path.substr(kSceneFolder.size())));
        sources_.Add(*root, resources.Expand(*resources.index().FindDefinition(entry.path, entry.kind)));
        return *root;
    }

    /// A skin, a scene or a template that a record names says nothing of its view model. Some class must suit
    /// it, and the one that comes closest tells what is wrong.
    void CheckOutermostViews(SceneNode& node) {
        if (!node.GetComponent<ReflectiveView>()) {
            for (SceneNode* child : node.children()) {
                CheckOutermostViews(*child);
            }
            return;
        }
        for (const std::string& problem :
             LintView(node, ClosestClass(node), inspection_.strings.get(), locate_)) {
            inspection_.Report(problem);
        }
    }

    const TypeInfo& ClosestClass(SceneNode& node) const {
        const TypeInfo* closest = nullptr;
        size_t fewest = SIZE_MAX;
        const auto consider = [&](const TypeInfo* type) {
            if (const size_t count = LintView(node, *type).size(); count < fewest) {
                closest = type;
                fewest = count;
            }
        };
        // The class that the template is named after wins a tie, and usually ends the search.
        for (const TypeInfo* type : viewModels_) {
            if (ITypedBinder::TemplateNameFromClassName(type->Name()) == node.name()) {
                consider(type);
            }
        }
        for (auto type = viewModels_.begin(); type != viewModels_.end() && fewest > 0; ++type) {
            consider(*type);
        }
        return *closest;
    }

    Inspection& inspection_;
    std::vector<const TypeInfo*> viewModels_;
    std::vector<SceneNode*> roots_;
    std::vector<SceneNode*> scenes_;  ///< Built for this check, unlike the templates.
    SourceMap sources_;
    LintLocator locate_ = [this](const SceneObject& object) { return sources_.PrefixOf(object); };
};

}  // namespace

void CheckBindings(Inspection& inspection) {
    BindingChecker(inspection).Run();
}

}  // namespace Tav::Kel
