//  camera.cpp
//  The camera's start values and the operations that turn, move and zoom it;
//  its basis is derived from yaw and pitch whenever they change.
#include "scene/camera.h"

#include <cmath>

namespace {

constexpr float minZoom = 1.0f;
constexpr float maxZoom = 120.0f;

}  // namespace

Camera makeStartCamera() {
    Camera start{};
    start.position = {0.0f, 0.0f, 5.0f};
    start.worldUp = {0.0f, 1.0f, 0.0f};
    start.yaw = 4.712f;  // just under 3 pi / 2: looking down -z
    start.pitch = 0.0f;
    start.movementSpeed = 2.5f;
    // A tenth of a degree per pixel: the float nearest to pi / 1800, which
    // shows as 0.001745329 to seven digits (the literal 0.001745329f is two
    // units in the last place lower).
    start.mouseSensitivity = 0.00174532924f;
    start.zoom = 45.0f;
    recomputeBasis(start);
    return start;
}

void recomputeBasis(Camera& cam) {
    const float cosPitch = static_cast<float>(std::cos(static_cast<double>(cam.pitch)));
    const float cosYaw = static_cast<float>(std::cos(static_cast<double>(cam.yaw)));
    const float sinPitch = static_cast<float>(std::sin(static_cast<double>(cam.pitch)));
    const float sinYaw = static_cast<float>(std::sin(static_cast<double>(cam.yaw)));
    cam.front = normalize({cosYaw * cosPitch, sinPitch, sinYaw * cosPitch});
    cam.right = normalize(cross(cam.front, cam.worldUp));
    cam.up = normalize(cross(cam.right, cam.front));
}

void applyMouseLook(Camera& cam, float xoffset, float yoffset) {
    cam.yaw += xoffset * cam.mouseSensitivity;
    cam.pitch += yoffset * cam.mouseSensitivity;
    if (cam.pitch > pitchLimit) {
        cam.pitch = pitchLimit;
    } else if (cam.pitch < -pitchLimit) {
        cam.pitch = -pitchLimit;
    }
    recomputeBasis(cam);
}

void moveCamera(Camera& cam, MoveDirection direction, float deltaTime) {
    const float distance = cam.movementSpeed * deltaTime;
    switch (direction) {
        case MoveDirection::Forward:
            cam.position = cam.position + cam.front * distance;
            break;
        case MoveDirection::Backward:
            cam.position = cam.position - cam.front * distance;
            break;
        case MoveDirection::Left:
            cam.position = cam.position - cam.right * distance;
            break;
        case MoveDirection::Right:
            cam.position = cam.position + cam.right * distance;
            break;
    }
}

void applyZoomStep(Camera& cam, float offset) {
    cam.zoom -= offset;
    if (cam.zoom < minZoom) {
        cam.zoom = minZoom;
    } else if (cam.zoom > maxZoom) {
        cam.zoom = maxZoom;
    }
}
