/*
 * Finds sprites and textures by path and falls back step by step when the exact asset is missing.
 * Paths are first reduced to the form that the resource loader takes. LoadSprite goes through a
 * memo in SpriteCache, which calls LoadSpriteImpl for a path it has not seen. The atlases live in
 * the same module, so an atlas added later does not change a result already remembered.
 */
#include "services/resources/resource_manager.h"

#include <algorithm>

#include "engine/engine.h"
#include "engine/system/engine_log.h"
#include "foundation/utilities/memoize.h"

namespace Tav::ResourceManager {
namespace {

struct SpriteCache : EngineModule {
    std::vector<Ptr<SpriteAtlas>> atlases;
    std::function<Ptr<Sprite>(const std::string&)> loadSprite =
        UnsafeMemoize<std::string, Ptr<Sprite>>(LoadSpriteImpl);
};

std::string_view FileName(std::string_view path) {
    // Without a separator the search gives npos, and npos + 1 wraps to 0, so the whole path is the
    // name.
    return path.substr(path.find_last_of("/\\") + 1);
}

/// With its dot; empty if there is none.
std::string_view Extension(std::string_view path) {
    const std::string_view name = FileName(path);
    const size_t dot = name.rfind('.');
    return dot == name.npos || dot + 1 == name.size() ? std::string_view() : name.substr(dot);
}

}  // namespace

std::vector<Ptr<SpriteAtlas>>& atlases() {
    return GetModule<SpriteCache>().atlases;
}

// Turns "Assets\Resources\UI\icon.png" into "UI/icon". The slashes are replaced first, because the
// folder is searched for with a forward slash.
std::string FixPathForResourceLoader(std::string_view file) {
    constexpr std::string_view kRoot = "Resources/";
    std::string path(file);
    std::ranges::replace(path, '\\', '/');
    if (const size_t root = path.find(kRoot); root != path.npos) path.erase(0, root + kRoot.size());
    path.resize(path.size() - Extension(path).size());
    return path;
}

std::string RequirePath(std::string_view file) {
    if (file.empty()) throw ArgumentNullException("file");
    return FixPathForResourceLoader(file);
}

Ptr<Sprite> LoadSprite(const std::string& file) {
    return GetModule<SpriteCache>().loadSprite(file);
}

Ptr<Sprite> LoadSpriteImpl(const std::string& file) {
    if (Ptr<Sprite> sprite = LoadAsset<Sprite>(file)) return sprite;

    std::string_view name = FileName(file);
    // Atlases know sprites by bare name, so "UI/icon.png" is asked for as "icon". The first atlas
    // that has it wins.
    name.remove_suffix(Extension(file).size());
    for (const Ptr<SpriteAtlas>& atlas : atlases()) {
        if (Ptr<Sprite> sprite = Require(atlas).GetSprite(name)) return sprite;
    }

    const Ptr<IGameTexture> container = LoadTexture(file);
    if (!container->texture) return nullptr;
    EngineLog::Warning("LoadSprite file: " + file + " converted to Sprite");
    return MakeSpriteFromTexture(*container);
}

Ptr<IGameTexture> LoadTexture(std::string_view file) {
    Ptr<Texture> texture = LoadAsset<Texture2D>(file);
    return Make<IGameTexture>(texture ? texture : LoadAsset<Texture>(file));
}

Ptr<Sprite> MakeSpriteFromTexture(const Ptr<Texture2D>& texture) {
    return MakeSpriteFromTexture(IGameTexture(texture));
}

Ptr<Sprite> MakeSpriteFromTexture(const IGameTexture& container) {
    const Ptr<Texture2D> texture = As<Texture2D>(container.texture);
    // A texture of another kind gives an empty sprite here, not null.
    if (!texture) return Make<Sprite>();
    const auto width = static_cast<float>(texture->width());
    const auto height = static_cast<float>(texture->height());
    const Rect& uv = container.uv;
    // Scales the fractions to the texture's size: for 256 x 128, a uv of (0.5, 0, 0.5, 1) becomes
    // the rectangle (128, 0, 128, 128).
    return Sprite::Create(texture, Rect(uv.x * width, uv.y * height, uv.width * width, uv.height * height));
}

}  // namespace Tav::ResourceManager
