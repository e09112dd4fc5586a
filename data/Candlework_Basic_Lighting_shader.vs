#version 330 core
// Candlework Basic Lighting: vertex stage.
// Passes the world-space position and normal on for lighting.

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
    worldNormal = mat3(transpose(inverse(model))) * aNormal;
    vertexColor = aColor;
    texCoord = aTexCoord;
    gl_Position = projection * view * world;
}
