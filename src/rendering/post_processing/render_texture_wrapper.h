// What an effect reads and writes: a whole texture, the screen, or a cell of an atlas. A cell keeps its atlas
// alive, so a wrapper never dangles.
#pragma once

#include <optional>

#include "engine/graphics/shader.h"
#include "engine/graphics/texture.h"

namespace Tav {

struct PostEffectTextureRequirement {
    int sizeX = 0;
    int sizeY = 0;
    int passIndex = 0;     ///< The first pass that writes the texture.
    bool isFinal = false;  ///< The content is needed until the frame is composed.
    TextureFormat effectTextureFormat = TextureFormat::RGBA8;

    /// Demands with equal tags may share a cell.
    int Tag() const { return sizeX * 4096 + sizeY; }
};

class IRenderTextureImpl {
public:
    virtual ~IRenderTextureImpl() = default;

    /// Sets the texture, and the scale and offset that take 0..1 to this part of it.
    virtual void ApplyToMaterial(PropertySet& material, PropertyId paramName,
                                 PropertyId paramNameST) const = 0;
    void ApplyToGlobal(PropertyId paramName, PropertyId paramNameST) const {
        ApplyToMaterial(Shader::globals(), paramName, paramNameST);
    }
    /// Makes it the active target, with the viewport on its pixels.
    virtual void SetAsDestination() const = 0;
    /// Null is the screen's.
    virtual Ptr<RenderTexture> ColorBuffer() const = 0;
    Ptr<RenderTexture> DepthBuffer() const { return ColorBuffer(); }
    virtual int Width() const = 0;
    virtual int Height() const = 0;
};

class SingleRenderTextureImpl final : public IRenderTextureImpl {
public:
    explicit SingleRenderTextureImpl(Ptr<RenderTexture> texture);
    /// The screen.
    SingleRenderTextureImpl(int width, int height) : width_(width), height_(height) {}

    void ApplyToMaterial(PropertySet& material, PropertyId paramName, PropertyId paramNameST) const override;
    void SetAsDestination() const override;
    Ptr<RenderTexture> ColorBuffer() const override { return texture_; }
    int Width() const override { return width_; }
    int Height() const override { return height_; }

private:
    Ptr<RenderTexture> texture_;
    int width_;
    int height_;
};

/// An atlas of the cells of all even, or all odd, passes.
class UberRenderTexture : public std::enable_shared_from_this<UberRenderTexture> {
public:
    static constexpr Color CLEAR_COLOR = Color::clear;
    static constexpr std::string_view TEXTURE_NAME = "_UberRenderTexture";

    /// The rectangles are fractions of the size.
    UberRenderTexture(std::vector<Rect> cellRects, int sizeX, int sizeY);

    const Ptr<RenderTexture>& texture() const { return texture_; }
    Rect GetCellRect(int index) const { return At(cellRects_, index); }
    /// The same object for as long as anyone holds it, or until `ReleaseCells`.
    Ptr<IRenderTextureImpl> GetUberCell(int index);
    void ReleaseCells() { cells_.clear(); }
    bool Empty() const { return cells_.empty(); }
    /// Leaves it as the active target.
    void Clear() const;
    /// Frees the device memory.
    void Release() const;

private:
    Ptr<RenderTexture> texture_;
    std::vector<Rect> cellRects_;
    std::vector<WeakPtr<IRenderTextureImpl>> cells_;
};

class UberCellRenderTextureImpl final : public IRenderTextureImpl {
public:
    UberCellRenderTextureImpl(Ptr<UberRenderTexture> owner, int index)
        : owner_(std::move(owner)), index_(index) {}

    const UberRenderTexture& Owner() const { return *owner_; }

    void ApplyToMaterial(PropertySet& material, PropertyId paramName, PropertyId paramNameST) const override;
    void SetAsDestination() const override;
    Ptr<RenderTexture> ColorBuffer() const override { return owner_->texture(); }
    int Width() const override { return pixels().width; }
    int Height() const override { return pixels().height; }

private:
    RectInt pixels() const;

    Ptr<UberRenderTexture> owner_;
    int index_;
};

/// Handed to an effect while it is still empty. Using it throws until the manager has created the textures.
class RenderTextureWrapper final : public IRenderTextureImpl {
public:
    explicit RenderTextureWrapper(std::optional<PostEffectTextureRequirement> requirement = std::nullopt)
        : requirement_(requirement) {}

    static Ptr<RenderTextureWrapper> WrapSingleRenderTexture(Ptr<RenderTexture> texture);
    /// The screen.
    static Ptr<RenderTextureWrapper> WrapSingleRenderTexture(int width, int height);

    /// Nothing for a whole texture.
    const std::optional<PostEffectTextureRequirement>& TextureRequirement() const { return requirement_; }
    void Init(Ptr<IRenderTextureImpl> impl) { impl_ = std::move(impl); }

    void ApplyToMaterial(PropertySet& material, PropertyId paramName, PropertyId paramNameST) const override {
        Require(impl_).ApplyToMaterial(material, paramName, paramNameST);
    }
    void SetAsDestination() const override { Require(impl_).SetAsDestination(); }
    Ptr<RenderTexture> ColorBuffer() const override { return Require(impl_).ColorBuffer(); }
    int Width() const override { return Require(impl_).Width(); }
    int Height() const override { return Require(impl_).Height(); }

private:
    std::optional<PostEffectTextureRequirement> requirement_;
    Ptr<IRenderTextureImpl> impl_;
};

}  // namespace Tav
