// Models: vertex colours under one sun, a sky and the ground's bounce. The light is worked out per vertex, since
// a software rasteriser pays for every instruction in every pixel and the bevels supply vertices where it changes.
@keywords TEXTURED
@property _Color white
@property _TintColor white  // Multiplies the shapes that have `tint`.
@property _FlashColor 1 1 1 0  // Covers the model by its alpha.

#include "lighting.glsl"
#include "fog.glsl"
#include "shadows.glsl"
#include "caustics.glsl"

uniform vec4 _Color;
uniform vec4 _TintColor;
uniform vec4 _FlashColor;
varying vec4 vColor;
#ifdef TEXTURED
uniform sampler2D _MainTex;
uniform vec4 _MainTex_ST;
varying vec2 vUv;
#endif

@vertex
void main() {
    float glow = aUv1.x;
    float gloss = aUv1.z;
    vec4 albedo = aColor * _Color * uRendererColor;
    albedo.rgb *= mix(vec3(1.0), _TintColor.rgb, aUv1.y);

    Lighting lighting = SceneLighting();
    vec3 normal = normalize(uNormalMatrix * aNormal);
    vec3 world = (uModel * vec4(aPosition, 1.0)).xyz;
    vec3 toEye = ToEye(world);
    float sun = max(dot(normal, lighting.toSun), 0.0);
    vec3 light = mix(lighting.ground, lighting.sky, normal.y * 0.5 + 0.5) + lighting.sun * sun;
    float highlight = pow(max(dot(normal, normalize(lighting.toSun + toEye)), 0.0), 12.0);
    float rim = pow(1.0 - clamp(dot(normal, toEye), 0.0, 1.0), 3.0) * max(normal.y + 0.3, 0.0);

    vec3 color = albedo.rgb * light + gloss * (0.3 * highlight * lighting.highlight + 0.4 * rim * lighting.sky);
    color = mix(color, albedo.rgb * max(glow, 1.0), min(glow, 1.0));
    vec4 fog = FogAt(world);
    vColor = vec4(mix(mix(color, _FlashColor.rgb, _FlashColor.a), fog.rgb, fog.a), albedo.a);
    PrepareShadow(world, min(3.0 * sun, 1.0) * (1.0 - min(glow, 1.0)) * (1.0 - fog.a));
    PrepareCaustics(world, world.xz * 0.1);
#ifdef TEXTURED
    vUv = aUv0.xy * _MainTex_ST.xy + _MainTex_ST.zw;
#endif
    gl_Position = uModelViewProjection * vec4(aPosition, 1.0);
}

@fragment
void main() {
    fragColor = vColor;
#ifdef TEXTURED
    fragColor *= texture(_MainTex, vUv);
#endif
    fragColor.rgb = ApplyShadow(fragColor.rgb + Caustics());
}
