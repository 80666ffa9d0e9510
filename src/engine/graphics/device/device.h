// What the drawing code asks of a back end. Every command is complete in itself: a device keeps no state that
// a caller could observe, and is free to skip whatever is already set.
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <span>

#include "engine/graphics/graphics.h"

namespace Tav {

/// Lives exactly as long as its device, so that resources can tell when there is nothing left to free.
struct DeviceLife {
    int renderTextures = 0;
};

class DeviceResource {
public:
    explicit DeviceResource(const Ptr<DeviceLife>& life) : life_(life) {}
    virtual ~DeviceResource() = default;
    DeviceResource(const DeviceResource&) = delete;
    DeviceResource& operator=(const DeviceResource&) = delete;

    bool isAlive() const { return !life_.expired(); }

protected:
    WeakPtr<DeviceLife> life_;
};

struct TextureLayout : RenderTextureDescriptor {
    bool isTarget = false;
    int levels = 1;
};

class DeviceTexture : public DeviceResource {
public:
    DeviceTexture(const Ptr<DeviceLife>& life, const TextureLayout& layout);
    ~DeviceTexture() override;

    const TextureLayout layout;

    bool hasColor() const { return layout.format != TextureFormat::Depth; }
    bool hasDepth() const { return !hasColor() || layout.depthBits > 0; }
};

class DeviceMesh : public DeviceResource {
public:
    using DeviceResource::DeviceResource;
};

enum class UniformType { Float, Vector2, Vector3, Vector4, Int, Matrix3, Matrix4, Texture, CubeTexture };

struct Uniform {
    PropertyId id;
    UniformType type = UniformType::Float;
    PropertyId texelSizeOf;      ///< The texture, for a uniform named "<texture>_TexelSize".
    bool isScaleOffset = false;  ///< Named "<texture>_ST".
};

class DeviceProgram : public DeviceResource {
public:
    using DeviceResource::DeviceResource;

    /// Only those that the program really reads.
    std::vector<Uniform> uniforms;
};

struct UniformValue {
    std::array<float, 16> numbers{};  ///< Matrices row by row.
    DeviceTexture* texture = nullptr;
    FilterMode filter = FilterMode::Point;
    WrapMode wrap = WrapMode::Clamp;
};

enum class BlendFactor {
    Zero,
    One,
    SrcColor,
    OneMinusSrcColor,
    SrcAlpha,
    OneMinusSrcAlpha,
    DstColor,
    OneMinusDstColor,
    DstAlpha,
    OneMinusDstAlpha,
};
enum class BlendOperation { Add, Subtract, ReverseSubtract, Min, Max };
enum class DepthTest { Never, Less, Equal, LessEqual, Greater, NotEqual, GreaterEqual, Always };
enum class CullMode { Off, Back, Front };

struct BlendState {
    BlendFactor source = BlendFactor::One;
    BlendFactor destination = BlendFactor::Zero;
    BlendFactor sourceAlpha = BlendFactor::One;
    BlendFactor destinationAlpha = BlendFactor::Zero;
    BlendOperation operation = BlendOperation::Add;

    bool operator==(const BlendState&) const = default;
};

struct RenderState {
    static constexpr int AllChannels = 15;

    BlendState blend;
    DepthTest depthTest = DepthTest::LessEqual;
    bool depthWrite = true;
    CullMode cull = CullMode::Back;
    int colorMask = AllChannels;  ///< Bits 0 to 3 are red, green, blue and alpha.
    Vector2 depthOffset;          ///< The factor on the slope, and the units.
};

/// Each buffer is null or a texture that has such a buffer.
struct DeviceTarget {
    DeviceTexture* color = nullptr;
    DeviceTexture* depth = nullptr;
    int cubeFace = 0;
};

/// What one copy of a mesh in an instanced draw takes in place of the uniforms of a single draw. Matrices are
/// column by column, as the vertex attributes read them.
struct InstanceData {
    std::array<float, 16> model{};
    std::array<float, 9> normalMatrix{};
    std::array<float, 4> rendererColor{};
};

struct DrawCommand {
    DeviceTarget target;
    RectInt viewport;
    std::optional<RectInt> scissor;
    RenderState state;
    bool mirrored = false;  ///< Front faces wind counter-clockwise.
    DeviceProgram* program = nullptr;
    std::span<const UniformValue> values;  ///< One for each of the program's uniforms.
    DeviceMesh* mesh = nullptr;
    int firstIndex = 0;
    int indexCount = 0;
    /// Empty for one copy drawn with the uniforms; otherwise one copy for each, in order.
    std::span<const InstanceData> instances;
};

/// This class itself is the back end that draws nothing.
class GraphicsDevice {
public:
    GraphicsDevice();
    virtual ~GraphicsDevice() = default;

    GraphicsCapabilities capabilities;
    int renderTextureCount() const { return life_->renderTextures; }

    /// Null if the device refuses.
    virtual std::unique_ptr<DeviceTexture> CreateTexture(const TextureLayout& layout);
    /// `pixels` is the first pixel of `area` in rows that are `rowLength` pixels long.
    virtual void UploadTexture(DeviceTexture&, int /*level*/, RectInt /*area*/, const void* /*pixels*/,
                               int /*rowLength*/) {}
    /// Fills `pixels` with the whole colour buffer as RGBA8.
    virtual void ReadPixels(DeviceTexture&, std::span<uint8_t> /*pixels*/) {}

    virtual std::unique_ptr<DeviceMesh> CreateMesh();
    virtual void UploadMesh(DeviceMesh&, const MeshData&) {}

    /// Throws with the compiler's message.
    virtual std::unique_ptr<DeviceProgram> Compile(const std::string& vertex, const std::string& fragment);

    virtual void Clear(const DeviceTarget&, RectInt /*area*/, std::optional<Color>, bool /*depth*/) {}
    virtual void Draw(const DrawCommand&) {}
    /// Copies the texture to `area` of the window, and blackens the rest.
    virtual void Present(DeviceTexture&, RectInt /*area*/, bool /*coversWindow*/) {}
    /// Starts the driver on everything that was asked for, without waiting for it.
    virtual void Flush() {}
    /// Returns once everything that was asked for has been drawn.
    virtual void Finish() {}
    virtual std::string TakeErrors() { return {}; }

protected:
    Ptr<DeviceLife> life_ = std::make_shared<DeviceLife>();
};

/// Draws with the OpenGL ES 3 context that is current, which must outlive it.
std::unique_ptr<GraphicsDevice> CreateGlDevice();

}  // namespace Tav
