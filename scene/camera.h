//  camera.h
//  The free-flying camera: an eye position and a basis derived from yaw and
//  pitch, steered by mouse look, the arrow keys and the scroll wheel.
#pragma once

#include "scene/math.h"

enum class MoveDirection { Forward, Backward, Left, Right };

struct Camera {
    Vec3 position;
    Vec3 front;
    Vec3 up;
    Vec3 right;
    Vec3 worldUp;
    float yaw;               // radians; never wrapped
    float pitch;             // radians; kept within [-pitchLimit, pitchLimit]
    float movementSpeed;     // world units per second
    float mouseSensitivity;  // radians per cursor pixel
    float zoom;              // horizontal field of view in degrees, within [1, 120]
};

// Just under 89 degrees, so front never reaches worldUp.
constexpr float pitchLimit = 1.553f;

// The start values with their basis already derived.
Camera makeStartCamera();

void recomputeBasis(Camera& cam);
void applyMouseLook(Camera& cam, float xoffset, float yoffset);
void moveCamera(Camera& cam, MoveDirection direction, float deltaTime);
void applyZoomStep(Camera& cam, float offset);
