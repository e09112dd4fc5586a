// probe_marks.fs
// Fragment stage of the probe's arrows and mark: their own colour, unlit.

#version 330 core

in vec3 markColor;

out vec4 FragColor;

void main()
{
    FragColor = vec4(markColor, 1.0);
}
