// light_guides.fs
// Fragment stage of the lights' guides: their own colour, unlit.

#version 330 core

in vec3 guideColor;

out vec4 FragColor;

void main()
{
    FragColor = vec4(guideColor, 1.0);
}
