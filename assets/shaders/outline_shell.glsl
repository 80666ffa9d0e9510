// The inside of the model, swollen by SHELL_THICKNESS world units, in SHELL_COLOR.
@blend Alpha
@depthwrite Off
@cull Front

@vertex
uniform float SHELL_THICKNESS;
void main() {
    vec3 swelling = normalize(uNormalMatrix * aNormal) * SHELL_THICKNESS;
    gl_Position = uViewProjection * (uModel * vec4(aPosition, 1.0) + vec4(swelling, 0.0));
}

@fragment
uniform vec4 SHELL_COLOR;
void main() {
    fragColor = SHELL_COLOR;
}
