// The module behind `Resources`: the index, the loaders and what they have loaded. For the engine's own use.
#pragma once

#include <array>
#include <deque>
#include <map>
#include <optional>

#include "engine/engine.h"
#include "engine/resources/asset_index.h"
#include "engine/resources/resources.h"
#include "engine/scene/layers.h"

namespace Tav {

/// Runs `action`. What it throws is reported at `location`, unless it names a place of its own.
template <class Action>
decltype(auto) AtLocation(const AssetLocation& location, Action&& action) {
    try {
        return action();
    } catch (const AssetException&) {
        throw;
    } catch (const std::exception& error) {
        location.Fail(error.what());
    }
}

class ResourceSystem final : public EngineModule {
public:
    /// Exactly one of the three ways to load is set.
    struct Loader {
        std::type_index type;
        std::vector<std::string> kinds;  ///< Element names or file extensions.
        Resources::ElementLoader fromElement;
        Resources::FileLoader fromFile;
        Resources::PathLoader fromPath;
    };
    using Filter = std::function<bool(const Asset&)>;

    explicit ResourceSystem(Engine& engine);

    const AssetIndex& index() const { return index_; }
    AssetElement Expand(const AssetDefinition& definition) const;
    void AddLibrary(std::string fileName, std::string xml);
    void AddLoader(Loader loader) { loaders_.push_back(std::move(loader)); }

    /// An asset made by a loader of exactly `type`, else any at that path that `accepts` takes.
    Ptr<Asset> Load(std::type_index type, const Filter& accepts, std::string_view path);
    SceneNode* LoadTemplate(std::string_view path);
    /// The roots of a scene as the children of a node in no scene. Throws if there is no such scene.
    SceneNode& BuildScene(std::string_view name);
    void Check(const AssetEntry& entry);

    /// Whether elements of that name define an asset.
    bool IsAssetElement(std::string_view name) const;
    /// The name of the elements that define a `type`; empty if a loader does not say.
    std::string ElementNameOf(std::type_index type) const;
    /// Reads a definition as one of that kind, whatever the element is called.
    Ptr<Asset> ReadDefinition(std::string_view kind, const AssetElement& element);

    const std::array<std::string, Layers::Count>& layerNames();

    void UnloadUnused();
    void UnloadAll();

private:
    using CacheKey =
        std::pair<std::string, const void*>;  ///< The path, and the loader or class that made it.

    const Loader* FindElementLoader(std::string_view kind) const;
    Ptr<Asset> LoadWith(const Loader& loader, std::string_view path);
    Ptr<Asset> LoadDefinition(const AssetDefinition& definition);
    static Ptr<Asset> ReadDataAsset(std::string_view kind, const AssetElement& element);
    Ptr<Asset> Cached(CacheKey key, const AssetLocation& location, const std::function<Ptr<Asset>()>& load);

    AssetIndex index_;
    std::deque<Loader> loaders_;
    std::map<CacheKey, Ptr<Asset>> assets_;
    std::vector<CacheKey> loading_;
    std::map<std::string, Handle<SceneNode>, std::less<>> templates_;
    std::optional<std::array<std::string, Layers::Count>> layerNames_;
};

}  // namespace Tav
