// Assets by path. The same path and type give the same object for as long as anything holds it. A missing
// asset is null; a malformed one throws an `AssetException`. Paths are looked up in an index of the asset
// roots, so no path reaches a file outside them. The format is told in docs/assets.md.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/resources/asset.h"
#include "engine/resources/asset_element.h"
#include "engine/scene/scene_node.h"

namespace Tav {

template <class T>
class Task;

/// One line of the index.
struct AssetEntry {
    std::string path;
    std::string kind;  ///< The element's name ("Template", "Material"), or the file's extension (".svg").
    AssetLocation location;
};

namespace Resources {

/// How to tell, without templates, whether an asset is of the class that was asked for.
struct AssetClass {
    std::type_index type;
    bool (*isInstance)(const Asset&);

    template <class T>
    static AssetClass Of() {
        return {typeid(T), [](const Asset& asset) { return dynamic_cast<const T*>(&asset) != nullptr; }};
    }
};

using FileLoader = std::function<Ptr<Asset>(const AssetFile&)>;
using ElementLoader = std::function<Ptr<Asset>(const AssetElement&)>;
using PathLoader = std::function<Ptr<Asset>(const std::string& path)>;

Ptr<Asset> Load(const AssetClass& assetClass, std::string_view path);
void AddFileLoader(std::type_index type, std::vector<std::string> extensions, FileLoader loader);
void AddElementLoader(std::type_index type, std::string elementName, ElementLoader loader);
void AddPathLoader(std::type_index type, PathLoader loader);

/// `T` is a class of asset. For a component class it is that component on the root of a template, as a
/// plain pointer that lives as long as the engine.
template <class T>
    requires std::is_base_of_v<Asset, T>
Ptr<T> Load(std::string_view path) {
    return std::static_pointer_cast<T>(Load(AssetClass::Of<T>(), path));
}

/// The root of a template, or null. It belongs to no scene, runs no callbacks and lives as long as the
/// engine.
SceneNode* LoadTemplate(std::string_view path);

template <class T>
    requires(!std::is_base_of_v<Asset, T>)
T* Load(std::string_view path) {
    SceneNode* root = LoadTemplate(path);
    return root ? root->GetComponent<T>() : nullptr;
}

/// Whether anything at all has that path.
bool Exists(std::string_view path);
/// Every asset in a folder and below it ("" for all), ordered by path.
std::vector<AssetEntry> List(std::string_view folder = "");
/// Loads an entry as whatever it is; a scene is built without awaking and thrown away. Throws as loading
/// does.
void Check(const AssetEntry& entry);

/// Forgets the cached assets that nothing else holds.
void UnloadUnused();
/// The same, in the next frame.
Task<void> UnloadUnusedAsync();

/// Adds the assets of an `<Assets>` document, replacing those of the same paths that are not loaded yet.
void AddLibrary(std::string fileName, std::string xml);
/// The value of a named constant, such as a colour of the palette. Throws if there is none.
std::string Constant(std::string_view name);

// Modules register their loaders when they are made. `Load<T>` tries the loaders registered for exactly `T`
// (elements, then files, then paths), and then any asset at that path that is a `T`.

/// Files with one of the extensions (".png"). Several classes may be made from one extension.
template <class T>
void RegisterFileLoader(std::vector<std::string> extensions, FileLoader loader) {
    AddFileLoader(typeid(T), std::move(extensions), std::move(loader));
}

/// Elements of that name in a library, and nested definitions in `Ptr<T>` fields. The attributes `name` and
/// `use` are taken off first. Whatever the loader throws is reported with the element's file and line.
template <class T>
void RegisterElementLoader(std::string elementName, ElementLoader loader) {
    AddElementLoader(typeid(T), std::move(elementName), std::move(loader));
}

/// Paths that are neither element nor file, such as built-in assets. The loader returns null for others.
template <class T>
void RegisterPathLoader(PathLoader loader) {
    AddPathLoader(typeid(T), std::move(loader));
}

}  // namespace Resources
}  // namespace Tav
