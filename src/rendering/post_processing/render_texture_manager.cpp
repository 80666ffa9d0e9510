/*
 * Collects demands as empty wrappers, plans which of them can share a cell, packs the cells into
 * an atlas per parity and then points the wrappers at their cells. Demands must therefore be
 * registered before CreateAllRenderTextures, and the wrappers are usable only after it. Since
 * neighbouring passes have different parity, an effect that reads the previous pass's texture and
 * writes its own never has the same atlas on both sides. The static functions below work without
 * any of this state.
 */
#include "rendering/post_processing/render_texture_manager.h"

#include "engine/graphics/graphics.h"
#include "rendering/post_processing/rect_packer.h"

namespace Tav {
namespace {

// Bilinear sampling at the edge of a cell reaches half a pixel outside it; the gap keeps the
// neighbouring cell out of the blend.
constexpr int kCellBorder = 1;
constexpr int kFallbackDepthBits = 16;

/// One place in an atlas, and the demands that use it one after another.
struct Cell {
    std::vector<Ptr<RenderTextureWrapper>> wrappers;

    // Needs a cell with at least one wrapper, and a wrapper that carries a requirement, as the
    // registered ones do.
    const PostEffectTextureRequirement& latest() const { return *wrappers.back()->TextureRequirement(); }
};

/// The cells that meet the demands of one tag in the passes of one parity: the free ones, then the occupied.
std::vector<Cell> PlanCells(const std::vector<Ptr<RenderTextureWrapper>>& demands, int parity, int lastPass) {
    std::vector<Cell> free;
    std::vector<Cell> occupied;
    // Walks the passes in order. With parity 0 and demands in passes 0 and 2, pass 0 opens a cell,
    // pass 1 frees it and pass 2 takes it over, so one cell serves both unless the first is final.
    for (int pass = 0; pass <= lastPass; ++pass) {
        if (pass % 2 != parity) {
            // Moves the final cells to the front and returns the rest, which become free. This
            // happens in the pass between two writing ones, which can still read what the previous
            // one wrote.
            const auto reusable = std::ranges::stable_partition(
                occupied, [](const Cell& cell) { return cell.latest().isFinal; });
            free.insert(free.end(), reusable.begin(), reusable.end());
            occupied.erase(reusable.begin(), reusable.end());
            continue;
        }
        for (const Ptr<RenderTextureWrapper>& demand : demands) {
            if (demand->TextureRequirement()->passIndex != pass) continue;
            // A reused cell brings its earlier wrappers along, so they all end up with the same
            // place. The one freed longest ago goes first.
            Cell& cell = occupied.emplace_back();
            if (!free.empty()) {
                cell = std::move(free.front());
                free.erase(free.begin());
            }
            cell.wrappers.push_back(demand);
        }
    }
    free.insert(free.end(), occupied.begin(), occupied.end());
    return free;
}

/// Null if the cells have no area.
Ptr<UberRenderTexture> CreateAtlas(const std::vector<Cell>& cells) {
    std::vector<Rect> rects;
    for (const Cell& cell : cells) {
        // The first demand sets the size; those that reuse the cell have the same tag.
        const PostEffectTextureRequirement& first = *cell.wrappers.front()->TextureRequirement();
        rects.push_back(RectInt{0, 0, first.sizeX, first.sizeY}.ToRect());
    }
    // The packer replaces the pixel sizes by fractions in place and keeps the order, so rectangle
    // i still belongs to cell i when the atlas takes the list over. Without cells the size is 0x0
    // and no atlas is made.
    const auto [width, height] =
        RectPacker::FitV2(rects, Graphics::capabilities().maxTextureSize, kCellBorder);
    if (width <= 0 || height <= 0) return nullptr;

    const auto atlas = Make<UberRenderTexture>(std::move(rects), width, height);
    for (int index = 0; index < std::ssize(cells); ++index) {
        const auto place = atlas->GetUberCell(index);
        for (const Ptr<RenderTextureWrapper>& wrapper : cells[index].wrappers) wrapper->Init(place);
    }
    return atlas;
}

void Bind(const RenderTextureWrapper* source, const RenderTextureWrapper* destination, Material& material,
          int pass) {
    static const PropertyId kMainTex = "_MainTex";
    static const PropertyId kMainTexST = "_MainTex_ST";
    // Null selects the screen without touching the viewport, whereas a wrapper also sets its own.
    // A null source leaves the material's texture as it was.
    destination ? destination->SetAsDestination() : Graphics::SetRenderTarget(nullptr);
    if (source) source->ApplyToMaterial(material, kMainTex, kMainTexST);
    material.SetPass(pass);
}

}  // namespace

Ptr<RenderTextureWrapper> RenderTextureManager::RegisterRenderTextureDemand(
    const PostEffectTextureRequirement& req) {
    highestPassIndex_ = std::max(highestPassIndex_, req.passIndex);
    // The caller gets the very object that is stored, so the later Init reaches the effect that
    // holds it.
    return demands_[req.Tag()].emplace_back(Make<RenderTextureWrapper>(req));
}

// Appends to the list of atlases, so DestroyAllRenderTextures has to come before another round. If
// the second atlas throws, the first is already listed and can still be released.
void RenderTextureManager::CreateAllRenderTextures() {
    for (const int parity : {0, 1}) {
        std::vector<Cell> cells;
        for (const auto& [tag, demands] : demands_) {
            std::ranges::move(PlanCells(demands, parity, highestPassIndex_), std::back_inserter(cells));
        }
        if (Ptr<UberRenderTexture> atlas = CreateAtlas(cells)) uberTextures_.push_back(std::move(atlas));
    }
}

void RenderTextureManager::DestroyAllRenderTextures() {
    // Effects may still hold wrappers, and those keep the atlas objects alive. Dropping the list
    // alone would not free the device memory.
    for (const Ptr<UberRenderTexture>& atlas : uberTextures_) atlas->Release();
    uberTextures_.clear();
    demands_.clear();
    highestPassIndex_ = 0;
}

Ptr<RenderTexture> RenderTextureManager::CreateRenderTexture(std::string name,
                                                             RenderTextureDescriptor descriptor,
                                                             bool tryDepthFallback) {
    const auto texture = Make<RenderTexture>(descriptor);
    texture->name = std::move(name);
    // A request for 24 depth bits is tried again with 16; one for 16 or fewer is not repeated. The
    // texture is returned whatever the second attempt gives.
    if (!texture->Create() && tryDepthFallback && descriptor.depthBits > kFallbackDepthBits) {
        descriptor.depthBits = kFallbackDepthBits;
        texture->SetDescriptor(descriptor);
        texture->Create();
    }
    return texture;
}

void RenderTextureManager::DestroyRenderTexture(Ptr<RenderTexture>& texture) {
    if (!texture) return;
    const RenderTarget& active = Graphics::activeTarget();
    // The target is reset before the release, so the device is not left drawing into a freed
    // texture. Being its depth buffer counts as well.
    if (active.color == texture || active.depth == texture) Graphics::SetRenderTarget(nullptr);
    texture->Release();
    texture = nullptr;
}

void RenderTextureManager::Blit(const RenderTextureWrapper& source, const RenderTextureWrapper* destination,
                                Material& material, int materialPassIndex) {
    Bind(&source, destination, material, materialPassIndex);
    DrawScreenQuad();
}

void RenderTextureManager::DrawMeshNow(const RenderTextureWrapper* source,
                                       const RenderTextureWrapper* destination, Mesh& mesh,
                                       Material& material, int materialPassIndex, const Matrix4x4& matrix) {
    Bind(source, destination, material, materialPassIndex);
    Graphics::DrawMeshNow(mesh, matrix);
}

void RenderTextureManager::DrawScreenQuad() {
    // Push and pop enclose the orthographic set-up, so the caller's matrix is back after the quad.
    Graphics::PushMatrix();
    Graphics::LoadOrtho();
    Graphics::DrawQuad();
    Graphics::PopMatrix();
}

}  // namespace Tav
