// probe_marks.fs
// Fragment stage of the marks drawn over the picture: their own colour, unlit.

#version 330 core

in vec3 markColor;

out vec4 FragColor;

void main()
{
    FragColor = vec4(markColor, 1.0);
}
