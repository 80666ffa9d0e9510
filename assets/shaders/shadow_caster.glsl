// Draws a caster's bare shape. The shader that includes it says what is written.
@vertex
void main() {
    gl_Position = uModelViewProjection * vec4(aPosition, 1.0);
}
