#include "transparent.glsl"

// Particles that nothing cuts into: a puff that is born at ground level stays round.
@shader Kel/Particle Overlay
#define TEXTURED
@queue Transparent+10
@depthtest Always
@cull Off
#include "unlit.glsl"

// Lies on the arena's floor whatever the height of its node, under all other effects.
@shader Kel/Ground Mark
@queue Transparent-10
@keywords TEXTURED
@cull Off
varying vec4 vColor;
varying vec2 vUv;

@vertex
const float FLOOR = 0.06;

void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    vColor = aColor * uRendererColor;
    vUv = aUv0.xy;
    gl_Position = uViewProjection * vec4(world.x, FLOOR, world.z, 1.0);
}

@fragment
#ifdef TEXTURED
uniform sampler2D _MainTex;
#endif

void main() {
    fragColor = vColor;
#ifdef TEXTURED
    fragColor *= texture(_MainTex, vUv);
#endif
}

// Shots. A shape with `glow` is white-hot where it faces the eye and dark at its edge, so it shows on any ground.
// Drawn after the particles: smoke never hides what has to be dodged.
@shader Kel/Plasma
@queue Transparent+20
varying vec4 vColor;
varying vec2 vHeat;  // How squarely the surface faces the eye, and its glow.

@vertex
void main() {
    vColor = aColor * uRendererColor;
    vHeat = vec2(-dot(normalize(uNormalMatrix * aNormal), uCameraForward), aUv1.x);
    gl_Position = uModelViewProjection * vec4(aPosition, 1.0);
}

@fragment
void main() {
    vec3 body = vColor.rgb * clamp(vHeat.x * 1.3 + 0.3, 0.45, 1.0);
    vec3 hot = mix(body, vec3(1.0), clamp((vHeat.x - 0.72) * 6.0, 0.0, 0.92));
    fragColor = vec4(mix(vColor.rgb, hot, vHeat.y), vColor.a);
}

// Shields: clear in the middle and bright toward the edge.
@shader Kel/Bubble
varying vec4 vColor;

@vertex
void main() {
    vec3 normal = normalize(uNormalMatrix * aNormal);
    float edge = 1.0 - abs(dot(normal, uCameraForward));
    float glint = pow(max(dot(normal, normalize(vec3(-0.5, 1.0, 0.1))), 0.0), 24.0);
    vec4 tint = aColor * uRendererColor;
    vColor = vec4(mix(tint.rgb, vec3(1.0), max(edge * edge * 0.5, glint)), tint.a * (0.14 + edge * 1.1 + glint * 0.6));
    gl_Position = uModelViewProjection * vec4(aPosition, 1.0);
}

@fragment
void main() {
    fragColor = min(vColor, 1.0);
}
