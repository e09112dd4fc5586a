// Candlework_Basic_Lighting_shader.vs
// Vertex stage: places the vertex and hands its world-space position and normal, colour and texture coordinate on.

#version 330 core

layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aColor;
layout(location = 2) in vec2 aTexCoord;
layout(location = 3) in vec3 aNormal;

uniform mat4 model;
uniform mat4 view;
uniform mat4 projection;

out vec3 vertexColor;
out vec2 texCoord;
out vec3 worldPos;
out vec3 worldNormal;

void main()
{
    vec4 world = model * vec4(aPos, 1.0);
    worldPos = world.xyz;
    // The normal matrix keeps normals perpendicular to their surface under
    // any model matrix, not only under the rotations drawn today.
    worldNormal = transpose(inverse(mat3(model))) * aNormal;
    vertexColor = aColor;
    texCoord = aTexCoord;
    gl_Position = projection * view * world;
}
