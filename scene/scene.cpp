//  scene.cpp
//  The tables of where the ten objects stand and about which axis each
//  spins, and the pose that follows from them.
#include "scene/scene.h"

// clang-format off

// object:                                   x      y       z
const Vec3 objectPositions[objectCount] = {{ 0.0f,  0.0f,   0.0f},   // 0
                                           { 2.0f,  5.0f, -15.0f},   // 1
                                           {-1.5f, -2.2f,  -2.5f},   // 2
                                           {-3.8f, -2.0f, -12.3f},   // 3
                                           { 2.4f, -0.4f,  -3.5f},   // 4
                                           {-1.7f,  3.0f,  -7.5f},   // 5
                                           { 1.3f, -2.0f,  -2.5f},   // 6
                                           { 1.5f,  2.0f,  -2.5f},   // 7
                                           { 1.5f,  0.2f,  -1.5f},   // 8
                                           {-1.3f,  1.0f,  -1.5f}};  // 9

// object:                                  x       y       z
const Vec3 rotationAxes[objectCount] = {{-0.618f,  0.471f,  0.63f},    // 0
                                        { 0.061f, -0.979f,  0.193f},   // 1
                                        {-0.061f,  0.988f, -0.141f},   // 2
                                        { 0.849f, -0.328f,  0.413f},   // 3
                                        { 0.201f,  0.933f,  0.298f},   // 4
                                        {-0.488f,  0.859f, -0.154f},   // 5
                                        {-0.439f, -0.57f,  -0.695f},   // 6
                                        {-0.157f,  0.793f, -0.589f},   // 7
                                        { 0.424f,  0.727f,  0.541f},   // 8
                                        {-0.461f,  0.384f,  0.8f}};    // 9

// clang-format on

Mat4 objectModel(const Mat4& base, unsigned int object, float t) {
    // The spin is in radians and the phase in degrees, so only the phase is converted. Object 3 at
    // t = 2 gets 2 + 60 degrees, about 3.047 radians.
    const float angle = t * spinRadiansPerSecond + toRadians(static_cast<float>(object) * phaseStepDegrees);
    // The object number indexes both tables unchecked, so it must be below objectCount.
    return applyTranslation(objectPositions[object], applyRotation(angle, rotationAxes[object], base));
}

float aspectForFramebuffer(int width, int height, float current) {
    // This has to come first: 0 x 0 would pass the 4:3 test below, and a zero height alone would
    // reach the division.
    if (width <= 0 || height <= 0) {
        return current;
    }
    // Cross-multiplied in integers, so the test is exact: 1024 x 768 gives 3072 on both sides.
    // Widening to long long keeps large sizes from overflowing int.
    if (static_cast<long long>(width) * 3 == static_cast<long long>(height) * 4) {
        // Dividing 4 by 3 in float would give about 1.3333334, a different number from the
        // constant.
        return windowAspect;
    }
    return static_cast<float>(width) / static_cast<float>(height);
}

const char* surfaceName(SurfaceChoice surface) {
    // There is no default label, so a compiler that checks switches over enums can report a
    // surface added without a name.
    switch (surface) {
        case SurfaceChoice::Sphere:
            return "sphere";
        case SurfaceChoice::Torus:
            return "torus";
        case SurfaceChoice::Model:
            return "model";
        case SurfaceChoice::QuadsOrCubes:
            break;
    }
    // Reached through the break above, and also by a value that matches no enumerator, so a string
    // is returned in every case.
    return "quads or cubes";
}

const char* shadingName(Shading shading) {
    // Any value other than Vertex is named "pixel".
    return shading == Shading::Vertex ? "vertex" : "pixel";
}
