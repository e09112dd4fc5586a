//  math.h
//  Vec3 and row-major Mat4 with the few operations that build model, view
//  and projection matrices. No state, no allocation.
#pragma once

// Three 32-bit floats; sent to a shader vec3 component by component.
struct Vec3 {
    float x;
    float y;
    float z;
};

Vec3 operator+(Vec3 a, Vec3 b);
Vec3 operator-(Vec3 a, Vec3 b);
Vec3 operator*(Vec3 v, float s);

// Sixteen floats, row-major for column vectors: element 4 * row + column.
// The translation of an affine matrix sits in elements 3, 7 and 11, the
// perspective term in element 14. Upload with
// glUniformMatrix4fv(location, 1, GL_TRUE, matrix.elements).
struct Mat4 {
    float elements[16];
};

Mat4 makeIdentity();
float dot(Vec3 a, Vec3 b);
Vec3 cross(Vec3 a, Vec3 b);
Vec3 normalize(Vec3 v);
float toRadians(float degrees);

// T(t) * m: the translation acts after m, in the outer frame.
Mat4 applyTranslation(Vec3 t, const Mat4& m);
// R(angle, axis) * m, right-handed, angle in radians; the axis is used as given.
Mat4 applyRotation(float angle, Vec3 axis, const Mat4& m);
// Right-handed view matrix from an eye, a unit viewing direction and an up vector.
Mat4 viewFromDirection(Vec3 eye, Vec3 direction, Vec3 up);
Mat4 lookAt(Vec3 eye, Vec3 target, Vec3 up);
// OpenGL-style projection whose angle is the horizontal field of view; the
// aspect ratio multiplies the vertical scale.
Mat4 horizontalPerspective(float fovXDegrees, float aspect, float zNear, float zFar);
