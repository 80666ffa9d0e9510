// The vertex colour times `_Color`, and times `_MainTex` if TEXTURED is on.
@property _Color white
#include "fog.glsl"

uniform vec4 _Color;
varying vec4 vColor;
#ifdef TEXTURED
uniform sampler2D _MainTex;
uniform vec4 _MainTex_ST;
varying vec2 vUv;
#endif

@vertex
void main() {
    vColor = aColor * _Color * uRendererColor;
    vec4 fog = FogAt((uModel * vec4(aPosition, 1.0)).xyz);
#ifdef ADDITIVE
    vColor.a *= 1.0 - fog.a;
#else
    vColor.rgb = mix(vColor.rgb, fog.rgb, fog.a);
#endif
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
}
