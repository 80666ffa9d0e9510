// Shader programs as the assets describe them (docs/graphics.md), and the values that all of them share.
// A uniform takes the material's value, else the global one, else the shader's default, else zero.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/resources/asset.h"
#include "runtime/math/color.h"
#include "runtime/math/matrix.h"

namespace Tav {

class Texture;
struct ShaderDefinition;

/// The name of a uniform or keyword, interned for the life of the process. Making one from text costs a hash
/// look-up, so code that runs every frame keeps it in a constant.
class PropertyId {
public:
    PropertyId() = default;
    PropertyId(std::string_view name);
    PropertyId(const char* name) : PropertyId(std::string_view(name)) {}
    PropertyId(const std::string& name) : PropertyId(std::string_view(name)) {}

    const std::string& name() const;
    /// Small and dense; 0 is the empty name.
    size_t index() const { return index_; }

    bool operator==(const PropertyId&) const = default;

private:
    uint32_t index_ = 0;
};

/// Uniform values and keywords by name. Floats, vectors and colours are views of the same four numbers.
class PropertySet {
public:
    void SetFloat(PropertyId id, float value) { SetVector(id, {value, 0, 0, 0}); }
    void SetColor(PropertyId id, Color value) { SetVector(id, value.ToVector()); }
    void SetVector(PropertyId id, Vector4 value);
    void SetMatrix(PropertyId id, const Matrix4x4& value);
    /// Null takes the value away.
    void SetTexture(PropertyId id, Ptr<Texture> texture);

    void EnableKeyword(PropertyId keyword) { SetKeyword(keyword, true); }
    void DisableKeyword(PropertyId keyword) { SetKeyword(keyword, false); }
    void SetKeyword(PropertyId keyword, bool enabled);
    bool IsKeywordEnabled(PropertyId keyword) const;

    // Null for what was never set. The pointer lasts until the next change.
    const Vector4* FindVector(PropertyId id) const;
    const Matrix4x4* FindMatrix(PropertyId id) const;
    const Ptr<Texture>* FindTexture(PropertyId id) const;

private:
    std::vector<std::pair<PropertyId, Vector4>> vectors_;
    std::vector<std::pair<PropertyId, Matrix4x4>> matrices_;
    std::vector<std::pair<PropertyId, Ptr<Texture>>> textures_;
    std::vector<PropertyId> keywords_;
};

/// Lower queues are drawn first: front to back up to `LastOpaque`, back to front above it.
namespace RenderQueue {
constexpr int Background = 1000;
constexpr int Geometry = 2000;
constexpr int AlphaTest = 2450;
constexpr int LastOpaque = 2500;
constexpr int Transparent = 3000;
constexpr int Overlay = 4000;
}  // namespace RenderQueue

/// Each combination of keywords is compiled when it is first drawn with. One that does not compile is logged
/// once and draws nothing.
class Shader : public Asset {
public:
    explicit Shader(std::unique_ptr<ShaderDefinition> definition);
    ~Shader() override;

    /// By the name in its file, such as "Kel/Lit". Null if there is none.
    static Ptr<Shader> Find(std::string_view name);
    /// Throws if there is none.
    static Ptr<Shader> Require(std::string_view name);
    static std::vector<Ptr<Shader>> All();
    /// The global uniforms and keywords. They belong to the engine.
    static PropertySet& globals();

    int renderQueue() const;
    /// Of the first sub-shader, which is the one that materials draw with.
    int passCount() const;
    /// The value of a tag of the first sub-shader; empty if it has none.
    std::string_view GetTag(std::string_view tag) const;

    /// Compiles every pass without keywords and with each single one, for single draws and, where the pass
    /// allows them, for instanced ones. Throws the compiler's message.
    void Validate();

    ShaderDefinition& definition() const { return *definition_; }

private:
    std::unique_ptr<ShaderDefinition> definition_;
};

}  // namespace Tav
