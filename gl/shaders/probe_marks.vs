// probe_marks.vs
// Vertex stage of the marks drawn over the picture (the probe's ring, arrows and legend, compare mode's labels):
// corners in window pixels from the top-left, each with its own colour.

#version 330 core

layout(location = 0) in vec2 aPlace;
layout(location = 1) in vec3 aColor;

// 2 / width and 2 / height of the picture in pixels.
uniform vec2 pixelToClip;

out vec3 markColor;

void main()
{
    markColor = aColor;
    gl_Position = vec4(aPlace.x * pixelToClip.x - 1.0, 1.0 - aPlace.y * pixelToClip.y, 0.0, 1.0);
}
