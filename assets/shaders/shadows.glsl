// Receives the shadow light's maps: call PrepareShadow per vertex and ApplyShadow per pixel. The plain map has
// no depth, so only a shader that casts nothing may read it; such a shader defines BELOW_CASTERS first.
@keywords SHADOW_MAP_TECHNIQUE_PLAIN SHADOW_MAP_TECHNIQUE_PLAIN_WITH_STATICS SHADOW_MAP_TECHNIQUE_ENCODED_DEPTH SHADOW_MAP_TECHNIQUE_TRUE_DEPTH SHADOW_MAP_GENERAL_PROJECTION
#include "packing.glsl"

#if defined(SHADOW_MAP_TECHNIQUE_ENCODED_DEPTH) || defined(SHADOW_MAP_TECHNIQUE_TRUE_DEPTH)
#define DEPTH_SHADOWS
#elif defined(BELOW_CASTERS) && (defined(SHADOW_MAP_TECHNIQUE_PLAIN) || defined(SHADOW_MAP_TECHNIQUE_PLAIN_WITH_STATICS))
#define PLAIN_SHADOWS
#endif
#ifdef SHADOW_MAP_TECHNIQUE_PLAIN_WITH_STATICS
#define STATIC_SHADOWS
#endif

#if defined(DEPTH_SHADOWS) || defined(PLAIN_SHADOWS) || defined(STATIC_SHADOWS)
#define SHADOWS
uniform sampler2D _GlobalShadowMap;
uniform sampler2D _GlobalStaticsShadowMap;
uniform vec4 _GlobalShadowMap_TexelSize;
uniform vec4 _GlobalStaticsShadowMap_TexelSize;
uniform mat4 _GlobalShadowMatrix;
uniform mat4 _GlobalStaticsShadowMatrix;
uniform vec4 _GlobalShadowColorAndStrength;
uniform vec4 _GlobalShadowDepthBiasAndSizeFudge;
varying vec4 vInShadowMap;
varying vec4 vInStaticsMap;
varying float vShadowWeight;
#endif

@vertex
// A map leaves one texel free at each edge.
vec4 InsideBorder(vec4 point, vec2 texel) {
    return vec4(point.xy * (1.0 - 2.0 * texel) + texel * point.w, point.zw);
}

// `weight` is how much of a shadow would show here.
void PrepareShadow(vec3 world, float weight) {
#ifdef SHADOWS
    vInShadowMap = InsideBorder(_GlobalShadowMatrix * vec4(world, 1.0), _GlobalShadowMap_TexelSize.xy);
    vInStaticsMap = InsideBorder(_GlobalStaticsShadowMatrix * vec4(world, 1.0), _GlobalStaticsShadowMap_TexelSize.xy);
    vShadowWeight = weight * (1.0 - _GlobalShadowColorAndStrength.w) * (1.0 - uOwnLight);
#endif
}

@fragment
#ifdef SHADOWS
vec3 OnMap(vec4 point) {
#ifdef SHADOW_MAP_GENERAL_PROJECTION
    return point.xyz / point.w;
#else
    return point.xyz;
#endif
}

float StoredDepth(sampler2D map, vec2 at) {
#ifdef SHADOW_MAP_TECHNIQUE_ENCODED_DEPTH
    return Unpack(texture(map, at).rg);
#else
    return texture(map, at).r;
#endif
}

// Four comparisons, weighted by where the point lies between them. The size fudge spreads them.
float LightByDepth(sampler2D map, vec4 texelSize, vec3 point) {
    vec2 spacing = texelSize.xy * _GlobalShadowDepthBiasAndSizeFudge.y;
    vec2 cell = point.xy / spacing - 0.5;
    vec2 corner = (floor(cell) + 0.5) * spacing;
    vec4 stored = vec4(StoredDepth(map, corner), StoredDepth(map, corner + vec2(spacing.x, 0.0)),
                       StoredDepth(map, corner + vec2(0.0, spacing.y)), StoredDepth(map, corner + spacing));
    vec4 lit = step(min(point.z, 1.0) - _GlobalShadowDepthBiasAndSizeFudge.x, stored);
    vec2 columns = mix(lit.xy, lit.zw, fract(cell.y));
    return mix(columns.x, columns.y, fract(cell.x));
}
#endif

vec3 ApplyShadow(vec3 color) {
#ifdef SHADOWS
    float light = 1.0;
#ifdef PLAIN_SHADOWS
    light = texture(_GlobalShadowMap, OnMap(vInShadowMap).xy).r;
#endif
#ifdef DEPTH_SHADOWS
    light = LightByDepth(_GlobalShadowMap, _GlobalShadowMap_TexelSize, OnMap(vInShadowMap));
#endif
#ifdef STATIC_SHADOWS
    light *= LightByDepth(_GlobalStaticsShadowMap, _GlobalStaticsShadowMap_TexelSize, OnMap(vInStaticsMap));
#endif
    color *= mix(vec3(1.0), 2.0 * _GlobalShadowColorAndStrength.rgb, (1.0 - light) * vShadowWeight);
#endif
    return color;
}
