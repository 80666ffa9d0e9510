/*
 * Gives whole textures, the screen and atlas cells one interface, so an effect need not know which
 * it was handed. A wrapper forwards to the implementation it got through Init. A cell stores only
 * its atlas and index, and works out its scale, offset and pixels from the atlas on each call.
 */
#include "rendering/post_processing/render_texture_wrapper.h"

#include "engine/graphics/graphics.h"
#include "rendering/post_processing/render_texture_manager.h"

namespace Tav {

// The width is read through Require, so a null texture is caught there before the height is read
// directly. This relies on the members being declared in the order texture, width, height.
SingleRenderTextureImpl::SingleRenderTextureImpl(Ptr<RenderTexture> texture)
    : texture_(std::move(texture)), width_(Require(texture_).width()), height_(texture_->height()) {}

void SingleRenderTextureImpl::ApplyToMaterial(PropertySet& material, PropertyId paramName,
                                              PropertyId paramNameST) const {
    material.SetTexture(paramName, texture_);
    material.SetVector(paramNameST, {1, 1, 0, 0});
}

void SingleRenderTextureImpl::SetAsDestination() const {
    // For the screen the texture is null, and the viewport comes from the size given at
    // construction.
    Graphics::SetRenderTarget(texture_);
    Graphics::SetViewport({0, 0, width_, height_});
}

UberRenderTexture::UberRenderTexture(std::vector<Rect> cellRects, int sizeX, int sizeY)
    : texture_(RenderTextureManager::CreateRenderTexture(std::string(TEXTURE_NAME), {sizeX, sizeY})),
      cellRects_(std::move(cellRects)) {
    // Clear changes the active target, hence the scope around it.
    const Graphics::StateScope scope;
    Clear();
}

Ptr<IRenderTextureImpl> UberRenderTexture::GetUberCell(int index) {
    // Restores the list to full length after ReleaseCells; otherwise it changes nothing.
    cells_.resize(cellRects_.size());
    Ptr<IRenderTextureImpl> cell = At(cells_, index).lock();
    // The list holds weak pointers because each cell owns the atlas, and strong ones would form a
    // cycle. The atlas itself must be held by a shared pointer here.
    if (!cell) cells_[index] = cell = Make<UberCellRenderTextureImpl>(shared_from_this(), index);
    return cell;
}

void UberRenderTexture::Clear() const {
    Graphics::SetRenderTarget(texture_);
    Graphics::Clear(true, true, CLEAR_COLOR);
}

void UberRenderTexture::Release() const {
    // DestroyRenderTexture empties the pointer it is given, so it gets a copy and texture_ stays
    // set for cells that are still held.
    Ptr<RenderTexture> released = texture_;
    RenderTextureManager::DestroyRenderTexture(released);
}

void UberCellRenderTextureImpl::ApplyToMaterial(PropertySet& material, PropertyId paramName,
                                                PropertyId paramNameST) const {
    const Rect cell = owner_->GetCellRect(index_);
    material.SetTexture(paramName, owner_->texture());
    // Scale first, then offset: a cell at 0.5,0 of size 0.25x0.5 gives (0.25, 0.5, 0.5, 0), which
    // takes x = 1 to 0.75.
    material.SetVector(paramNameST, Vector4(cell.size(), cell.position()));
}

void UberCellRenderTextureImpl::SetAsDestination() const {
    Graphics::SetRenderTarget(owner_->texture());
    Graphics::SetViewport(pixels());
}

RectInt UberCellRenderTextureImpl::pixels() const {
    const Rect cell = owner_->GetCellRect(index_);
    // Undoes the packer's division: in an atlas 21 pixels wide, a cell at 11/21 starts at pixel 11
    // again.
    const Vector2 size(static_cast<float>(owner_->texture()->width()),
                       static_cast<float>(owner_->texture()->height()));
    // Rounded, since a whole number of pixels may come back from its fraction a hair short.
    return RectInt::Round({Vector2::Scale(cell.position(), size), Vector2::Scale(cell.size(), size)});
}

Ptr<RenderTextureWrapper> RenderTextureWrapper::WrapSingleRenderTexture(Ptr<RenderTexture> texture) {
    const auto wrapper = Make<RenderTextureWrapper>();
    // Initialised at once and without a requirement, so this wrapper is usable without a manager.
    wrapper->Init(Make<SingleRenderTextureImpl>(std::move(texture)));
    return wrapper;
}

Ptr<RenderTextureWrapper> RenderTextureWrapper::WrapSingleRenderTexture(int width, int height) {
    const auto wrapper = Make<RenderTextureWrapper>();
    wrapper->Init(Make<SingleRenderTextureImpl>(width, height));
    return wrapper;
}

}  // namespace Tav
