// Toy water: flat colour with pale ripples, which takes shadows as the ground does. Simulated water needs texture
// coordinates from 0 to 1; simple water is laid out in world space.
@shader Kel/Water
@queue Geometry+110
@tags RenderType=Water
@keywords SIMULATION_ON REFLECTION_CUBEMAP_ON REFLECTION_TEXTURE_ON REFRACTION_TEXTURE_ON CAUSTICS_TEXTURE_ON
@property _Color #35aee8  // Its alpha is how much it hides of what a refraction shows.
@property _RippleColor #c8f4ff
@property _Reflectivity 0.4
@property _Wobble 0.03  // How far a full slope shifts reflections and refractions across the screen.
@property lightDirection 0 1 0 0
@property turbulenceScale 1
@property causticsThreshold 1
@property causticsParams 0 0 0 1
#define BELOW_CASTERS
#include "lighting.glsl"
#include "fog.glsl"
#include "shadows.glsl"
#include "caustics.glsl"
uniform vec4 _Color;
uniform vec4 _RippleColor;
varying vec3 vColor;
varying vec4 vUv;
varying vec3 vToEye;

@vertex
uniform vec4 normBuffer_ST;
uniform float blendFactor;

void main() {
    vec3 world = (uModel * vec4(aPosition, 1.0)).xyz;
#ifdef SIMULATION_ON
    vUv = aUv0.xyxy;
#else
    vec2 tiled = world.xz * normBuffer_ST.xy;
    vUv = vec4(tiled + normBuffer_ST.zw, tiled * vec2(-0.73, 0.81) + normBuffer_ST.zw * vec2(-blendFactor, blendFactor));
#endif
    vec4 fog = FogAt(world);
    vColor = mix(aColor.rgb * _Color.rgb * uRendererColor.rgb, fog.rgb, fog.a);
    vToEye = ToEye(world);
    PrepareShadow(world, 0.8 * (1.0 - fog.a));
    PrepareCaustics(world, vUv.xy);
    gl_Position = uModelViewProjection * vec4(aPosition, 1.0);
}

@fragment
uniform sampler2D normBuffer, reflectTexture, refractTexture;
uniform samplerCube _ReflectionCube;
uniform vec4 refractTexture_TexelSize;
uniform vec4 lightDirection;
uniform float interpolant, turbulenceScale, _Reflectivity, _Wobble;

vec2 Slope() {
#ifdef SIMULATION_ON
    vec4 steps = texture(normBuffer, vUv.xy);
    return 2.0 * mix(steps.rg, steps.ba, min(interpolant, 1.0)) - 1.0;
#else
    return (texture(normBuffer, vUv.xy).rg + texture(normBuffer, vUv.zw).rg - 1.0) * turbulenceScale;
#endif
}

void main() {
    vec2 slope = Slope();
    vec2 onScreen = gl_FragCoord.xy * uTargetSize.zw + slope * _Wobble;
    vec3 color = vColor;
#ifdef REFRACTION_TEXTURE_ON
    // Without a texture of its own, it bends what has been drawn so far.
    vec4 below = refractTexture_TexelSize.z > 1.0 ? texture(refractTexture, onScreen) : texture(uTargetTexture, onScreen);
    color = mix(below.rgb, color, _Color.a);
#endif
    color += Caustics();
#ifdef REFLECTION_TEXTURE_ON
    // The mirrored camera sees left and right exchanged.
    color = mix(color, texture(reflectTexture, vec2(1.0 - onScreen.x, onScreen.y)).rgb, _Reflectivity);
#elif defined(REFLECTION_CUBEMAP_ON)
    vec3 normal = normalize(vec3(slope.x, 2.0, slope.y));
    color = mix(color, texture(_ReflectionCube, reflect(-vToEye, normal)).rgb, _Reflectivity);
#endif
    float lit = dot(slope, normalize(lightDirection.xz + vec2(0.01, 0.0)));
    color = mix(color * (1.0 + 0.25 * lit), _RippleColor.rgb, _RippleColor.a * smoothstep(0.28, 0.36, lit));
    fragColor = vec4(ApplyShadow(color), 1.0);
}
