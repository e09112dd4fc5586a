// Candlework_Basic_Lighting_shader.fs
// Fragment stage: one step of the lighting lesson per renderingType, and the light marker as a lamp in the light's colour.
// The arithmetic is the program's lighting functions (candleworkLight and the others, gl/shaders/lighting.glsl in
// its source), which the program puts right after the #version line of both stages. Built with SURFACE_LIGHTING
// defined, for the round surfaces, models and per-vertex shading, it makes interpolated normals unit and can take
// the light the vertex stage computed; built with TERM_VIEWS, it can show one term alone, the normals or how many
// lights reach a point; built with ENCODE_SRGB, it encodes linear light for a screen whose framebuffer cannot;
// built with DECODE_LAMP, it draws the lamp as stored into a framebuffer that encodes; built with SEVERAL_LIGHTS,
// it sums the lights that may reach the objects, of every kind, with their falloff and cones. The squares and cubes
// lit per pixel in full colour by the one light, as the program starts, are drawn with none of them, so they pay
// for none.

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
// The lights view's colour for each count of lights, 0 to 8.
uniform vec3 lightCountColors[9];

// The term views' own program, built from this file with TERM_VIEWS once a
// view is chosen, shows of an object one term alone (shownTerm 1 to 3), the
// normal as a colour (4), the count of lights that reach the point (5) or the
// surface colour before any light (6, which the probe reads back). The full
// colour's program pays nothing for them.
vec3 shownColor(vec3 ambientTerm, vec3 diffuseTerm, vec3 specularTerm, vec3 normal, vec3 surfaceColor,
                float lightsReaching)
{
    return shownTerm == 1 ? ambientTerm
         : shownTerm == 2 ? diffuseTerm
         : shownTerm == 3 ? specularTerm
         : shownTerm == 4 ? normal * 0.5 + 0.5
         : shownTerm == 5 ? lightCountColors[int(lightsReaching)]
         : surfaceColor;
}
#else
vec3 shownColor(vec3 ambientTerm, vec3 diffuseTerm, vec3 specularTerm, vec3 normal, vec3 surfaceColor,
                float lightsReaching)
{
    return ambientTerm + diffuseTerm + specularTerm;
}
#endif

// The diffuse and the specular term of a point, and how many lights reach it.
struct LitPoint {
    vec3 diffuseTerm;
    vec3 specularTerm;
    float lightsReaching;
};

#ifdef SEVERAL_LIGHTS
// The lights that may reach the object drawn, in the first LIGHT_COUNT
// places of each array, as many as may reach any one object of the frame:
// the directional lights first, the point lights from FIRST_POINT on, the
// spots from FIRST_SPOT on, each in their numbers' order (see
// candleworkDirectionalShare, candleworkLightShare and candleworkSpotFactor;
// a build for each set of counts). Places the object's lights leave come
// dark. The build knows the shininess too, as the count of SQUARINGS of the
// highlight, the highlight's model (HIGHLIGHT_TYPE) and whether any of its
// point lights and spots fades (LIGHTS_FADE 1; with 0 none pays for a
// falloff).
// The one light's uniforms, lightPos and lightColor, are the marker's lamp.
uniform vec4 lightPlaces[8];
uniform vec3 lightColors[8];
uniform vec3 lightFalloffs[8];
uniform vec3 spotDirections[8];
uniform vec2 spotCones[8];
#ifdef SURFACE_LIGHTING
// Per-vertex shading: the lights' diffuse and specular light summed at the
// vertices, interpolated, in place of the pixel's own.
in vec3 vertexDiffuseLight;
in vec3 vertexSpecularLight;

void takeVertexLight(inout vec3 diffuseLight, inout vec3 specularLight)
{
    diffuseLight = vertexShading == 1 ? vertexDiffuseLight : diffuseLight;
    specularLight = vertexShading == 1 ? vertexSpecularLight : specularLight;
}
#else
void takeVertexLight(inout vec3 diffuseLight, inout vec3 specularLight)
{
}
#endif

