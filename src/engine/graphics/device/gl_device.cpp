/*
 * Implements the engine's graphics device on OpenGL ES 3: it allocates textures and meshes,
 * compiles programs and turns clear and draw commands into GL calls. GlDevice keeps a shadow of
 * the driver's state and passes a setting on when it differs from the shadow, so GL calls made
 * elsewhere on the same context would put the two out of step. A draw sends uniforms and binds
 * samplers first, which may blit between framebuffers, then binds its target, sets the fixed state
 * and issues the call. Multisampled targets are drawn to as renderbuffers and resolved into their
 * textures lazily. Textures and meshes are freed through the device, so that its shadow and
 * framebuffer table forget them.
 */
#include <GLES3/gl3.h>
#include <fmt/format.h>

#include <algorithm>
#include <cstddef>
#include <map>

#include "engine/graphics/device/device.h"

namespace Tav {
namespace {

constexpr int kTextureUnits = 16;
/// Uploads go through the last unit, which no program is given.
constexpr int kUploadUnit = kTextureUnits - 1;

// These places must match the locations the vertex shaders declare. UV sets count up from kUv0,
// which is 4, and the instance channels begin at 7, so sets 0 to 2 fit at places 4 to 6 and a
// fourth would collide with the model matrix.
enum Attribute : GLuint { kPosition, kNormal, kTangent, kColor, kUv0 };
/// Where the copies of an instanced draw are read from: a matrix takes one place for each column.
enum InstanceAttribute : GLuint { kInstanceModel = 7, kInstanceNormalMatrix = 11, kInstanceColor = 14 };

// One vertex attribute fed from InstanceData: its place, its number of floats and its byte offset
// within the struct.
struct InstanceChannel {
    GLuint attribute;
    int components;
    size_t offset;
};
// A matrix attribute is filled column by column, so InstanceData must hold its matrices in column
// order: the second model column starts 4 floats, or 16 bytes, after the first. Uniform matrices
// differ, as SendNumbers has them transposed.
constexpr InstanceChannel kInstanceChannels[] = {
    {kInstanceModel, 4, offsetof(InstanceData, model)},
    {kInstanceModel + 1, 4, offsetof(InstanceData, model) + 4 * sizeof(float)},
    {kInstanceModel + 2, 4, offsetof(InstanceData, model) + 8 * sizeof(float)},
    {kInstanceModel + 3, 4, offsetof(InstanceData, model) + 12 * sizeof(float)},
    {kInstanceNormalMatrix, 3, offsetof(InstanceData, normalMatrix)},
    {kInstanceNormalMatrix + 1, 3, offsetof(InstanceData, normalMatrix) + 3 * sizeof(float)},
    {kInstanceNormalMatrix + 2, 3, offsetof(InstanceData, normalMatrix) + 6 * sizeof(float)},
    {kInstanceColor, 4, offsetof(InstanceData, rendererColor)},
};

// Indexed by the enumerations of device.h.
constexpr GLenum kBlendFactors[] = {
    GL_ZERO,      GL_ONE,
    GL_SRC_COLOR, GL_ONE_MINUS_SRC_COLOR,
    GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA,
    GL_DST_COLOR, GL_ONE_MINUS_DST_COLOR,
    GL_DST_ALPHA, GL_ONE_MINUS_DST_ALPHA,
};
constexpr GLenum kBlendOperations[] = {GL_FUNC_ADD, GL_FUNC_SUBTRACT, GL_FUNC_REVERSE_SUBTRACT, GL_MIN,
                                       GL_MAX};
constexpr GLenum kDepthTests[] = {GL_NEVER,   GL_LESS,     GL_EQUAL,  GL_LEQUAL,
                                  GL_GREATER, GL_NOTEQUAL, GL_GEQUAL, GL_ALWAYS};

// The three GL names of one format: how the texture is stored, and which channels and number type
// an upload supplies. ES accepts only certain combinations of them, so they have to be changed
// together.
struct PixelFormat {
    GLenum storage;
    GLenum channels;
    GLenum type;
};
constexpr PixelFormat kPixelFormats[] = {
    {GL_RGBA8, GL_RGBA, GL_UNSIGNED_BYTE},
    {GL_R8, GL_RED, GL_UNSIGNED_BYTE},
    {GL_RGBA32F, GL_RGBA, GL_FLOAT},
};

// Reads a table by the numeric value of an enumerator. There is no range check, so each table
// needs an entry for every enumerator in use, in the order of the enumeration.
template <class T, size_t N, class Enum>
const T& Lookup(const T (&table)[N], Enum value) {
    return table[static_cast<size_t>(value)];
}

void SetEnabled(GLenum capability, bool enabled) {
    enabled ? glEnable(capability) : glDisable(capability);
}

/// Stores the value, and tells whether the driver has to hear of it.
template <class T>
bool Changes(std::optional<T>& cached, const T& value) {
    // An empty optional equals no value, so the first call after construction or a reset reports a
    // change and the driver is told.
    if (cached == value) return false;
    cached = value;
    return true;
}

class GlDevice;

/// The colour or the depth buffer of a texture.
struct GlBuffer {
    GLuint texture = 0;
    GLuint multisampled = 0;    ///< The renderbuffer that is drawn to in place of the texture.
    bool isUnresolved = false;  ///< The renderbuffer is newer than the texture.
};

// A texture with up to two buffers, colour and depth, each of which may have a multisampled
// renderbuffer beside it. It refers to its device for freeing and does not own it.
class GlTexture : public DeviceTexture {
public:
    GlTexture(const Ptr<DeviceLife>& life, const TextureLayout& layout, GlDevice& device)
        : DeviceTexture(life, layout), device_(device) {}
    ~GlTexture() override;

