/*
 * Cuts atlas textures into chunks, and introduces flares and renderers to each other. The registry
 * keeps a set of each; whichever side arrives is presented to all members of the other, and is
 * withdrawn from them when it leaves, so a pair is joined once whatever the order. A `FlareSetup`
 * enters when enabled and leaves when disabled. Changes of atlas or items go through the same
 * cycle, which is what gets the meshes rebuilt.
 */
#include "rendering/post_processing/flares/flare_setup.h"

#include <fmt/format.h>

#include "engine/engine.h"
#include "engine/system/engine_log.h"
#include "rendering/post_processing/flares/flare_renderer.h"
#include "runtime/base/ordered_map.h"
#include "runtime/reflection/type_registry.h"

namespace Tav {

std::optional<Rect> FlareAtlasTexture::GetChunkRect(int chunkIndex) const {
    if (chunkIndex < 0 || chunkIndex >= ChunksCount()) return std::nullopt;
    // Chunk 5 of a 3 by 3 atlas is in column 2 of row 1, so its rectangle runs from (2/3, 1/3) to
    // (1, 2/3).
    const Rect cell = RectInt{chunkIndex % side(), chunkIndex / side(), 1, 1}.ToRect();
    return Rect::MinMax(cell.min() / static_cast<float>(side()), cell.max() / static_cast<float>(side()));
}

void FlareAtlasTexture::GetChunkUVs(int chunkIndex, std::span<Vector2> uvs, int startUVIndex) const {
    // The signed size keeps the subtraction from wrapping round: 3 items give -1, which is below a
    // start of 0, while 8 items allow a start of up to 4.
    if (startUVIndex < 0 || std::ssize(uvs) - 4 < startUVIndex) {
        throw Exception("Supplied uvs array is null or has insufficient items to fill.");
    }
    const std::optional<Rect> found = GetChunkRect(chunkIndex);
    if (!found) {
        EngineLog::Error(
            fmt::format("Invalid chunk index ({} out of {}) specified while retreiving flare UVs.",
                        chunkIndex, ChunksCount()));
    }
    const Rect chunk = found.value_or(Rect());
    // `FlareRenderer::RebuildMesh` pairs these with its own corners by index, so both must keep
    // the same order.
    const Vector2 corners[] = {
        chunk.min(), {chunk.xMin(), chunk.yMax()}, chunk.max(), {chunk.xMax(), chunk.yMin()}};
    std::ranges::copy(corners, uvs.begin() + startUVIndex);
}

void FlareSetup::SetAtlas(Ptr<FlareAtlasTexture> atlas) {
    // Renderers file a flare under its atlas, so it must leave them under the old one.
    FlareRegistry::UnregisterFlare(*this);
    atlas_ = std::move(atlas);
    RefreshLayout();
}

void FlareSetup::SetItems(std::vector<SingleFlareData> items) {
    items_ = std::move(items);
    RefreshLayout();
}

// Takes the flare out of the registry and puts it back, which marks its atlas dirty in each
// renderer. After `SetAtlas` the flare has already left, and the first half changes nothing there.
void FlareSetup::RefreshLayout() {
    SetEnabled(false);
    SetEnabled(true);
}

void FlareSetup::OnEnable() {
    if (atlas_) return FlareRegistry::RegisterFlare(*this);
    EngineLog::Warning("Disabling this flare setup, as it has no atlas specified.", this);
    SetEnabled(false);
}

void FlareSetup::OnDisable() {
    FlareRegistry::UnregisterFlare(*this);
}

namespace FlareRegistry {
namespace {

// Holds bare pointers, so flares and renderers must unregister before they are destroyed.
struct Known : EngineModule {
    OrderedSet<FlareSetup*> setups;
    OrderedSet<FlareRenderer*> renderers;
};

}  // namespace

void RegisterFlare(FlareSetup& setup) {
    Known& known = GetModule<Known>();
    // Stopping at a duplicate spares the renderers a second call, which they would log as a
    // warning.
    if (!known.setups.insert(&setup).second) return;
    for (FlareRenderer* renderer : known.renderers) renderer->RegisterFlare(&setup);
}

void UnregisterFlare(FlareSetup& setup) {
    Known& known = GetModule<Known>();
    if (known.setups.erase(&setup) == 0) return;
    for (FlareRenderer* renderer : known.renderers) renderer->UnregisterFlare(&setup);
}

void RegisterRenderer(FlareRenderer& renderer) {
    Known& known = GetModule<Known>();
    if (!known.renderers.insert(&renderer).second) return;
    for (FlareSetup* setup : known.setups) renderer.RegisterFlare(setup);
}

void UnregisterRenderer(FlareRenderer& renderer) {
    Known& known = GetModule<Known>();
    if (known.renderers.erase(&renderer) == 0) return;
    // Withdrawing every flare also disposes of the renderer's atlases, as each one loses its last
    // flare.
    for (FlareSetup* setup : known.setups) renderer.UnregisterFlare(setup);
}

}  // namespace FlareRegistry

void RegisterFlareSetup(TypeRegistry& types) {
    using Split = FlareAtlasTexture::SplitType;
    using Item = FlareSetup::SingleFlareData;
    types.Enum<Split>("SplitType", {{"Single", Split::Single},
                                    {"TwoByTwo", Split::TwoByTwo},
                                    {"ThreeByThree", Split::ThreeByThree},
                                    {"FourByFour", Split::FourByFour}});
    types.Class<FlareAtlasTexture, Asset>("FlareAtlasTexture")
        .Member<&FlareAtlasTexture::texture>("texture")
        .Member<&FlareAtlasTexture::splitType>("splitType");
    types.Class<Item>("SingleFlareData")
        .Member<&Item::chunkIndex>("chunkIndex")
        .Member<&Item::quadWidth>("quadWidth")
        .Member<&Item::quadHeight>("quadHeight")
        .Member<&Item::rotation>("rotation");
    types.Class<FlareSetup::DynamicData>("FlareDynamicData").Member<&FlareSetup::DynamicData::tint>("tint");
    // Binds the private fields themselves, hence the friend declaration; values written this way
    // do not pass through `SetAtlas` or `SetItems`.
    types.Class<FlareSetup, Component>("FlareSetup")
        .Member<&FlareSetup::atlas_>("atlas")
        .Member<&FlareSetup::items_>("items")
        .Member<&FlareSetup::dynamicData>("dynamicData");
}

}  // namespace Tav
