// Candlework_Basic_Lighting_shader.vs
// Vertex stage: places the vertex, turns its normal to the side the eye sees, and hands on where the surface's
// colour comes from; built with SURFACE_LIGHTING defined, it also takes smooth normals and lights the vertex for
// per-vertex shading, with the program's lighting functions (candleworkLight, gl/shaders/lighting.glsl in its
// source), which the program puts right after the #version line of both stages; with SEVERAL_LIGHTS too, it sums
// every light that may reach the object at the vertex.

#version 330 core

layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aColor;
layout(location = 2) in vec2 aTexCoord;
layout(location = 3) in vec3 aNormal;

uniform mat4 model;
uniform mat4 view;
uniform mat4 projection;
uniform vec3 viewPos;
uniform vec3 objectColor;
uniform int renderingType;

// Where the surface's colour comes from, chosen here once a vertex rather than
// once a pixel: the vertex colour (type 1), the object's colour (types 2 to 5)
// or, in x and y, the texture coordinate of the images (types 6 and 7).
out vec3 surfaceSource;
out vec3 worldPos;

#ifdef SURFACE_LIGHTING
uniform vec3 lightPos;
uniform float specularShinyness;
// 0: the squares and the cubes, whose faces each have one normal; 1: a
// round surface or a model, whose normals are its own at every vertex.
uniform int smoothSurface;
// 0: the fragment stage lights every pixel; 1: the vertex is lit here and
// its light interpolated across the triangle (Gouraud shading).
uniform int vertexShading;

// Across a face of the squares or cubes this is the face's one normal; across
// a smooth surface it is interpolated and the fragment stage makes it unit.
out vec3 worldNormal;
// Per-vertex shading: the diffuse cosine and the highlight at this vertex,
// apart, for the fragment stage to weigh as it weighs its own.
out vec2 vertexLight;

// A smooth surface keeps its normals: near its outline some point away from
// the eye, and turning them would light the outline wrongly. The vertex is
// lit as the fragment stage lights a pixel.
void handOnNormal(vec3 position, vec3 normal)
{
    worldNormal = smoothSurface == 1 ? normal : faceforward(normal, position - viewPos, normal);
    vertexLight = vertexShading == 1 ? candleworkLight(worldNormal, normalize(lightPos - position), viewPos - position,
                                                       renderingType, specularShinyness)
                                     : vec2(0.0);
}
#else
// Both meshes give every corner of a face the face's own normal, so the
// normal is handed on flat: no pixel interpolates or normalises it.
flat out vec3 worldNormal;

void handOnNormal(vec3 position, vec3 normal)
{
    worldNormal = faceforward(normal, position - viewPos, normal);
}
#endif

#if defined(SEVERAL_LIGHTS) && defined(SURFACE_LIGHTING)
uniform float diffuseIntensity;
uniform float specularIntensity;
// The frame's lights, as the fragment stage has them.
uniform vec4 lightPlaces[8];
uniform vec3 lightColors[8];
uniform vec3 lightFalloffs[8];
uniform vec3 spotDirections[8];
uniform vec2 spotCones[8];

// Per-vertex shading: the lights' diffuse and specular light summed at the
// vertex, light by light, as the fragment stage sums them at a pixel: the
// directional lights first, with no distance or falloff.
out vec3 vertexDiffuseLight;
out vec3 vertexSpecularLight;

void handOnLights(vec3 position)
{
    vec2 weights = vec2(renderingType >= 3 ? diffuseIntensity : 0.0, renderingType >= 4 ? specularIntensity : 0.0);
    vec3 toEye = viewPos - position;
    vec3 eye = candleworkEye(worldNormal, toEye);
    vec3 diffuseLight = vec3(0.0);
    vec3 specularLight = vec3(0.0);
    for (int i = 0; i < FIRST_POINT; ++i) {
        vec3 share = candleworkDirectionalShare(worldNormal, lightPlaces[i].xyz, toEye, eye, HIGHLIGHT_TYPE,
                                                specularShinyness, SQUARINGS);
        vec3 color = lightColors[i];
        diffuseLight += share.x * color;
        specularLight += share.y * color;
    }
    for (int i = FIRST_POINT; i < LIGHT_COUNT; ++i) {
        vec3 lightDirection;
        vec3 falloff = LIGHTS_FADE == 1 ? lightFalloffs[i] : vec3(1.0, 0.0, 0.0);
        vec3 share = candleworkLightShare(worldNormal, position, toEye, eye, lightPlaces[i].xyz, falloff,
                                          HIGHLIGHT_TYPE, specularShinyness, SQUARINGS, lightDirection);
        float spot = i >= FIRST_SPOT ? candleworkSpotFactor(lightDirection, spotDirections[i], spotCones[i]) : 1.0;
        vec3 color = lightColors[i];
        diffuseLight += share.x * spot * color;
        specularLight += share.y * spot * color;
    }
    vertexDiffuseLight = diffuseLight * weights.x;
    vertexSpecularLight = specularLight * weights.y;
}
#else
void handOnLights(vec3 position)
{
}
#endif

void main()
{
    vec4 world = model * vec4(aPos, 1.0);
    worldPos = world.xyz;
    // The objects only spin and move, so mat3(model) is a rotation: it turns
    // normals with their surfaces and needs no inverse. The spin axes are unit
    // to three or four decimals, which stretches that rotation by a few parts
    // in ten thousand; normalising takes the stretch out. The quads are seen
    // from both sides. A face is flat, so the eye sees the same side of it at
    // every pixel: the side that faces the eye is lit.
    handOnNormal(worldPos, normalize(mat3(model) * aNormal));
    handOnLights(worldPos);
    if (renderingType == 1) {
        surfaceSource = aColor;
    } else if (renderingType <= 5) {
        surfaceSource = objectColor;
    } else {
        surfaceSource = vec3(aTexCoord, 0.0);
    }
    gl_Position = projection * view * world;
}
