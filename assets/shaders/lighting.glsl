// The light that falls on a vertex: the scene's own if it has set one, else a fixed sky and the camera's sun.
@keywords GLOBAL_SHADER_SETTINGS

@vertex
struct Lighting {
    vec3 toSun;
    vec3 sun;
    vec3 sky;
    vec3 ground;
    vec3 highlight;
};

uniform vec4 _GlobalIntensities;
uniform vec4 _AmbientLightColor;
uniform vec4 _DirectionalLightDir0;
uniform vec4 _DirectionalLightColor0;

Lighting SceneLighting() {
    const vec3 SKY = vec3(0.56, 0.60, 0.70);
    const vec3 SUN = vec3(0.56, 0.52, 0.42);
    const vec3 BOUNCE = vec3(0.64, 0.53, 0.51);  // The light from below, as a part of the sky's.
#ifdef GLOBAL_SHADER_SETTINGS
    if (uOwnLight < 0.5) {
        vec3 sky = _AmbientLightColor.rgb;
        return Lighting(_DirectionalLightDir0.xyz, _DirectionalLightColor0.rgb, sky,
                        sky * mix(vec3(1.0), BOUNCE, _GlobalIntensities.y), vec3(_GlobalIntensities.w));
    }
#endif
    return Lighting(uLightDirection, SUN * uLightColor.rgb, SKY, SKY * BOUNCE, uLightColor.rgb);
}

vec3 ToEye(vec3 world) {
    return uCameraPlanes.z > 0.5 ? -uCameraForward : normalize(uCameraPosition - world);
}