    // The target that the colour buffer is bound to. The depth buffer is allocated as a plain 2D
    // texture even when the colour is a cube.
    GLenum kind() const { return layout.isCube ? GL_TEXTURE_CUBE_MAP : GL_TEXTURE_2D; }
    /// The buffer that shaders read.
    GlBuffer& sampled() { return hasColor() ? color : depth; }

    GlBuffer color;
    GlBuffer depth;
    // Filter and wrap belong to the texture object in GL, so they are remembered here and not per
    // unit. Empty until the first use in a sampler, which makes that use send the parameters.
    std::optional<std::pair<FilterMode, WrapMode>> sampling;
    /// Read in its place by draws that have it as their target.
    std::unique_ptr<GlTexture> copy;
    // Cleared by BindTarget when the sampled buffer is about to be written, so the next draw that
    // needs the copy refreshes it.
    bool isCopyCurrent = false;

private:
    GlDevice& device_;
};

// A vertex array with one vertex and one index buffer. The names exist from construction, but the
// buffers have no storage until UploadMesh.
class GlMesh : public DeviceMesh {
public:
    GlMesh(const Ptr<DeviceLife>& life, GlDevice& device) : DeviceMesh(life), device_(device) {
        glGenVertexArrays(1, &vertexArray);
        glGenBuffers(2, buffers);
    }
    ~GlMesh() override;

    GLuint vertexArray = 0;
    GLuint buffers[2] = {};  ///< Vertices and indices.
    // Set by the first upload; later ones are then hinted to the driver as streaming data.
    bool wasUploaded = false;

private:
    GlDevice& device_;
};

class GlProgram : public DeviceProgram {
public:
    // What the device keeps for one active uniform. The slots run parallel to the program's
    // uniforms and to the values of a draw command, so one index serves all three.
    struct Slot {
        GLint location = -1;
        // Stays -1 for anything that is not a sampler, which is how SetUniforms tells the two
        // apart.
        int textureUnit = -1;
        std::array<float, 16> numbers{};  ///< As last sent; a new program's uniforms are zero.
    };

    explicit GlProgram(const Ptr<DeviceLife>& life) : DeviceProgram(life) {}
    // A program that is still in use is freed by the driver once another one takes its place.
    ~GlProgram() override {
        if (isAlive()) glDeleteProgram(name);
    }

