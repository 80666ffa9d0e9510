/*
 * Looks up and changes the values that a shader's uniforms get from a material. The readers go
 * through ValueOf, which tries the material's own properties first and the shader's defaults
 * second. Texture scale and offset share one vector, so each of their setters reads the other half
 * back before it writes. SetPass hands the material over to the drawing state, from which later
 * draws take it.
 */
#include "engine/graphics/material.h"

#include "engine/graphics/graphics_system.h"
#include "engine/graphics/shaders/shader_library.h"

namespace Tav {
namespace {

const PropertyId kColor = "_Color";
const PropertyId kMainTex = "_MainTex";

// For example, "_MainTex" gives "_MainTex_ST".
PropertyId ScaleOffsetOf(PropertyId texture) {
    return texture.name() + "_ST";
}

/// The material's own value, else its shader's default.
template <class T>
T ValueOf(const Material& material, const T* (PropertySet::*find)(PropertyId) const, PropertyId id,
          T fallback = {}) {
    // The member pointer `find` picks the kind of property, so one lookup order serves vectors,
    // matrices and textures. Without a shader the search ends at `fallback`.
    const T* value = (material.*find)(id);
    if (!value && material.shader) value = (material.shader->definition().defaults.*find)(id);
    return value ? *value : fallback;
}

Vector4 ScaleOffset(const Material& material, PropertyId texture) {
    return ValueOf(material, &PropertySet::FindVector, ScaleOffsetOf(texture), Vector4(1, 1, 0, 0));
}

}  // namespace

Ptr<Material> Material::Create(std::string_view shaderName) {
    return Make<Material>(Shader::Require(shaderName));
}

Ptr<Material> Material::Default(std::string_view shaderName) {
    return GetModule<ShaderLibrary>().DefaultMaterial(shaderName);
}

Ptr<Material> Material::Clone() const {
    return Make<Material>(*this);
}

int Material::renderQueue() const {
    if (queue_ >= 0) return queue_;
    return shader ? shader->renderQueue() : RenderQueue::Geometry;
}

Vector4 Material::GetVector(PropertyId id) const {
    return ValueOf(*this, &PropertySet::FindVector, id);
}

Matrix4x4 Material::GetMatrix(PropertyId id) const {
    return ValueOf(*this, &PropertySet::FindMatrix, id);
}

Ptr<Texture> Material::GetTexture(PropertyId id) const {
    return ValueOf(*this, &PropertySet::FindTexture, id);
}

// Values set on the material itself do not count, and without a shader the answer is false.
bool Material::HasProperty(PropertyId id) const {
    return shader && shader->definition().Mentions(id.name());
}

Vector2 Material::GetTextureScale(PropertyId texture) const {
    return ScaleOffset(*this, texture).xy();
}

Vector2 Material::GetTextureOffset(PropertyId texture) const {
    return ScaleOffset(*this, texture).zw();
}

void Material::SetTextureScale(PropertyId texture, Vector2 scale) {
    // The offset is read with its fallback, so a shader's default offset becomes the material's
    // own value here.
    SetVector(ScaleOffsetOf(texture), Vector4(scale, GetTextureOffset(texture)));
}

void Material::SetTextureOffset(PropertyId texture, Vector2 offset) {
    SetVector(ScaleOffsetOf(texture), Vector4(GetTextureScale(texture), offset));
}

Color Material::color() const {
    return GetColor(kColor);
}

void Material::SetMainColor(Color color) {
    SetColor(kColor, color);
}

Ptr<Texture> Material::mainTexture() const {
    return GetTexture(kMainTex);
}

void Material::SetMainTexture(Ptr<Texture> texture) {
    SetTexture(kMainTex, std::move(texture));
}

void Material::SetPass(int pass) {
    // Without a shader passCount() is 0, so every pass throws and the drawing state stays as it
    // was.
    if (pass < 0 || pass >= passCount()) ThrowIndexOutOfRange(pass, passCount());
    DrawState& state = GraphicsSystem::Get().state;
    state.material = Share(this);
    state.pass = pass;
}

}  // namespace Tav
