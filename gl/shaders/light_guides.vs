// light_guides.vs
// Vertex stage of the lights' guides: world points, each with its own colour.

#version 330 core

layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aColor;

uniform mat4 view;
uniform mat4 projection;

out vec3 guideColor;

void main()
{
    guideColor = aColor;
    gl_Position = projection * view * vec4(aPos, 1.0);
}
