// A number from 0 to 1 in two 8-bit channels. The sum is linear, so a filtered pair still unpacks rightly.
vec2 Pack(float value) {
    float scaled = clamp(value, 0.0, 1.0) * 255.0;
    return vec2(floor(scaled) / 255.0, fract(scaled));
}

float Unpack(vec2 pair) {
    return pair.x + pair.y / 255.0;
}
