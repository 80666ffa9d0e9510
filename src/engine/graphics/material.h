// A shader with values for its uniforms. The values are read at the moment of each draw, so one material can
// be changed and drawn again within a frame. A keyword counts if it is on here or globally.
#pragma once

#include <optional>

#include "engine/graphics/shader.h"

namespace Tav {

class Material : public Asset, public PropertySet {
public:
    explicit Material(Ptr<Shader> shader = nullptr) : shader(std::move(shader)) {}

    /// Throws if there is no shader of that name.
    static Ptr<Material> Create(std::string_view shaderName);
    /// One shared material for each shader, with no values of its own; not to be changed. Null for no shader.
    static Ptr<Material> Default(std::string_view shaderName);
    Ptr<Material> Clone() const;

    /// Swapping it keeps the values. Without one, nothing is drawn.
    Ptr<Shader> shader;

    /// The shader's, unless it was overridden.
    int renderQueue() const;
    /// A negative queue ends the override.
    void SetRenderQueue(int queue) { queue_ = queue; }
    int passCount() const { return shader ? shader->passCount() : 0; }

    // The material's own value, else the shader's default, else zero, identity or null.
    float GetFloat(PropertyId id) const { return GetVector(id).x; }
    Color GetColor(PropertyId id) const { return Color(GetVector(id)); }
    Vector4 GetVector(PropertyId id) const;
    Matrix4x4 GetMatrix(PropertyId id) const;
    Ptr<Texture> GetTexture(PropertyId id) const;
    /// Whether the shader has a uniform of that name.
    bool HasProperty(PropertyId id) const;

    // The two halves of the vector "<texture>_ST", which starts as scale (1, 1) and offset (0, 0).
    Vector2 GetTextureScale(PropertyId texture) const;
    Vector2 GetTextureOffset(PropertyId texture) const;
    void SetTextureScale(PropertyId texture, Vector2 scale);
    void SetTextureOffset(PropertyId texture, Vector2 offset);

    /// "_Color".
    Color color() const;
    void SetMainColor(Color color);
    /// "_MainTex".
    Ptr<Texture> mainTexture() const;
    void SetMainTexture(Ptr<Texture> texture);

    /// Makes this material and pass the ones that `Graphics` draws with. Throws if there is no such pass.
    void SetPass(int pass);

private:
    int queue_ = -1;
};

}  // namespace Tav
