@shader Kel/Lit
@tags RenderType=Opaque ShadowMap=Caster ShadowMapWithStatics=Caster
#include "lit.glsl"

// Ground: takes shadows but casts none.
@shader Kel/Lit Ground
@queue Geometry+100
@tags RenderType=Opaque
@keywords CAUSTICS_TEXTURE_ON
#define BELOW_CASTERS
#include "lit.glsl"

@shader Kel/Lit Transparent
#include "transparent.glsl"
#include "lit.glsl"

@shader Kel/Unlit
@tags RenderType=Opaque
@keywords TEXTURED
#include "unlit.glsl"

@shader Kel/Unlit Transparent
@keywords TEXTURED
#include "transparent.glsl"
@cull Off
#include "unlit.glsl"

@shader Kel/Unlit Additive
@keywords TEXTURED
#include "transparent.glsl"
@blend Additive
#define ADDITIVE
@cull Off
#include "unlit.glsl"

@shader Kel/Particle
#define TEXTURED
#include "transparent.glsl"
@cull Off
#include "unlit.glsl"

@shader Kel/Particle Additive
#define TEXTURED
#include "transparent.glsl"
@blend Additive
#define ADDITIVE
@cull Off
#include "unlit.glsl"

// A force field for the depth-dependent layer. It lights up along the line where it meets other geometry.
@shader Kel/Wall
#include "transparent.glsl"
@cull Off
@property _Color 0.3 0.7 1 0.35
@property _EdgeColor white
@property _EdgeWidth 0.6
#include "depth.glsl"
varying vec4 vColor;
varying vec2 vUv;

@vertex
uniform vec4 _Color;
void main() {
    vColor = aColor * _Color * uRendererColor;
    vUv = aUv0.xy;
    gl_Position = uModelViewProjection * vec4(aPosition, 1.0);
}

@fragment
uniform sampler2D _CameraDepthTexture;
uniform sampler2D _MainTex;
uniform vec4 _MainTex_ST;
uniform vec4 _EdgeColor;
uniform float _EdgeWidth;

void main() {
    float gap = EyeDepth(texture(_CameraDepthTexture, gl_FragCoord.xy * uTargetSize.zw).r) - EyeDepth(gl_FragCoord.z);
    vec4 body = vColor * texture(_MainTex, vUv * _MainTex_ST.xy + _MainTex_ST.zw);
    fragColor = mix(_EdgeColor * vec4(1.0, 1.0, 1.0, uRendererColor.a), body, smoothstep(0.0, _EdgeWidth, gap));
}
