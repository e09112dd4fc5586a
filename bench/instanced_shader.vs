#version 330 core
// Candlework benchmark: the program's vertex stage with the model matrix
// taken from an array by instance, so the ten objects are one draw.

layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aColor;
layout(location = 2) in vec2 aTexCoord;
layout(location = 3) in vec3 aNormal;

uniform mat4 models[10];
uniform mat4 view;
uniform mat4 projection;

out vec3 vertexColor;
out vec2 texCoord;
out vec3 worldPos;
out vec3 worldNormal;

void main()
{
    mat4 model = models[gl_InstanceID];
    vec4 world = model * vec4(aPos, 1.0);
    worldPos = world.xyz;
    worldNormal = transpose(inverse(mat3(model))) * aNormal;
    vertexColor = aColor;
    texCoord = aTexCoord;
    gl_Position = projection * view * world;
}
