// Candlework_Basic_Lighting_shader.fs
// Fragment stage: one step of the lighting lesson per renderingType, and the light marker as a lamp in the light's colour.

#version 330 core

// What each renderingType shows, with n the normal, l the direction to the
// light, C the surface colour, L the light colour and La the ambient light's:
//   1  vertex colours, unlit: the raw mesh data
//   2  ambient only: ka La C, flat, the same everywhere, dim at the start
//   3  ambient + diffuse: (ka La + kd max(n.l, 0) L) C
//   4  Phong: 3 + ks max(r.v, 0)^s L, r the light reflected about n, v the direction to the eye
//   5  Blinn-Phong: 3 + ks max(n.h, 0)^s L, h halfway between l and v: wider at the same shininess
//   6  Phong with the first image as C
//   7  Phong with the second image laid over the first by its alpha as C
// A type does the work of the terms it shows: no highlight for 2 and 3, one
// power for 4 to 7, Phong's or Blinn-Phong's, and the images only for 6 and 7.

in vec3 surfaceSource;
in vec3 worldPos;
flat in vec3 worldNormal;

uniform vec3 ambientLightColor;
uniform vec3 lightColor;
uniform vec3 lightPos;
uniform vec3 viewPos;
uniform float ambientIntensity;
uniform float diffuseIntensity;
uniform float specularIntensity;
uniform float specularShinyness;
uniform int renderingType;
uniform int objectType;
uniform sampler2D texture1;
uniform sampler2D texture2;

out vec4 FragColor;

void main()
{
    vec3 surfaceColor = surfaceSource;
    if (renderingType >= 6) {
        // Blending is off, so the second image's alpha is only a mix factor.
        surfaceColor = texture(texture1, surfaceSource.xy).rgb;
        if (renderingType == 7) {
            vec4 secondImage = texture(texture2, surfaceSource.xy);
            surfaceColor = mix(surfaceColor, secondImage.rgb, secondImage.a);
        }
    }

    // Ambient and diffuse light take the surface's colour; the highlight keeps the light's.
    vec3 light = ambientIntensity * ambientLightColor;
    vec3 toLight = normalize(lightPos - worldPos);
    float facing = dot(worldNormal, toLight);
    if (renderingType >= 3) {
        light += diffuseIntensity * max(facing, 0.0) * lightColor;
    }
    vec3 shaded = light * surfaceColor;

    if (renderingType >= 4) {
        // Either highlight is a cosine raised to the shininess. Over the offset
        // to the eye, left unnormalised, each cosine is top / sqrt(bottom), so
        // its power is (top^2 / bottom)^(s / 2): one division and one power for
        // either model, and no square root for Phong's.
        vec3 toEye = viewPos - worldPos;
        float eyeDistanceSquared = dot(toEye, toEye);
        float normalDotEye = dot(worldNormal, toEye);
        float lightDotEye = dot(toLight, toEye);
        float top;
        float bottom;
        if (renderingType == 5) {
            // n.h, with h = l + v, times |toEye|.
            float eyeDistance = sqrt(eyeDistanceSquared);
            top = facing * eyeDistance + normalDotEye;
            bottom = 2.0 * eyeDistance * (eyeDistance + lightDotEye);
        } else {
            // r.v, with r = reflect(-l, n) = 2 (n.l) n - l, times |toEye|.
            top = 2.0 * facing * normalDotEye - lightDotEye;
            bottom = eyeDistanceSquared;
        }
        top = max(top, 0.0);
        // No highlight on a side that the light does not reach.
        float highlight = facing < 0.0 ? 0.0 : pow(top * top / bottom, 0.5 * specularShinyness);
        shaded += specularIntensity * highlight * lightColor;
    }

    // The marker is a lamp with the light at its centre, never lit by itself:
    // its faces glow in the light's colour, full over their middles, where
    // they are nearest the light, and darker toward their borders, so that the
    // lamp's faces and outline show. On the marker, facing is minus the
    // cosine between a face's normal and the direction from the face to the
    // lamp's centre; its square is 1 in the middle of a face, 0.5 at the
    // middle of an edge and 0.33 at a corner.
    vec3 lamp = min(1.0, 1.5 * facing * facing - 0.1) * lightColor;
    // The marker and type 1 are chosen here, at the end, rather than by
    // returning early: a software rasteriser runs every branch of a shader
    // anyway, and an early return only adds the bookkeeping of one.
    vec3 color = objectType == 0 ? lamp : renderingType == 1 ? surfaceSource : shaded;
    FragColor = vec4(clamp(color, 0.0, 1.0), 1.0);
}
