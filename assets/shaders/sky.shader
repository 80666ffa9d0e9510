// For a camera's Skybox: a gradient from the horizon up and down.
@shader Kel/Sky
@queue Background
@depthtest Always
@depthwrite Off
@cull Off
@property _TopColor #4a90e2
@property _HorizonColor #cfe8ff
@property _BottomColor #6b7a8f

varying vec3 vDirection;

@vertex
void main() {
    vDirection = aPosition;
    gl_Position = uModelViewProjection * vec4(aPosition, 1.0);
}

@fragment
uniform vec4 _TopColor;
uniform vec4 _HorizonColor;
uniform vec4 _BottomColor;

void main() {
    float height = normalize(vDirection).y;
    fragColor = mix(_HorizonColor, height > 0.0 ? _TopColor : _BottomColor, smoothstep(0.0, 0.7, abs(height)));
}
