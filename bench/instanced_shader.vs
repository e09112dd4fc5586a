// Candlework benchmark: the program's vertex stage with the model matrix
// taken from an array by instance, so the ten objects are one draw.

#version 330 core

layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aColor;
layout(location = 2) in vec2 aTexCoord;
layout(location = 3) in vec3 aNormal;

uniform mat4 models[10];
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
// Both meshes give every corner of a face the face's own normal, so the
// normal is handed on flat: no pixel interpolates or normalises it.
flat out vec3 worldNormal;

void main()
{
    mat4 model = models[gl_InstanceID];
    vec4 world = model * vec4(aPos, 1.0);
    worldPos = world.xyz;
    // The objects only spin and move, so mat3(model) is a rotation: it turns
    // normals with their surfaces and needs no inverse. The spin axes are unit
    // to three or four decimals, which stretches that rotation by a few parts
    // in ten thousand; normalising takes the stretch out.
    vec3 normal = normalize(mat3(model) * aNormal);
    // The quads are seen from both sides. A face is flat, so the eye sees the
    // same side of it at every pixel: light the side that faces the eye.
    worldNormal = faceforward(normal, worldPos - viewPos, normal);
    if (renderingType == 1) {
        surfaceSource = aColor;
    } else if (renderingType <= 5) {
        surfaceSource = objectColor;
    } else {
        surfaceSource = vec3(aTexCoord, 0.0);
    }
    gl_Position = projection * view * world;
}