    const GLuint name = glCreateProgram();
    std::vector<Slot> slots;
};

// Compiles one stage and attaches it to the program, or throws with the driver's log. The log is
// read before the shader is released, and is cut at 4095 characters.
void AttachStage(GLuint program, GLenum stage, const std::string& source) {
    const GLuint shader = glCreateShader(stage);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint isCompiled = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &isCompiled);
    char log[4096] = {};
    glGetShaderInfoLog(shader, sizeof log, nullptr, log);
    glAttachShader(program, shader);
    // Deleting an attached shader only marks it: it lives as long as the program holds it. Doing
    // this before the check means a failed stage goes away with its program too.
    glDeleteShader(shader);
    if (!isCompiled) {
        throw Exception(fmt::format("{} stage: {}", stage == GL_VERTEX_SHADER ? "vertex" : "fragment", log));
    }
}

// Turns what the driver reports about a uniform into the engine's description. Types outside the
// table and arrays of more than one element are refused with an exception, so a program that uses
// them fails to compile instead of drawing with unset values.
Uniform DescribeUniform(std::string_view name, GLenum type, GLint arraySize) {
    constexpr std::pair<GLenum, UniformType> kTypes[] = {
        {GL_FLOAT, UniformType::Float},
        {GL_FLOAT_VEC2, UniformType::Vector2},
        {GL_FLOAT_VEC3, UniformType::Vector3},
        {GL_FLOAT_VEC4, UniformType::Vector4},
        {GL_INT, UniformType::Int},
        {GL_BOOL, UniformType::Int},
        {GL_FLOAT_MAT3, UniformType::Matrix3},
        {GL_FLOAT_MAT4, UniformType::Matrix4},
        {GL_SAMPLER_2D, UniformType::Texture},
        {GL_SAMPLER_CUBE, UniformType::CubeTexture},
    };
    const auto* found = std::ranges::find(kTypes, type, &std::pair<GLenum, UniformType>::first);
    if (found == std::end(kTypes) || arraySize != 1) {
        throw NotSupportedException(fmt::format("the uniform {} has a type that cannot be set", name));
    }
    Uniform uniform;
    uniform.id = name;
    uniform.type = found->second;
    uniform.isScaleOffset = name.ends_with("_ST");
    constexpr std::string_view kTexelSize = "_TexelSize";
    // The texture's name is what precedes the suffix: "_MainTex_TexelSize" has 18 characters and
    // the suffix 10, which leaves "_MainTex".
    if (name.ends_with(kTexelSize)) uniform.texelSizeOf = name.substr(0, name.size() - kTexelSize.size());
    return uniform;
}

// Acts on the program in use, so glUseProgram must come first. Matrices are passed with
// transposition on, as their numbers lie row by row. An integer travels as a float and is rounded,
// so 2.0 is sent as 2. Samplers send nothing, because ListUniforms fixes their unit for good.
void SendNumbers(GLint location, UniformType type, const float* numbers) {
    switch (type) {
        case UniformType::Float: return glUniform1fv(location, 1, numbers);
        case UniformType::Vector2: return glUniform2fv(location, 1, numbers);
        case UniformType::Vector3: return glUniform3fv(location, 1, numbers);
        case UniformType::Vector4: return glUniform4fv(location, 1, numbers);
        case UniformType::Int: return glUniform1i(location, Mathf::RoundToInt(numbers[0]));
        case UniformType::Matrix3: return glUniformMatrix3fv(location, 1, GL_TRUE, numbers);
        case UniformType::Matrix4: return glUniformMatrix4fv(location, 1, GL_TRUE, numbers);
        case UniformType::Texture:
        case UniformType::CubeTexture: return;
    }
}

// Needs its context to be current for every call, construction included. Helpers that change GL
// state go through the cached members below; the read framebuffer, the array buffer and the
// renderbuffer binding are not cached, so their users bind them anew.
class GlDevice final : public GraphicsDevice {
public:
    GlDevice() {
        capabilities.api = reinterpret_cast<const char*>(glGetString(GL_VERSION));
        capabilities.driver = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
        for (const char* mark : {"llvmpipe", "softpipe", "SwiftShader"}) {
            capabilities.isSoftware |= capabilities.driver.find(mark) != std::string::npos;
        }
        glGetIntegerv(GL_MAX_TEXTURE_SIZE, &capabilities.maxTextureSize);
        glGetIntegerv(GL_MAX_SAMPLES, &capabilities.maxSamples);
        // Rows of pixels are taken as tightly packed. With the default alignment of 4, an R8 image
        // 3 pixels wide would be read as if each row took 4 bytes.
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glDisable(GL_DITHER);
        // A mesh without normals or colours has those arrays disabled and reads these constants: a
        // normal pointing up and opaque white. They belong to the context and not to a vertex
        // array, so setting them once serves all meshes.
        glVertexAttrib3f(kNormal, 0, 1, 0);
        glVertexAttrib4f(kColor, 1, 1, 1, 1);
    }
    ~GlDevice() override { glDeleteBuffers(1, &instanceBuffer_); }
    GlDevice(const GlDevice&) = delete;
    GlDevice& operator=(const GlDevice&) = delete;

    std::unique_ptr<DeviceTexture> CreateTexture(const TextureLayout& layout) override {
        return Allocate(layout);
    }

    // Replaces a rectangle of one level of a 2D colour texture. The row length counts pixels from
    // one source row to the next, so a 16 pixel wide area can be cut from a 64 pixel wide image by
    // passing 64; 0 means the rows are as wide as the area.
    void UploadTexture(DeviceTexture& texture, int level, RectInt area, const void* pixels,
                       int rowLength) override {
        const PixelFormat& format = Lookup(kPixelFormats, texture.layout.format);
        BindForEditing(kUploadUnit, GL_TEXTURE_2D, static_cast<GlTexture&>(texture).color.texture);
        glPixelStorei(GL_UNPACK_ROW_LENGTH, rowLength);
        glTexSubImage2D(GL_TEXTURE_2D, level, area.x, area.y, area.width, area.height, format.channels,
                        format.type, pixels);
        // The setting is global to the context, so it goes back to 0 for uploads that expect
        // packed rows.
        glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    }

    // Reads the whole colour buffer as four bytes a pixel, so the span must hold width * height *
    // 4 bytes: 16384 for a 64 by 64 texture. A multisampled buffer is resolved first, because the
    // read is made from the texture.
    void ReadPixels(DeviceTexture& source, std::span<uint8_t> pixels) override {
        auto& texture = static_cast<GlTexture&>(source);
        Resolve(texture, texture.color);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, Framebuffer({.color = &texture}));
        glReadPixels(0, 0, texture.layout.width, texture.layout.height, GL_RGBA, GL_UNSIGNED_BYTE,
                     pixels.data());
    }

    std::unique_ptr<DeviceMesh> CreateMesh() override { return std::make_unique<GlMesh>(life_, *this); }

