// Black wherever anything stands. The statics map is a depth texture, which takes only the depth. Every caster
// writes the same black, so the order of their draws does not show.
@shader Hidden/QRX-ShadowMap (Plain)
#include "shadow_caster.glsl"
@fragment
void main() {
    fragColor = vec4(0.0);
}
@subshader ShadowMap=Caster DrawOrder=Any
@depthtest Always
@depthwrite Off
@subshader ShadowMapWithStatics=Caster
@offset 2 2

@shader Hidden/QRX-ShadowMap (True Depth)
@tags ShadowMap=Caster
@offset 2 2
#include "shadow_caster.glsl"
@fragment
void main() {
    fragColor = vec4(0.0);
}

@shader Hidden/QRX-ShadowMap (Encoded Depth)
@tags ShadowMap=Caster
@offset 2 2
#include "shadow_caster.glsl"
#include "packing.glsl"
@fragment
void main() {
    fragColor = vec4(Pack(gl_FragCoord.z), 0.0, 1.0);
}

// `offsets` is half a texel of a map of 512, and two filtered samples that far apart make a small tent.
@shader QRX/Shadow/Separable Gaussian Blur
#include "blit.glsl"
@fragment
uniform vec4 offsets;
void main() {
    fragColor = 0.5 * (texture(_MainTex, vUv - offsets.xy) + texture(_MainTex, vUv + offsets.xy));
}

// The normal carries the texture coordinates and the fade.
@shader Hidden/ShadowBlob
#include "transparent.glsl"
@queue Transparent-100
@cull Off
@offset -1 -2
@property _MainTex Rendering/Blob
varying vec3 vBlob;
@vertex
void main() {
    vBlob = aNormal;
    gl_Position = uModelViewProjection * vec4(aPosition, 1.0);
}
@fragment
uniform sampler2D _MainTex;
uniform vec4 _ShadowParams;
void main() {
    fragColor = texture(_MainTex, vBlob.xy) * _ShadowParams;
    fragColor.a *= vBlob.z;
}
