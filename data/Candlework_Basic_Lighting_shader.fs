// Candlework_Basic_Lighting_shader.fs
// Fragment stage: one step of the lighting lesson per renderingType, and the light marker as a lamp in the light's colour.
// The arithmetic is the program's lighting functions (candleworkLight and the others, gl/shaders/lighting.glsl in
// its source), which the program puts right after the #version line of both stages. Built with SURFACE_LIGHTING
// defined, for the round surfaces, models and per-vertex shading, it makes interpolated normals unit and can take
// the light the vertex stage computed; built with TERM_VIEWS, it can show one term alone or the normals; built
// with ENCODE_SRGB, it encodes linear light for a screen whose framebuffer cannot. The squares and cubes lit per
// pixel in full colour, as the program starts, are drawn without any of them, so they pay for none.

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
// Per pixel the stage takes one normalisation (two with SURFACE_LIGHTING), one square root, one division,
// one power (Phong's or Blinn-Phong's, by type), taken by squaring, and, for
// 6 and 7 only, the images.
// Otherwise the types differ by weights and choices made on uniforms, not by
// branches; only the image fetches are worth a branch.

in vec3 surfaceSource;
in vec3 worldPos;
#ifdef SURFACE_LIGHTING
in vec3 worldNormal;
// Per-vertex shading: the diffuse cosine and the highlight as the vertices
// had them, interpolated.
in vec2 vertexLight;
// 1: the vertex stage lit the vertices, and vertexLight holds their light.
uniform int vertexShading;

// Interpolated across a smooth surface, the normal is no longer unit.
vec3 surfaceNormal()
{
    return normalize(worldNormal);
}

// The light of this pixel, or for per-vertex shading the vertices'.
vec2 shadedLight(vec2 pixelLight)
{
    return vertexShading == 1 ? vertexLight : pixelLight;
}
#else
flat in vec3 worldNormal;

vec3 surfaceNormal()
{
    return worldNormal;
}

vec2 shadedLight(vec2 pixelLight)
{
    return pixelLight;
}
#endif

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
#ifdef TERM_VIEWS
uniform int shownTerm;

// The term views' own program, built from this file with TERM_VIEWS once a
// view is chosen, shows of an object one term alone (shownTerm 1 to 3), the
// normal as a colour (4) or the surface colour before any light (5, which the
// probe reads back). The full colour's program pays nothing for them.
vec3 shownColor(vec3 ambientTerm, vec3 diffuseTerm, vec3 specularTerm, vec3 normal, vec3 surfaceColor)
{
    return shownTerm == 1 ? ambientTerm
         : shownTerm == 2 ? diffuseTerm
         : shownTerm == 3 ? specularTerm
         : shownTerm == 4 ? normal * 0.5 + 0.5
         : surfaceColor;
}
#else
vec3 shownColor(vec3 ambientTerm, vec3 diffuseTerm, vec3 specularTerm, vec3 normal, vec3 surfaceColor)
{
    return ambientTerm + diffuseTerm + specularTerm;
}
#endif
#ifdef ENCODE_SRGB
// Linear light where the framebuffer cannot encode it (WebGL 2's cannot): the
// program decodes the colours it sends and the GL the images, and this build
// encodes the lit colour of an object for the screen. The lamp shows the
// light's colour as stored, as in the other builds.
vec3 screenColor(vec3 color)
{
    return objectType == 1 ? candleworkEncodeSrgb(color) : color;
}
#else
vec3 screenColor(vec3 color)
{
    return color;
}
#endif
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

    vec3 normal = surfaceNormal();
    vec3 toLight = normalize(lightPos - worldPos);
    // The diffuse cosine and the highlight; the three terms stay apart until
    // the sum.
    vec2 light = shadedLight(candleworkLight(normal, toLight, viewPos - worldPos, renderingType, specularShinyness));
    vec3 ambientTerm = candleworkAmbientTerm(renderingType, ambientIntensity * ambientLightColor, surfaceColor);
    vec3 diffuseTerm = candleworkDiffuseTerm(renderingType, diffuseIntensity, light.x, lightColor, surfaceColor);
    vec3 specularTerm = candleworkSpecularTerm(renderingType, specularIntensity, light.y, lightColor);

    vec3 shown = shownColor(ambientTerm, diffuseTerm, specularTerm, normal, surfaceColor);
    vec3 color = objectType == 0 ? candleworkLamp(normal, toLight, lightColor) : shown;
    FragColor = vec4(screenColor(clamp(color, 0.0, 1.0)), 1.0);
}
