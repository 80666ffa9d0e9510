// The distance in front of the rendering camera that a value of its depth buffer stands for.
float EyeDepth(float stored) {
    float near = uCameraPlanes.x;
    float far = uCameraPlanes.y;
    return uCameraPlanes.z > 0.5 ? mix(near, far, stored) : near * far / mix(far, near, stored);
}
