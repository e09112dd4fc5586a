// Candlework_Basic_Lighting_shader.vs
// Vertex stage: places the vertex, turns its normal to the side the eye sees, and hands on where the surface's
// colour comes from; built with SURFACE_LIGHTING defined, it also takes smooth normals and lights the vertex for
// per-vertex shading.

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
#ifdef SURFACE_LIGHTING
uniform vec3 lightPos;
uniform float specularShinyness;
// 0: the squares and the cubes, whose faces each have one normal; 1: a
// round surface or a model, whose normals are its own at every vertex.
uniform int smoothSurface;
// 0: the fragment stage lights every pixel; 1: the vertex is lit here and
// its light interpolated across the triangle (Gouraud shading).
uniform int vertexShading;
#endif

// Where the surface's colour comes from, chosen here once a vertex rather than
// once a pixel: the vertex colour (type 1), the object's colour (types 2 to 5)
// or, in x and y, the texture coordinate of the images (types 6 and 7).
out vec3 surfaceSource;
out vec3 worldPos;
#ifdef SURFACE_LIGHTING
// Across a face of the squares or cubes this is the face's one normal; across
// a smooth surface it is interpolated and the fragment stage makes it unit.
out vec3 worldNormal;
// Per-vertex shading: the diffuse cosine and the highlight at this vertex,
// apart, for the fragment stage to weigh as it weighs its own.
out vec2 vertexLight;

// The lighting of one point, as the fragment stage computes it per pixel
// (see there for the arithmetic): max(n.l, 0) and the highlight.
vec2 lightAt(vec3 position, vec3 normal)
{
    vec3 toLight = normalize(lightPos - position);
    float facing = dot(normal, toLight);
    vec3 toEye = viewPos - position;
    float eyeDistanceSquared = dot(toEye, toEye);
    float eyeDistance = sqrt(eyeDistanceSquared);
    float normalDotEye = dot(normal, toEye);
    float lightDotEye = dot(toLight, toEye);
    bool blinnPhong = renderingType == 5;
    float top = max(blinnPhong ? facing * eyeDistance + normalDotEye : 2.0 * facing * normalDotEye - lightDotEye, 0.0);
    float bottom = blinnPhong ? 2.0 * eyeDistance * (eyeDistance + lightDotEye) : eyeDistanceSquared;
    float highlight = top * top / bottom;
    for (int doubling = 2; doubling <= 8; ++doubling) {
        highlight = specularShinyness >= float(1 << doubling) ? highlight * highlight : highlight;
    }
    highlight = facing < 0.0 ? 0.0 : highlight;
    return vec2(max(facing, 0.0), highlight);
}
#else
// Both meshes give every corner of a face the face's own normal, so the
// normal is handed on flat: no pixel interpolates or normalises it.
flat out vec3 worldNormal;
#endif

void main()
{
    vec4 world = model * vec4(aPos, 1.0);
    worldPos = world.xyz;
    // The objects only spin and move, so mat3(model) is a rotation: it turns
    // normals with their surfaces and needs no inverse. The spin axes are unit
    // to three or four decimals, which stretches that rotation by a few parts
    // in ten thousand; normalising takes the stretch out.
    vec3 normal = normalize(mat3(model) * aNormal);
    // The quads are seen from both sides. A face is flat, so the eye sees the
    // same side of it at every pixel: light the side that faces the eye.
#ifdef SURFACE_LIGHTING
    // A smooth surface keeps its normals: near its outline some point away
    // from the eye, and turning them would light the outline wrongly.
    worldNormal = smoothSurface == 1 ? normal : faceforward(normal, worldPos - viewPos, normal);
    vertexLight = vertexShading == 1 ? lightAt(worldPos, worldNormal) : vec2(0.0);
#else
    worldNormal = faceforward(normal, worldPos - viewPos, normal);
#endif
    if (renderingType == 1) {
        surfaceSource = aColor;
    } else if (renderingType <= 5) {
        surfaceSource = objectColor;
    } else {
        surfaceSource = vec3(aTexCoord, 0.0);
    }
    gl_Position = projection * view * world;
}
