// minimal_phong.vs
// The benchmark's yardstick: a plain vertex stage for a plain Phong pair, drawn by the program in place of its own.

#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 2) in vec2 aTexCoord;
layout(location = 3) in vec3 aNormal;
uniform mat4 model;
uniform mat4 view;
uniform mat4 projection;
out vec2 texCoord;
out vec3 worldPos;
out vec3 worldNormal;
void main()
{
    vec4 world = model * vec4(aPos, 1.0);
    worldPos = world.xyz;
    worldNormal = mat3(model) * aNormal;
    texCoord = aTexCoord;
    gl_Position = projection * view * world;
}
