// The net of light that water throws. It does nothing unless the shader declares CAUSTICS_TEXTURE_ON.
#ifdef CAUSTICS_TEXTURE_ON
uniform sampler2D causticsTexture;
uniform vec4 causticsTexture_ST;
uniform vec4 causticsParams;  // The distances between which it fades out, then that fade as a slope and an offset.
uniform float causticsThreshold;
varying vec3 vCaustics;
#endif

@vertex
void PrepareCaustics(vec3 world, vec2 uv) {
#ifdef CAUSTICS_TEXTURE_ON
    float fade = clamp(distance(world, uCameraPosition) * causticsParams.z + causticsParams.w, 0.0, 1.0);
    vCaustics = vec3(uv * causticsTexture_ST.xy + causticsTexture_ST.zw, fade);
#endif
}

@fragment
// The texture holds half of the light, so that 1 is what still water lets through.
vec3 Caustics() {
#ifdef CAUSTICS_TEXTURE_ON
    return max(2.0 * texture(causticsTexture, vCaustics.xy).rgb - causticsThreshold, 0.0) * vCaustics.z;
#else
    return vec3(0.0);
#endif
}
