/*
 * Offers the resource module, which holds the index, the loaders and the cache, as plain
 * functions. Most calls pass straight through to it; `List` gathers its entries from the index,
 * and `Constant` looks a name up through a scope of its own.
 */
#include "engine/resources/resources.h"

#include "engine/resources/resource_system.h"
#include "engine/resources/substitution.h"
#include "runtime/tasks/task.h"

namespace Tav::Resources {
namespace {

ResourceSystem& System() {
    return GetModule<ResourceSystem>();
}

}  // namespace

Ptr<Asset> Load(const AssetClass& assetClass, std::string_view path) {
    return System().Load(assetClass.type, assetClass.isInstance, path);
}

SceneNode* LoadTemplate(std::string_view path) {
    return System().LoadTemplate(path);
}

// The three loader slots stand in the order element, file, path, and exactly one of them may be
// set.
void AddFileLoader(std::type_index type, std::vector<std::string> extensions, FileLoader loader) {
    System().AddLoader({type, std::move(extensions), {}, std::move(loader), {}});
}

void AddElementLoader(std::type_index type, std::string elementName, ElementLoader loader) {
    System().AddLoader({type, {std::move(elementName)}, std::move(loader), {}, {}});
}

void AddPathLoader(std::type_index type, PathLoader loader) {
    System().AddLoader({type, {}, {}, {}, std::move(loader)});
}

bool Exists(std::string_view path) {
    return System().index().Contains(path);
}

// The slash added to the prefix keeps "UI" from matching "UIKit/Logo". A path with several
// definitions or files gives an entry for each, and the stable sort leaves definitions before
// files where paths are equal.
std::vector<AssetEntry> List(std::string_view folder) {
    const std::string prefix =
        folder.empty() || folder.ends_with('/') ? std::string(folder) : fmt::format("{}/", folder);
    std::vector<AssetEntry> entries;
    for (const auto& [path, definitions] : System().index().definitions()) {
        for (const AssetDefinition& definition : definitions) {
            entries.push_back({path, definition.kind(), definition.element->location});
        }
    }
    for (const auto& [path, files] : System().index().files()) {
        for (const AssetFile& file : files) {
            entries.push_back({path, file.extension, {file.location.native()}});
        }
    }
    std::erase_if(entries, [&](const AssetEntry& entry) { return !entry.path.starts_with(prefix); });
    std::ranges::stable_sort(entries, {}, &AssetEntry::path);
    return entries;
}

void Check(const AssetEntry& entry) {
    System().Check(entry);
}

void UnloadUnused() {
    System().UnloadUnused();
}

// What is let go of before the next frame is unloaded too.
Task<> UnloadUnusedAsync() {
    co_await Tasks::NextFrame();
    UnloadUnused();
}

void AddLibrary(std::string fileName, std::string xml) {
    System().AddLibrary(std::move(fileName), std::move(xml));
}

// The scope is given no values, so the name goes straight to the constants. The text in braces
// takes the place of a file in the error.
std::string Constant(std::string_view name) {
    return ValueScope(System().index()).Get(name, {"Resources::Constant"});
}

}  // namespace Tav::Resources
