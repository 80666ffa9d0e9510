// Models: vertex colours under one sun, a sky and the ground's bounce. The light is worked out per vertex, since
// a software rasteriser pays for every instruction in every pixel and the bevels supply vertices where it changes.
@keywords TEXTURED
@property _Color white
@property _TintColor white  // Multiplies the shapes that have `tint`.
@property _FlashColor 1 1 1 0  // Covers the model by its alpha.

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
const vec3 SKY_LIGHT = vec3(0.56, 0.60, 0.70);
const vec3 GROUND_LIGHT = vec3(0.36, 0.32, 0.36);
const vec3 SUN_LIGHT = vec3(0.56, 0.52, 0.42);

void main() {
    float glow = aUv1.x;
    float gloss = aUv1.z;
    vec4 albedo = aColor * _Color * uRendererColor;
    albedo.rgb *= mix(vec3(1.0), _TintColor.rgb, aUv1.y);

    vec3 normal = normalize(uNormalMatrix * aNormal);
    vec3 world = (uModel * vec4(aPosition, 1.0)).xyz;
    vec3 toEye = uCameraPlanes.z > 0.5 ? -uCameraForward : normalize(uCameraPosition - world);
    float sun = max(dot(normal, uLightDirection), 0.0);
    vec3 light = mix(GROUND_LIGHT, SKY_LIGHT, normal.y * 0.5 + 0.5) + SUN_LIGHT * uLightColor.rgb * sun;
    float highlight = pow(max(dot(normal, normalize(uLightDirection + toEye)), 0.0), 12.0);
    float rim = pow(1.0 - clamp(dot(normal, toEye), 0.0, 1.0), 3.0) * max(normal.y + 0.3, 0.0);

    vec3 color = albedo.rgb * light + gloss * (0.3 * highlight * uLightColor.rgb + 0.4 * rim * SKY_LIGHT);
    color = mix(color, albedo.rgb * max(glow, 1.0), min(glow, 1.0));
    vColor = vec4(mix(color, _FlashColor.rgb, _FlashColor.a), albedo.a);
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