// Each light's share times its colour, added up light by light, a spot's
// times its spot factor; the sums then take the surface colour as one
// light's do. The loops' lengths are constants, so they are unrolled: the
// directional lights' loop takes no distance and no falloff, and only the
// spots' copies of the other take a cone. (A choice between the two kinds
// inside one loop keeps llvmpipe from unrolling it.)
LitPoint lightThePoint(vec3 normal, vec3 toLight, vec3 surfaceColor)
{
    vec2 weights = vec2(renderingType >= 3 ? diffuseIntensity : 0.0, renderingType >= 4 ? specularIntensity : 0.0);
    vec3 toEye = viewPos - worldPos;
    vec3 eye = candleworkEye(normal, toEye);
    vec3 diffuseLight = vec3(0.0);
    vec3 specularLight = vec3(0.0);
    float reaching = 0.0;
    for (int i = 0; i < FIRST_POINT; ++i) {
        vec3 share = candleworkDirectionalShare(normal, lightPlaces[i].xyz, toEye, eye, HIGHLIGHT_TYPE,
                                                specularShinyness, SQUARINGS);
        vec3 color = lightColors[i];
        diffuseLight += share.x * color;
        specularLight += share.y * color;
        reaching += share.z;
    }
    for (int i = FIRST_POINT; i < LIGHT_COUNT; ++i) {
        vec3 lightDirection;
        vec3 falloff = LIGHTS_FADE == 1 ? lightFalloffs[i] : vec3(1.0, 0.0, 0.0);
        vec3 share = candleworkLightShare(normal, worldPos, toEye, eye, lightPlaces[i].xyz, falloff, HIGHLIGHT_TYPE,
                                          specularShinyness, SQUARINGS, lightDirection);
        float spot = i >= FIRST_SPOT ? candleworkSpotFactor(lightDirection, spotDirections[i], spotCones[i]) : 1.0;
        vec3 color = lightColors[i];
        diffuseLight += share.x * spot * color;
        specularLight += share.y * spot * color;
        reaching += spot > 0.0 ? share.z : 0.0;
    }
    diffuseLight *= weights.x;
    specularLight *= weights.y;
    takeVertexLight(diffuseLight, specularLight);
    return LitPoint(diffuseLight * surfaceColor, specularLight, reaching);
}
#else
// The one light, at lightPos: the diffuse cosine and the highlight; the
// three terms stay apart until the sum. It reaches where n.l > 0.
LitPoint lightThePoint(vec3 normal, vec3 toLight, vec3 surfaceColor)
{
    vec2 pixelLight = candleworkLight(normal, toLight, viewPos - worldPos, renderingType, specularShinyness);
    vec2 light = shadedLight(pixelLight);
    return LitPoint(candleworkDiffuseTerm(renderingType, diffuseIntensity, light.x, lightColor, surfaceColor),
                    candleworkSpecularTerm(renderingType, specularIntensity, light.y, lightColor),
                    pixelLight.x > 0.0 ? 1.0 : 0.0);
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
#elif defined(DECODE_LAMP)
// The lamp where the framebuffer encodes linear light, in a build of its own
// that draws nothing else: its colour as stored, rounded to the byte the
// stored colours' frame shows and decoded, so that the encoding gives that
// byte back.
vec3 screenColor(vec3 color)
{
    return candleworkDecodeSrgb(roundEven(color * 255.0) / 255.0);
}
#else
vec3 screenColor(vec3 color)
{
    return color;
}
#endif
#ifdef DECODE_LAMP
// Only the lamp: the compiler leaves out the images and the lighting, which
// llvmpipe would otherwise work out at every pixel of it.
bool drawsTheLamp()
{
    return true;
}
#else
bool drawsTheLamp()
{
    return objectType == 0;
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
    LitPoint lit = lightThePoint(normal, toLight, surfaceColor);
    vec3 ambientTerm = candleworkAmbientTerm(renderingType, ambientIntensity * ambientLightColor, surfaceColor);

    vec3 shown = shownColor(ambientTerm, lit.diffuseTerm, lit.specularTerm, normal, surfaceColor, lit.lightsReaching);
    vec3 color = drawsTheLamp() ? candleworkLamp(normal, toLight, lightColor) : shown;
    FragColor = vec4(screenColor(clamp(color, 0.0, 1.0)), 1.0);
}