    void UploadMesh(DeviceMesh& target, const MeshData& data) override {
        auto& mesh = static_cast<GlMesh&>(target);
        // The vertex array records the attribute pointers and the index buffer binding made below.
        // Without this, the upload would overwrite those of the mesh that was bound last.
        if (Changes(vertexArray_, mesh.vertexArray)) glBindVertexArray(mesh.vertexArray);
        glBindBuffer(GL_ARRAY_BUFFER, mesh.buffers[0]);
        staging_.clear();
        // Channels lie one after another, not interleaved. For 4 vertices the positions take bytes
        // 0 to 47, the normals start at 48, the tangents at 96 and the colours at 160. The
        // pointers may be set before glBufferData, since they record just the buffer's name and an
        // offset.
        StageChannel(kPosition, 3, GL_FLOAT, std::as_bytes(std::span(data.vertices)));
        StageChannel(kNormal, 3, GL_FLOAT, std::as_bytes(std::span(data.normals)));
        StageChannel(kTangent, 4, GL_FLOAT, std::as_bytes(std::span(data.tangents)));
        StageChannel(kColor, 4, GL_UNSIGNED_BYTE, std::as_bytes(std::span(data.colors)));
        for (GLuint set = 0; set < data.uv.size(); ++set) {
            StageChannel(kUv0 + set, 4, GL_FLOAT, std::as_bytes(std::span(data.uv[set])));
        }
        const GLenum usage = std::exchange(mesh.wasUploaded, true) ? GL_STREAM_DRAW : GL_STATIC_DRAW;
        glBufferData(GL_ARRAY_BUFFER, std::ssize(staging_), staging_.data(), usage);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mesh.buffers[1]);
        // Indices are 32 bits wide, which Draw relies on when it passes GL_UNSIGNED_INT.
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, std::ssize(data.triangles) * 4, data.triangles.data(), usage);
    }

    // Builds a program and lists its uniforms. Any failure throws, and the unique pointer then
    // deletes the half-made program along with its attached stages.
    std::unique_ptr<DeviceProgram> Compile(const std::string& vertex, const std::string& fragment) override {
        auto program = std::make_unique<GlProgram>(life_);
        AttachStage(program->name, GL_VERTEX_SHADER, vertex);
        AttachStage(program->name, GL_FRAGMENT_SHADER, fragment);
        glLinkProgram(program->name);
        GLint isLinked = 0;
        glGetProgramiv(program->name, GL_LINK_STATUS, &isLinked);
        if (!isLinked) {
            char log[4096] = {};
            glGetProgramInfoLog(program->name, sizeof log, nullptr, log);
            throw Exception(log);
        }
        ListUniforms(*program);
        return program;
    }

    // Clears the requested buffers that the target has, and does nothing if none is left. Past the
    // early return at least one of the two textures exists, so the layout can be read.
    void Clear(const DeviceTarget& target, RectInt area, std::optional<Color> color, bool depth) override {
        const bool clearsColor = color && target.color;
        const bool clearsDepth = depth && target.depth;
        if (!clearsColor && !clearsDepth) return;
        BindTarget(target, clearsColor, clearsDepth);
        const TextureLayout& layout = (target.color ? target.color : target.depth)->layout;
        // A software rasteriser draws a scissored clear as a quad, however large the scissor is.
        const bool isWhole = area == RectInt{0, 0, layout.width, layout.height};
        SetScissor(isWhole ? std::nullopt : std::optional(area));
        if (clearsColor) {
            // glClear obeys the colour mask, the depth mask and the scissor, so each is set for
            // this call and not left as the last draw had it. The next draw sets its own again
            // through the cache.
            SetColorMask(RenderState::AllChannels);
            glClearColor(color->r, color->g, color->b, color->a);
        }
        if (clearsDepth && Changes(depthWrite_, true)) glDepthMask(GL_TRUE);
        glClear((clearsColor ? GL_COLOR_BUFFER_BIT : 0) | (clearsDepth ? GL_DEPTH_BUFFER_BIT : 0));
    }

    // The program, the mesh and at least one target texture must be present, and values needs an
    // entry for each uniform of the program.
    void Draw(const DrawCommand& command) override {
        auto& program = static_cast<GlProgram&>(*command.program);
        if (Changes(program_, program.name)) glUseProgram(program.name);
        // Must come before BindTarget. Binding a sampler may resolve or copy a texture, which
        // switches the framebuffer and the scissor. It also lets a copy of the target be taken
        // before BindTarget marks that copy as outdated.
        SetUniforms(program, command);
        BindTarget(command.target, command.state.colorMask != 0, command.state.depthWrite);

        const RectInt view = command.viewport;
        if (Changes(viewport_, view)) glViewport(view.x, view.y, view.width, view.height);
        SetScissor(command.scissor);
        SetState(command.state);
        // Clockwise triangles face the viewer. A mirroring transform reverses the winding on
        // screen, so the front face is swapped with it and culling keeps removing the same side.
        if (Changes(mirrored_, command.mirrored)) glFrontFace(command.mirrored ? GL_CCW : GL_CW);

        const GLuint vertexArray = static_cast<GlMesh*>(command.mesh)->vertexArray;
        if (Changes(vertexArray_, vertexArray)) glBindVertexArray(vertexArray);
        // GL takes the start as a byte offset into the bound index buffer: a first index of 6
        // becomes 24.
        const auto* offset = reinterpret_cast<const void*>(command.firstIndex * sizeof(uint32_t));
        if (command.instances.empty()) {
            glDrawElements(GL_TRIANGLES, command.indexCount, GL_UNSIGNED_INT, offset);
            return;
        }
        BindInstances(command.instances);
        glDrawElementsInstanced(GL_TRIANGLES, command.indexCount, GL_UNSIGNED_INT, offset,
                                static_cast<GLsizei>(command.instances.size()));
        // The mesh's vertex array keeps its own channels only, so that a single draw reads no stale copies.
        for (const InstanceChannel& channel : kInstanceChannels)
            glDisableVertexAttribArray(channel.attribute);
    }

    // Copies the screen texture to the window's framebuffer, stretched to the area without
    // smoothing. If the area leaves part of the window bare, the window is blackened first.
    void Present(DeviceTexture& screen, RectInt area, bool coversWindow) override {
        // Looked up before the window is bound, since making a new framebuffer binds it for
        // drawing.
        const GLuint source = Framebuffer({.color = &static_cast<GlTexture&>(screen)});
        BindFramebuffer(0);
        SetScissor(std::nullopt);
        SetColorMask(RenderState::AllChannels);
        if (!coversWindow) {
            glClearColor(0, 0, 0, 1);
            glClear(GL_COLOR_BUFFER_BIT);
        }
        glBindFramebuffer(GL_READ_FRAMEBUFFER, source);
        glBlitFramebuffer(0, 0, screen.layout.width, screen.layout.height, area.x, area.y,
                          area.x + area.width, area.y + area.height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    }

    void Flush() override { glFlush(); }
    void Finish() override { glFinish(); }

    // Hands over the errors gathered so far, those found by earlier allocations included, and
    // starts again with none.
    std::string TakeErrors() override {
        CollectErrors();
        return std::exchange(errors_, {});
    }

    // Deletes the texture's GL objects and every framebuffer that uses it. The table is keyed by
    // address, so an entry left behind could be found by a new texture placed at the same address.
    void Free(GlTexture& texture) {
        std::erase_if(framebuffers_, [&](const auto& entry) {
            const auto& [attachments, name] = entry;
            if (attachments.color != &texture && attachments.depth != &texture) return false;
            // Deleting the bound framebuffer makes GL fall back to the window's. The shadow
            // becomes unknown, so the next bind is sent even if the driver reuses the name.
            if (framebuffer_ == name) framebuffer_.reset();
            glDeleteFramebuffers(1, &name);
            return true;
        });
        for (GlBuffer* buffer : {&texture.color, &texture.depth}) {
            // GL unbinds a deleted texture from the current context's units, and the shadow
            // follows. Otherwise a new texture given the same name would pass for already bound.
            // Buffers that were never made have the name 0, which GL ignores on deletion.
            std::ranges::replace(boundTextures_, buffer->texture, 0u);
            glDeleteTextures(1, &buffer->texture);
            glDeleteRenderbuffers(1, &buffer->multisampled);
        }
    }

    void Free(GlMesh& mesh) {
        if (vertexArray_ == mesh.vertexArray) vertexArray_.reset();
        glDeleteVertexArrays(1, &mesh.vertexArray);
        glDeleteBuffers(2, mesh.buffers);
    }

private:
    // Key of the framebuffer table. The same textures have separate entries for multisampled and
    // plain drawing, and for each cube face.
    struct Attachments {
        GlTexture* color = nullptr;
        GlTexture* depth = nullptr;
        int cubeFace = 0;
        bool multisampled = false;

        auto operator<=>(const Attachments&) const = default;
    };

    /// Keeps the complaints of the driver for `TakeErrors`. True if it ran out of memory.
    bool CollectErrors() {
        bool isOutOfMemory = false;
        // The bound matters only when the context is lost, and every call reports that anew.
        for (int i = 0; i < 8; ++i) {
            const GLenum error = glGetError();
            if (error == GL_NO_ERROR) break;
            isOutOfMemory |= error == GL_OUT_OF_MEMORY;
            errors_ += fmt::format("{}GL error {:#x}", errors_.empty() ? "" : ", ", error);
        }
        return isOutOfMemory;
    }

    // Creates the buffers that the layout asks for. Returns null when the driver reports that
    // memory ran out, and what was already made is freed with the texture; other errors are
    // recorded and the texture is still returned.
    std::unique_ptr<GlTexture> Allocate(const TextureLayout& layout) {
        auto texture = std::make_unique<GlTexture>(life_, layout, *this);
        if (texture->hasColor()) {
            const GLenum storage = Lookup(kPixelFormats, layout.format).storage;
            AllocateBuffer(texture->color, layout, texture->kind(), storage);
        }
        if (texture->hasDepth()) {
            // More than 16 bits selects 24, so a request for 32 gets 24 and one for 16 or fewer
            // gets 16.
            const GLenum storage = layout.depthBits > 16 ? GL_DEPTH_COMPONENT24 : GL_DEPTH_COMPONENT16;
            AllocateBuffer(texture->depth, layout, GL_TEXTURE_2D, storage);
        }
        if (CollectErrors()) return nullptr;
        return texture;
    }

    // Gives a buffer its texture and, above one sample, a renderbuffer of the same size and
    // storage format. Resolving needs them to match, depth above all, which cannot be converted by
    // a blit.
    void AllocateBuffer(GlBuffer& buffer, const TextureLayout& layout, GLenum kind, GLenum storage) {
        glGenTextures(1, &buffer.texture);
        BindForEditing(kUploadUnit, kind, buffer.texture);
        // The storage is immutable: size, format and number of levels are fixed here. For a cube
        // this one call makes all six faces.
        glTexStorage2D(kind, layout.levels, storage, layout.width, layout.height);
        if (layout.samples > 1) {
            glGenRenderbuffers(1, &buffer.multisampled);
            glBindRenderbuffer(GL_RENDERBUFFER, buffer.multisampled);
            glRenderbufferStorageMultisample(GL_RENDERBUFFER, layout.samples, storage, layout.width,
                                             layout.height);
        }
    }

    /// Into the vertex array that is bound.
    void BindInstances(std::span<const InstanceData> instances) {
        if (instanceBuffer_ == 0) glGenBuffers(1, &instanceBuffer_);
        glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
        // The buffer is replaced as a whole for each instanced draw, so the driver can give it new
        // storage while earlier draws still read the old one.
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances.size_bytes()), instances.data(),
                     GL_STREAM_DRAW);
        for (const InstanceChannel& channel : kInstanceChannels) {
            glEnableVertexAttribArray(channel.attribute);
            glVertexAttribPointer(channel.attribute, channel.components, GL_FLOAT, GL_FALSE,
                                  sizeof(InstanceData), reinterpret_cast<const void*>(channel.offset));
            // A divisor of 1 moves the attribute on once per copy instead of once per vertex.
            glVertexAttribDivisor(channel.attribute, 1);
        }
    }

    // Appends one channel to the staging bytes and points the attribute at where it begins.
    // Expects the mesh's vertex array and vertex buffer to be bound. An empty channel is switched
    // off, so that a re-upload without it does not read the layout of the previous one.
    void StageChannel(GLuint attribute, int components, GLenum type, std::span<const std::byte> bytes) {
        if (bytes.empty()) return glDisableVertexAttribArray(attribute);
        glEnableVertexAttribArray(attribute);
        // A stride of 0 means the elements are tightly packed. Byte channels are normalised, so
        // 255 reaches the shader as 1.0.
        glVertexAttribPointer(attribute, components, type, type == GL_UNSIGNED_BYTE, 0,
                              reinterpret_cast<const void*>(staging_.size()));
        staging_.insert(staging_.end(), bytes.begin(), bytes.end());
    }

    // Records each active uniform and gives every sampler a unit of its own, counting from 0. The
    // program has to be in use, because glUniform1i writes to the current one.
    void ListUniforms(GlProgram& program) {
        program_ = program.name;
        glUseProgram(program.name);
        GLint count = 0;
        glGetProgramiv(program.name, GL_ACTIVE_UNIFORMS, &count);
        int nextUnit = 0;
        for (GLint i = 0; i < count; ++i) {
            char name[128] = {};
            GLint arraySize = 0;
            GLenum type = 0;
            glGetActiveUniform(program.name, i, sizeof name, nullptr, &arraySize, &type, name);
            const Uniform& uniform = program.uniforms.emplace_back(DescribeUniform(name, type, arraySize));
            GlProgram::Slot& slot = program.slots.emplace_back();
            slot.location = glGetUniformLocation(program.name, name);
            if (uniform.type == UniformType::Texture || uniform.type == UniformType::CubeTexture) {
                // Units 0 to 14 can be handed out; a sixteenth sampler would need the upload unit.
                if (nextUnit == kUploadUnit)
                    throw NotSupportedException("the shader samples too many textures");
                slot.textureUnit = nextUnit++;
                glUniform1i(slot.location, slot.textureUnit);
            }
        }
    }

    // Sends the numbers that differ from those last sent. GL keeps uniforms per program, so the
    // comparison stays valid after other programs were in use. Samplers are bound on every draw,
    // since units are shared between programs.
    void SetUniforms(GlProgram& program, const DrawCommand& command) {
        for (size_t i = 0; i < program.slots.size(); ++i) {
            GlProgram::Slot& slot = program.slots[i];
            const UniformValue& value = command.values[i];
            if (slot.textureUnit >= 0) {
                BindSampler(slot.textureUnit, value, command.target);
            } else if (slot.numbers != value.numbers) {
                slot.numbers = value.numbers;
                SendNumbers(slot.location, program.uniforms[i].type, value.numbers.data());
            }
        }
    }

    // Makes the unit active even when the texture is already bound there, because texture calls
    // act on the active unit. The shadow holds one name a unit, whether it is 2D or cube.
    void BindForEditing(int unit, GLenum kind, GLuint texture) {
        if (Changes(activeUnit_, unit)) glActiveTexture(GL_TEXTURE0 + unit);
        if (std::exchange(boundTextures_[unit], texture) != texture) glBindTexture(kind, texture);
    }

    // Binds the texture that the draw should read and brings its filter and wrap up to date. The
    // value must hold a texture.
    void BindSampler(int unit, const UniformValue& value, const DeviceTarget& target) {
        GlTexture& texture = Readable(static_cast<GlTexture&>(*value.texture), target);
        const GLuint name = texture.sampled().texture;
        const bool changesSampling = Changes(texture.sampling, {value.filter, value.wrap});
        // A changed sampling needs the unit active for glTexParameteri even if the texture is
        // already in place. With neither changed, no GL call is made.
        if (changesSampling || boundTextures_[unit] != name) BindForEditing(unit, texture.kind(), name);
        if (!changesSampling) return;

        const TextureFormat format = texture.layout.format;
        // 32-bit float textures cannot be filtered in plain ES 3; asking for it would make them
        // incomplete and they would sample as black.
        const bool filters = value.filter == FilterMode::Bilinear &&
                             (format == TextureFormat::RGBA8 || format == TextureFormat::R8);
        const GLint magnify = filters ? GL_LINEAR : GL_NEAREST;
        // Blending two levels would double the cost of every sample on a software rasteriser.
        const GLint mipFilter = capabilities.isSoftware ? GL_LINEAR_MIPMAP_NEAREST : GL_LINEAR_MIPMAP_LINEAR;
        const GLint wrap = value.wrap == WrapMode::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
        glTexParameteri(texture.kind(), GL_TEXTURE_MAG_FILTER, magnify);
        // Mip levels are used just for filtered textures that have more than one; otherwise the
        // base level is read.
        glTexParameteri(texture.kind(), GL_TEXTURE_MIN_FILTER,
                        filters && texture.layout.levels > 1 ? mipFilter : magnify);
        glTexParameteri(texture.kind(), GL_TEXTURE_WRAP_S, wrap);
        glTexParameteri(texture.kind(), GL_TEXTURE_WRAP_T, wrap);
    }

    /// The texture with its newest content, or a copy of it if the draw is about to write to it.
    GlTexture& Readable(GlTexture& texture, const DeviceTarget& target) {
        Resolve(texture, texture.sampled());
        const bool isAttached = (texture.hasColor() ? target.color : target.depth) == &texture;
        // A multisampled target is written through its renderbuffer, so the resolved texture is
        // free to be read. A cube is returned as it is, since the copy made below handles a single
        // 2D image.
        if (!isAttached || IsMultisampled(target) || texture.layout.isCube) return texture;
        if (!texture.copy) {
            TextureLayout layout = texture.layout;
            // The copy holds just the sampled buffer, without samples. It keeps the format and
            // size, so the draw cannot tell it from the original.
            layout.isTarget = false;
            layout.samples = 0;
            if (texture.hasColor()) layout.depthBits = 0;
            texture.copy = Allocate(layout);
            if (!texture.copy) return texture;
        }
        // One copy serves following draws until the target is written again.
        if (!std::exchange(texture.isCopyCurrent, true)) {
            CopyBuffer(texture, *texture.copy, texture.hasColor(), false);
        }
        return *texture.copy;
    }

    // Brings the texture up to date with its renderbuffer. Costs nothing when the flag is down, so
    // callers need not check first.
    void Resolve(GlTexture& texture, GlBuffer& buffer) {
        if (std::exchange(buffer.isUnresolved, false)) {
            CopyBuffer(texture, texture, &buffer == &texture.color, true);
        }
    }

    // Copies the base level of one buffer at full size. Source and destination may be the same
    // texture, as in a resolve, where the renderbuffer is read and the texture written. It changes
    // the framebuffer and the scissor, so callers bind their target afterwards.
    void CopyBuffer(GlTexture& from, GlTexture& to, bool isColor, bool fromMultisampled) {
        const auto framebufferOf = [&](GlTexture* texture, bool multisampled) {
            return Framebuffer({isColor ? texture : nullptr, isColor ? nullptr : texture, 0, multisampled});
        };
        // Both framebuffers are looked up before the read binding is set, since a lookup may
        // create one and bind it for drawing.
        const GLuint source = framebufferOf(&from, fromMultisampled);
        BindFramebuffer(framebufferOf(&to, false));
        glBindFramebuffer(GL_READ_FRAMEBUFFER, source);
        // A blit is clipped by the scissor, and one left from an earlier draw would leave part of
        // the copy stale.
        SetScissor(std::nullopt);
        const int width = from.layout.width;
        const int height = from.layout.height;
        glBlitFramebuffer(0, 0, width, height, 0, 0, width, height,
                          isColor ? GL_COLOR_BUFFER_BIT : GL_DEPTH_BUFFER_BIT, GL_NEAREST);
    }

    /// A pair whose sample counts differ is drawn to without multisampling.
    static bool IsMultisampled(const DeviceTarget& target) {
        const int samples = (target.color ? target.color : target.depth)->layout.samples;
        return samples > 1 && (!target.depth || target.depth->layout.samples == samples);
    }

    // Prepares the attached buffers for writing, then binds their framebuffer. The order matters,
    // because Resolve binds framebuffers of its own.
    void BindTarget(const DeviceTarget& target, bool writesColor, bool writesDepth) {
        const Attachments attachments{static_cast<GlTexture*>(target.color),
                                      static_cast<GlTexture*>(target.depth), target.cubeFace,
                                      IsMultisampled(target)};
        const auto prepare = [&](GlTexture& texture, GlBuffer& buffer, bool isWritten) {
            // Plain drawing goes straight into the texture, so samples still waiting in the
            // renderbuffer have to be brought over first, even for a buffer that is just tested
            // against.
            if (!attachments.multisampled) Resolve(texture, buffer);
            if (!isWritten) return;
            buffer.isUnresolved = attachments.multisampled;
            // Just the buffer that shaders read counts: writing the depth of a texture that has
            // colour leaves its copy valid.
            if (&buffer == &texture.sampled()) texture.isCopyCurrent = false;
        };
        if (attachments.color) prepare(*attachments.color, attachments.color->color, writesColor);
        if (attachments.depth) prepare(*attachments.depth, attachments.depth->depth, writesDepth);
        BindFramebuffer(Framebuffer(attachments));
    }

    // Finds the framebuffer for a set of attachments, or makes it on first use. A new entry has
    // the name 0, which GL never generates, so 0 means it is yet to be made. Making one leaves it
    // bound for drawing.
    GLuint Framebuffer(const Attachments& attachments) {
        GLuint& name = framebuffers_[attachments];
        if (name != 0) return name;
        glGenFramebuffers(1, &name);
        BindFramebuffer(name);
        const auto attach = [&](GLenum point, const GlBuffer& buffer, GLenum face) {
            if (attachments.multisampled) {
                glFramebufferRenderbuffer(GL_DRAW_FRAMEBUFFER, point, GL_RENDERBUFFER, buffer.multisampled);
            } else {
                glFramebufferTexture2D(GL_DRAW_FRAMEBUFFER, point, face, buffer.texture, 0);
            }
        };
        if (const GlTexture* color = attachments.color) {
            // The six face constants are consecutive, so face 3 is GL_TEXTURE_CUBE_MAP_POSITIVE_X
            // + 3, the negative Y face.
            const GLenum cubeFace = GL_TEXTURE_CUBE_MAP_POSITIVE_X + attachments.cubeFace;
            attach(GL_COLOR_ATTACHMENT0, color->color, color->layout.isCube ? cubeFace : GL_TEXTURE_2D);
        }
        if (attachments.depth) attach(GL_DEPTH_ATTACHMENT, attachments.depth->depth, GL_TEXTURE_2D);
        return name;
    }

    // Binds for drawing only. The read binding is separate and is set directly by the methods that
    // read.
    void BindFramebuffer(GLuint name) {
        if (Changes(framebuffer_, name)) glBindFramebuffer(GL_DRAW_FRAMEBUFFER, name);
    }

    // No area switches the test off. The rectangle is cached apart from the switch, so turning the
    // test back on with the same area sends no glScissor.
    void SetScissor(std::optional<RectInt> area) {
        if (Changes(scissors_, area.has_value())) SetEnabled(GL_SCISSOR_TEST, area.has_value());
        if (area && Changes(scissor_, *area)) glScissor(area->x, area->y, area->width, area->height);
    }

    // The low four bits stand for red, green, blue and alpha: 7 writes the colours and leaves
    // alpha alone.
    void SetColorMask(int mask) {
        if (Changes(colorMask_, mask))
            glColorMask(mask & 1, (mask >> 1) & 1, (mask >> 2) & 1, (mask >> 3) & 1);
    }

    void SetState(const RenderState& state) {
        if (const BlendState& blend = state.blend; Changes(blend_, blend)) {
            // The default blend state counts as no blending, so opaque draws run with it switched
            // off.
            SetEnabled(GL_BLEND, blend != BlendState());
            glBlendEquation(Lookup(kBlendOperations, blend.operation));
            glBlendFuncSeparate(Lookup(kBlendFactors, blend.source), Lookup(kBlendFactors, blend.destination),
                                Lookup(kBlendFactors, blend.sourceAlpha),
                                Lookup(kBlendFactors, blend.destinationAlpha));
        }
        // Switching the test off also stops depth from being written.
        const bool usesDepth = state.depthWrite || state.depthTest != DepthTest::Always;
        if (Changes(usesDepth_, usesDepth)) SetEnabled(GL_DEPTH_TEST, usesDepth);
        if (Changes(depthTest_, state.depthTest)) glDepthFunc(Lookup(kDepthTests, state.depthTest));
        if (Changes(depthWrite_, state.depthWrite)) glDepthMask(state.depthWrite);
        if (Changes(cull_, state.cull)) {
            SetEnabled(GL_CULL_FACE, state.cull != CullMode::Off);
            glCullFace(state.cull == CullMode::Front ? GL_FRONT : GL_BACK);
        }
        if (Changes(depthOffset_, state.depthOffset)) {
            SetEnabled(GL_POLYGON_OFFSET_FILL, state.depthOffset != Vector2::zero);
            glPolygonOffset(state.depthOffset.x, state.depthOffset.y);
        }
        SetColorMask(state.colorMask);
    }

    std::map<Attachments, GLuint> framebuffers_;
    std::vector<std::byte> staging_;
    GLuint instanceBuffer_ = 0;  ///< Made at the first instanced draw.
    std::string errors_;

    // What the driver was last told.
    std::array<GLuint, kTextureUnits> boundTextures_{};
    // Empty means unknown, so the next setting is sent whatever it is. The bound textures start at
    // 0 instead, which is what a new context has.
    std::optional<GLuint> framebuffer_, program_, vertexArray_;
    std::optional<int> activeUnit_, colorMask_;
    std::optional<RectInt> viewport_, scissor_;
    std::optional<bool> scissors_, usesDepth_, depthWrite_, mirrored_;
    std::optional<BlendState> blend_;
    std::optional<DepthTest> depthTest_;
    std::optional<CullMode> cull_;
    std::optional<Vector2> depthOffset_;
};

// Defined after GlDevice, because Free needs the complete class. The device is touched only while
// isAlive() holds. The copy is a member, so it is destroyed after this body and frees itself in
// the same way.
GlTexture::~GlTexture() {
    if (isAlive()) device_.Free(*this);
}

GlMesh::~GlMesh() {
    if (isAlive()) device_.Free(*this);
}

}  // namespace

// A GL context must be current on the calling thread, since the constructor queries the driver at
// once.
std::unique_ptr<GraphicsDevice> CreateGlDevice() {
    return std::make_unique<GlDevice>();
}

}  // namespace Tav
