//  color_space.cpp
//  The sRGB curves: linear near black, a 2.4 power above, meeting at
//  0.04045 stored, 0.0031308 linear.
#include "scene/color_space.h"

#include <algorithm>
#include <cmath>

const char* colorSpaceName(ColorSpace space) {
    return space == ColorSpace::Linear ? "linear" : "stored";
}

ColorSpace otherColorSpace(ColorSpace space) {
    return space == ColorSpace::Linear ? ColorSpace::Stored : ColorSpace::Linear;
}

Vec3 lightingValue(Vec3 stored, ColorSpace space) {
    return space == ColorSpace::Linear ? decodeSrgb(stored) : stored;
}

float decodeSrgb(float stored) {
    const double c = std::clamp(static_cast<double>(stored), 0.0, 1.0);
    return static_cast<float>(c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4));
}

Vec3 decodeSrgb(Vec3 stored) {
    return {decodeSrgb(stored.x), decodeSrgb(stored.y), decodeSrgb(stored.z)};
}

float encodeSrgb(float linear) {
    const double v = std::clamp(static_cast<double>(linear), 0.0, 1.0);
    const double stored = v <= 0.0031308 ? 12.92 * v : 1.055 * std::pow(v, 1.0 / 2.4) - 0.055;
    return static_cast<float>(std::clamp(stored, 0.0, 1.0));
}

Vec3 encodeSrgb(Vec3 linear) {
    return {encodeSrgb(linear.x), encodeSrgb(linear.y), encodeSrgb(linear.z)};
}

float decodedStoredByte(float stored) {
    // As the GL stores a colour: scaled in single precision and rounded to
    // the nearest byte, a tie to the even one (0.3 is 76.5 of 255: 76).
    const float byte = std::nearbyint(std::clamp(stored, 0.0f, 1.0f) * 255.0f);
    return decodeSrgb(byte / 255.0f);
}

Vec3 decodedStoredByte(Vec3 stored) {
    return {decodedStoredByte(stored.x), decodedStoredByte(stored.y), decodedStoredByte(stored.z)};
}
