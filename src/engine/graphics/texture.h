// Pictures that shaders sample. Pixel (0, 0) and uv (0, 0) are the lower left corner, and alpha is straight.
// A texture frees its device memory when its last owner lets go, and may safely outlive the engine.
#pragma once

#include <memory>
#include <span>
#include <vector>

#include "engine/resources/asset.h"
#include "runtime/math/color.h"
#include "runtime/math/rect.h"

namespace Tav {

class DeviceTexture;

enum class FilterMode { Point, Bilinear };
enum class WrapMode { Clamp, Repeat };

enum class TextureFormat {
    RGBA8,
    R8,       ///< Shaders read (r, 0, 0, 1).
    RGBA32F,  ///< Only for `Texture2D`. Always point-sampled.
    Depth,    ///< Only for `RenderTexture`. Always point-sampled; shaders read the depth in `r`.
};

class Texture : public Asset {
public:
    ~Texture() override;

    virtual int width() const = 0;
    virtual int height() const = 0;

    FilterMode filterMode = FilterMode::Bilinear;
    WrapMode wrapMode = WrapMode::Clamp;

    /// For the drawing code: the up-to-date device copy, or null if it cannot be made.
    virtual DeviceTexture* Resident() = 0;

protected:
    Texture();

    std::unique_ptr<DeviceTexture> device_;
};

/// A texture whose pixels are kept in main memory. Changes reach the device before the next draw that samples
/// it; only the changed rectangle is sent. Coordinates and sizes that do not fit throw.
class Texture2D : public Texture {
public:
    /// Starts transparent black. Mip maps, for RGBA8 only, keep a picture smooth when it is shown small.
    Texture2D(int width = 1, int height = 1, TextureFormat format = TextureFormat::RGBA8,
              bool mipMaps = false);

    /// Shared single-pixel textures.
    static const Ptr<Texture2D>& white();
    static const Ptr<Texture2D>& black();
    /// Decodes the bytes of a PNG, JPEG or SVG file. Throws if they are none.
    static Ptr<Texture2D> Decode(std::string_view bytes, bool mipMaps = false);

    int width() const override { return width_; }
    int height() const override { return height_; }
    TextureFormat format() const { return format_; }

    /// The pixels are lost.
    void Resize(int width, int height);

    Color GetPixel(int x, int y) const;
    void SetPixel(int x, int y, Color color);
    /// Row by row from the bottom.
    std::vector<Color> GetPixels() const;
    void SetPixels(std::span<const Color> pixels);
    /// The pixels of `area` in the texture's own format, row by row from the bottom, without padding.
    void SetBytes(RectInt area, std::span<const uint8_t> bytes);
    std::span<const uint8_t> bytes() const { return bytes_; }

    /// The content of a PNG file. RGBA8 only.
    std::string EncodeToPng() const;

    DeviceTexture* Resident() override;

private:
    size_t OffsetOf(int x, int y) const;
    void MarkChanged(RectInt area);
    void Upload(RectInt area);

    int width_ = 0;
    int height_ = 0;
    TextureFormat format_;
    bool mipMaps_;
    std::vector<uint8_t> bytes_;
    RectInt changed_;
};

struct RenderTextureDescriptor {
    int width = 1;
    int height = 1;
    TextureFormat format = TextureFormat::RGBA8;
    int depthBits = 0;  ///< 0, 16 or 24. The depth format has at least 16.
    int samples = 0;    ///< Above 1 it is multisampled, and resolved whenever it is read.
    bool isCube = false;

    bool operator==(const RenderTextureDescriptor&) const = default;
};

/// A texture that can be drawn into. It is created on first use unless `Create` was called before.
class RenderTexture : public Texture {
public:
    explicit RenderTexture(const RenderTextureDescriptor& descriptor = {});
    RenderTexture(int width, int height, int depthBits = 0, TextureFormat format = TextureFormat::RGBA8);

    int width() const override { return descriptor_.width; }
    int height() const override { return descriptor_.height; }
    TextureFormat format() const { return descriptor_.format; }
    int depthBits() const { return descriptor_.depthBits; }
    const RenderTextureDescriptor& descriptor() const { return descriptor_; }
    /// Releases the device memory if anything changes.
    void SetDescriptor(const RenderTextureDescriptor& descriptor);

    /// False if the device refuses the size or format. New colour is transparent black, new depth the
    /// farthest.
    bool Create();
    bool IsCreated() const;
    void Release();

    /// A copy of the colour, with the texture's own alpha. Throws for depth and cube textures.
    Ptr<Texture2D> ReadPixels();

    DeviceTexture* Resident() override;

private:
    RenderTextureDescriptor descriptor_;
};

/// Where drawing goes: the colour buffer of one texture with the depth buffer of the same or another one.
/// Null stands for the screen's buffer. A buffer that the texture does not have is simply not drawn to.
struct RenderTarget {
    Ptr<RenderTexture> color;
    Ptr<RenderTexture> depth;

    RenderTarget() = default;
    RenderTarget(std::nullptr_t) {}
    RenderTarget(Ptr<RenderTexture> texture) : color(texture), depth(std::move(texture)) {}
    RenderTarget(Ptr<RenderTexture> color, Ptr<RenderTexture> depth)
        : color(std::move(color)), depth(std::move(depth)) {}

    bool operator==(const RenderTarget&) const = default;

    int width() const;
    int height() const;
};

}  // namespace Tav
