/*
 * Finds, loads and caches assets, and builds templates and scenes. A request goes to the loaders
 * in a fixed order; what they find for the path is read through `Cached`, which keeps the result
 * and catches assets that need themselves. Definitions are expanded before they are read, and
 * those without an element loader are filled in by reflection. Templates have a map of their own,
 * while scenes are built afresh each time.
 */
#include "engine/resources/resource_system.h"

#include "engine/resources/expander.h"
#include "engine/resources/field_reader.h"
#include "engine/resources/node_builder.h"
#include "runtime/reflection/type_registry.h"

namespace Tav {
namespace {

const TypeInfo* FindAssetClass(std::string_view name) {
    return TypeRegistry::Global().Find(name, TypeOf<Asset>());
}

Ptr<Asset> LoadText(const AssetFile& file) {
    constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF";
    auto asset = Make<TextAsset>();
    asset->text = file.Read();
    // The mark is left in a ".bytes" file, whose content is taken as data rather than text.
    if (file.extension != ".bytes" && asset->text.starts_with(byteOrderMark)) {
        asset->text.erase(0, byteOrderMark.size());
    }
    return asset;
}

// The name is the last part of the path: "UI/Star" gives "Star". Without a slash, `npos + 1` wraps
// to 0 and the whole path is taken. The name is set before `OnLoaded`, which can then use it. A
// nested definition comes with an empty path and keeps the name it has.
Ptr<Asset> Finish(Ptr<Asset> asset, std::string_view path) {
    if (asset) {
        if (!path.empty()) {
            asset->name = path.substr(path.rfind('/') + 1);
        }
        asset->OnLoaded();
    }
    return asset;
}

}  // namespace

ResourceSystem::ResourceSystem(Engine& engine) {
    for (const std::filesystem::path& root : engine.options().assetRoots) {
        index_.AddRoot(root);
    }
    AddLoader({typeid(TextAsset), {".txt", ".json", ".xml", ".csv", ".bytes"}, {}, &LoadText, {}});
}

// The new library may define layers, so their names are worked out again on the next use.
void ResourceSystem::AddLibrary(std::string fileName, std::string xml) {
    index_.AddLibrary(std::move(fileName), std::move(xml));
    layerNames_.reset();
}

AssetElement ResourceSystem::Expand(const AssetDefinition& definition) const {
    return ExpandDefinition(definition, index_, RegisteredComponents());
}

// Goes through the loaders twice, first those registered for exactly `type`, then the others.
// Within a pass, elements come before files and files before paths. An asset that `accepts`
// refuses does not end the search, but it stays in the cache.
Ptr<Asset> ResourceSystem::Load(std::type_index type, const Filter& accepts, std::string_view path) {
    const auto tryLoaders = [&](auto Loader::* way, bool ofExactType) -> Ptr<Asset> {
        // An index and `loader` both stay valid if a loader is added meanwhile: growing a deque at
        // its end invalidates iterators but not references.
        for (size_t i = 0; i < loaders_.size(); ++i) {
            const Loader& loader = loaders_[i];
            if (loader.*way && (loader.type == type) == ofExactType) {
                if (Ptr<Asset> asset = LoadWith(loader, path); asset && accepts(*asset)) {
                    return asset;
                }
            }
        }
        return nullptr;
    };
    for (const bool ofExactType : {true, false}) {
        Ptr<Asset> asset = tryLoaders(&Loader::fromElement, ofExactType);
        asset = asset ? asset : tryLoaders(&Loader::fromFile, ofExactType);
        asset = asset ? asset : tryLoaders(&Loader::fromPath, ofExactType);
        if (asset) {
            return asset;
        }
        // Data assets need no loader; they come before what was registered for other classes.
        const auto definitions = index_.definitions().find(path);
        if (ofExactType && definitions != index_.definitions().end()) {
            for (const AssetDefinition& definition : definitions->second) {
                if (!FindElementLoader(definition.kind()) && FindAssetClass(definition.kind())) {
                    if (asset = LoadDefinition(definition); accepts(*asset)) {
                        return asset;
                    }
                }
            }
        }
    }
    return nullptr;
}

// The loader's address is part of the cache key, so two classes made from one file are kept apart.
// Kinds are tried in the order they were registered: if a path has both a ".txt" and a ".json"
// file, the text loader takes the ".txt".
Ptr<Asset> ResourceSystem::LoadWith(const Loader& loader, std::string_view path) {
    if (loader.fromPath) {
        return Cached({std::string(path), &loader}, {path}, [&] {
            Ptr<Asset> asset = loader.fromPath(std::string(path));
            // It may well be another asset's part, which has its name and is finished.
            return asset && asset->name.empty() ? Finish(asset, path) : asset;
        });
    }
    for (const std::string& kind : loader.kinds) {
        if (const AssetDefinition* definition =
                loader.fromElement ? index_.FindDefinition(path, kind) : nullptr) {
            return LoadDefinition(*definition);
        }
        if (const AssetFile* file = loader.fromFile ? index_.FindFile(path, kind) : nullptr) {
            return Cached({std::string(path), &loader}, {file->location.native()},
                          [&] { return Finish(loader.fromFile(*file), path); });
        }
    }
    return nullptr;
}

// Keyed by the element rather than by a loader, so `Load` and `Check` share one object. Expansion
// happens inside `Cached`, so a cached asset skips it and its errors are reported at the
// definition.
Ptr<Asset> ResourceSystem::LoadDefinition(const AssetDefinition& definition) {
    return Cached({definition.path, definition.element}, definition.element->location, [&] {
        const Loader* loader = FindElementLoader(definition.kind());
        const AssetElement element = Expand(definition);
        return Finish(loader ? loader->fromElement(element) : ReadDataAsset(definition.kind(), element),
                      definition.path);
    });
}

Ptr<Asset> ResourceSystem::ReadDefinition(std::string_view kind, const AssetElement& element) {
    const Loader* loader = FindElementLoader(kind);
    return AtLocation(element.location, [&] {
        return Finish(loader ? loader->fromElement(element) : ReadDataAsset(kind, element), "");
    });
}

Ptr<Asset> ResourceSystem::ReadDataAsset(std::string_view kind, const AssetElement& element) {
    const TypeInfo* type = FindAssetClass(kind);
    if (!type) {
        element.Fail(fmt::format("there is no kind of asset called {}", kind));
    }
    // The class is known at run time alone, so the owner is held as `void`. The pointer returned
    // shares that ownership and points at the `Asset` part of the object.
    const std::shared_ptr<void> owner = type->Create();
    const TypedPtr object{type, owner.get()};
    FieldReader().Read(element, object);
    return {owner, static_cast<Asset*>(object.Cast(TypeOf<Asset>()))};
}

// `loading_` holds the keys being loaded, innermost last. If A needs B and B needs A, the list is
// A, B when A is asked for again, so the load fails instead of recursing without end. Nested loads
// finish first, so `pop_back` removes this call's own key, also on an exception. Null is not
// cached and is tried again next time.
Ptr<Asset> ResourceSystem::Cached(CacheKey key, const AssetLocation& location,
                                  const std::function<Ptr<Asset>()>& load) {
    if (const auto found = assets_.find(key); found != assets_.end()) {
        return found->second;
    }
    if (std::ranges::find(loading_, key) != loading_.end()) {
        location.Fail(fmt::format("'{}' needs itself in order to load", key.first));
    }
    loading_.push_back(key);
    Ptr<Asset> asset;
    try {
        asset = AtLocation(location, load);
    } catch (...) {
        loading_.pop_back();
        throw;
    }
    loading_.pop_back();
    if (asset) {
        assets_.emplace(std::move(key), asset);
    }
    return asset;
}

const ResourceSystem::Loader* ResourceSystem::FindElementLoader(std::string_view kind) const {
    // `fromElement` is tested first because a path loader has no kinds, and `front` of an empty
    // vector is undefined.
    const auto found = std::ranges::find_if(
        loaders_, [&](const Loader& loader) { return loader.fromElement && loader.kinds.front() == kind; });
    return found == loaders_.end() ? nullptr : &*found;
}

bool ResourceSystem::IsAssetElement(std::string_view name) const {
    return FindElementLoader(name) || FindAssetClass(name);
}

std::string ResourceSystem::ElementNameOf(std::type_index type) const {
    const auto found = std::ranges::find_if(
        loaders_, [&](const Loader& loader) { return loader.fromElement && loader.type == type; });
    return found == loaders_.end() ? "" : found->kinds.front();
}

// An entry whose handle is null counts as missing and is built again. If the fields of A refer to
// B and those of B to A, the inner call for A returns a root that is still being read, so its
// fields may not be set yet.
SceneNode* ResourceSystem::LoadTemplate(std::string_view path) {
    if (const auto found = templates_.find(path); found != templates_.end() && found->second) {
        return found->second;
    }
    const AssetDefinition* definition = index_.FindDefinition(path, "Template");
    if (!definition) {
        return nullptr;
    }
    // Known before its fields are read, so that templates may refer to each other.
    return &BuildNodes(Expand(*definition), std::string(path.substr(path.rfind('/') + 1)),
                       [&](SceneNode& root) { templates_[definition->path] = &root; });
}

// Each call builds a new tree, which the caller must use or destroy, as `Check` does. The rules
// for attributes and children are tested on the expanded element, so what expansion puts there
// counts too.
SceneNode& ResourceSystem::BuildScene(std::string_view name) {
    const AssetDefinition* definition =
        index_.FindDefinition(fmt::format("{}{}", kSceneFolder, name), "Scene");
    if (!definition) {
        throw ArgumentException(fmt::format("There is no scene '{}'", name));
    }
    const AssetElement element = Expand(*definition);
    element.AllowOnly({});
    for (const AssetElement& child : element.children) {
        if (child.name != "Node" && child.name != "Slot") {
            child.Fail(
                fmt::format("a scene holds only nodes: <{}> needs a name, or a node around it", child.name));
        }
    }
    return BuildNodes(element, std::string(name), {});
}

// Loads the entry so that its errors come out. A scene path loses its folder because `BuildScene`
// puts it back, and a preset is merely looked up. A file goes through each file loader registered
// for its extension, since each may read it differently.
void ResourceSystem::Check(const AssetEntry& entry) {
    if (entry.kind == "Template") {
        LoadTemplate(entry.path);
    } else if (entry.kind == "Scene") {
        DestroyImmediate(&BuildScene(entry.path.substr(kSceneFolder.size())));
    } else if (entry.kind == "Layers") {
        layerNames();
    } else if (const AssetDefinition* definition = index_.FindDefinition(entry.path, entry.kind)) {
        if (entry.kind != "Preset") {
            LoadDefinition(*definition);
        }
    } else {
        for (size_t i = 0; i < loaders_.size(); ++i) {
            if (loaders_[i].fromFile && std::ranges::count(loaders_[i].kinds, entry.kind) > 0) {
                LoadWith(loaders_[i], entry.path);
            }
        }
    }
}

// The built-in names are set first, so a layer that claims one of their indices finds the slot
// taken and fails, as does a second layer with the same index. The names are stored once the whole
// list has passed, so after a failure the next call reads it again.
const std::array<std::string, Layers::Count>& ResourceSystem::layerNames() {
    if (layerNames_) {
        return *layerNames_;
    }
    std::array<std::string, Layers::Count> names;
    names[Layers::Default] = "Default";
    names[Layers::IgnoreRaycast] = "Ignore Raycast";
    names[Layers::Water] = "Water";
    names[Layers::UI] = "UI";
    if (const AssetDefinition* definition = index_.FindDefinition("Layers", "Layers")) {
        for (const AssetElement& layer : Expand(*definition).children) {
            layer.AllowOnly({"index", "name"});
            const int index = FieldReader().Require<int>(layer, "index");
            // The range is tested before the cast, which would turn -1 into a huge index.
            if (index < 0 || index >= Layers::Count || !names[static_cast<size_t>(index)].empty()) {
                layer.Fail(fmt::format("layer {} is not free", index));
            }
            names[static_cast<size_t>(index)] = layer.Require("name");
        }
    }
    return layerNames_.emplace(std::move(names));
}

// A count of 1 means that the cache alone holds the asset. If A holds B, B may be passed over
// before A goes; the next pass then removes it. Templates are not touched.
void ResourceSystem::UnloadUnused() {
    // Letting go of one asset may leave those that it held unused.
    while (std::erase_if(assets_, [](const auto& entry) { return entry.second.use_count() == 1; }) > 0) {
    }
}

// An asset that is still held elsewhere lives on, and loading its path again can then give a
// second object.
void ResourceSystem::UnloadAll() {
    templates_.clear();
    assets_.clear();
}

}  // namespace Tav
