// For a quad on the distortion layer: a ring that pushes the picture outward, as a shock wave does.
@shader Kel/Distortion
#include "transparent.glsl"
@cull Off
varying vec2 vFromMiddle;
varying float vStrength;
@vertex
void main() {
    vFromMiddle = 2.0 * aUv0.xy - 1.0;
    vStrength = aColor.a * uRendererColor.a;
    gl_Position = uModelViewProjection * vec4(aPosition, 1.0);
}
@fragment
void main() {
    float ring = smoothstep(0.0, 1.0, 1.0 - abs(length(vFromMiddle) - 0.65) / 0.35);
    fragColor = vec4(0.5 - 0.5 * vFromMiddle, 0.5, ring * vStrength);
}

// A vertex is an offset from its flare, whose place and tint are a column of the lookup texture.
@shader Vex/Flare
@blend Additive
@depthtest Always
@depthwrite Off
@cull Off
#include "depth.glsl"
varying vec2 vUv;
varying vec4 vTint;
@vertex
uniform sampler2D _FlareCoordsTex;
uniform sampler2D _CameraDepthTexture;
uniform mat4 _ViewMatrix;
uniform mat4 _ProjectionMatrix;
uniform vec4 _UVConstOffset;
uniform float _FalloffDistanceFactor;
void main() {
    vec4 source = _ViewMatrix * textureLod(_FlareCoordsTex, aUv1.xy + _UVConstOffset.xy, 0.0);
    vec4 clip = _ProjectionMatrix * source;
    float scene = EyeDepth(textureLod(_CameraDepthTexture, 0.5 * clip.xy / clip.w + 0.5, 0.0).r);
    float buried = (-source.z - scene) / uCameraPlanes.y * _FalloffDistanceFactor;
    vTint = textureLod(_FlareCoordsTex, aUv2.xy + _UVConstOffset.xy, 0.0);
    vTint.a *= clamp(1.0 - buried, 0.0, 1.0);
    vUv = aUv0.xy;
    gl_Position = _ProjectionMatrix * (source + vec4(aPosition, 0.0));
}
@fragment
uniform sampler2D _FlareTex;
void main() {
    fragColor = texture(_FlareTex, vUv) * vTint;
}

// The border's vertices are pushed away from their edges: within the glow's plane, or across the line of sight.
@shader QRX/Volumetric Glow/Volumetric Glow
@keywords DYNAMIC_COLORS_ON
#include "transparent.glsl"
@blend Additive
@cull Off
varying vec4 vColor;
@vertex
uniform mat4 ENGINE_MATRIX_I_VP;
uniform vec4 _InnerColor;
uniform vec4 _OuterColor;

vec3 Direction(vec3 vector) {
    return vector / max(length(vector), 1e-6);
}

void main() {
    vec3 facing = vec3(aUv0.xy, aUv1.x);
    if (aUv1.y < 0.5) {
        vec4 clip = uViewProjection * vec4(aPosition, 1.0);
        vec4 onNearPlane = ENGINE_MATRIX_I_VP * vec4(clip.xy / clip.w, -1.0, 1.0);
        vec3 toEye = onNearPlane.xyz / onNearPlane.w - aPosition;
        facing = dot(toEye, facing) < 0.0 ? -toEye : toEye;
    }
    vec3 outward = Direction(Direction(cross(aTangent.xyz, facing)) + Direction(cross(aNormal, facing)));
#ifdef DYNAMIC_COLORS_ON
    vColor = aColor.r * _OuterColor + aColor.g * _InnerColor;
#else
    vColor = aColor;
#endif
    gl_Position = uViewProjection * vec4(aPosition + outward * aTangent.w, 1.0);
}
@fragment
void main() {
    fragColor = vColor;
}

// Kel/Lit inside two shells, which show as rings around its silhouette. It comes after the ground.
@shader Kel/Outline Glow
@queue Geometry+200
@tags RenderType=Opaque ShadowMap=Caster ShadowMapWithStatics=Caster
@pass
#define SHELL_COLOR _OutlineColor
#define SHELL_THICKNESS _Outline
#include "outline_shell.glsl"
@pass
#define SHELL_COLOR _InnerOutlineColor
#define SHELL_THICKNESS _InnerOutline
#include "outline_shell.glsl"
@pass
#include "lit.glsl"

// Stars in every direction, for the cube around a camera. Each cell of a grid in space may hold one.
@shader Kel/Starfield
@queue Background
@depthwrite Off
@cull Off
@property _Color #050818
@property _Cells 40
@property _Density 0.12
varying vec3 vDirection;
@vertex
void main() {
    vDirection = aPosition;
    gl_Position = uModelViewProjection * vec4(aPosition, 1.0);
}
@fragment
uniform vec4 _Color;
uniform float _Cells;
uniform float _Density;
void main() {
    vec3 point = normalize(vDirection) * _Cells;
    vec3 cell = floor(point);
    vec3 random = fract(sin(cell * mat3(12.9, 78.2, 37.7, 39.3, 11.1, 83.2, 73.2, 52.2, 9.2)) * 4375.85);
    float star = step(random.x, _Density) * (1.0 - smoothstep(0.0, 0.2 + 0.3 * random.y, length(point - cell - 0.5)));
    fragColor = vec4(_Color.rgb + 1.5 * star * mix(vec3(0.7, 0.8, 1.0), vec3(1.0, 0.9, 0.7), random.z), 1.0);
}

// Shows a cube texture as if it were infinitely far behind the surface.
@shader Kel/Sky Cube
@queue Background
@depthwrite Off
@cull Off
varying vec3 vDirection;
@vertex
void main() {
    vDirection = (uModel * vec4(aPosition, 1.0)).xyz - uCameraPosition;
    gl_Position = uModelViewProjection * vec4(aPosition, 1.0);
}
@fragment
uniform samplerCube _BgTex;
void main() {
    fragColor = texture(_BgTex, vDirection);
}
