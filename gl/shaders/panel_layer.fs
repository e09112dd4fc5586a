#version 330 core
// The panel's picture, pixel for pixel: the layer is as large as the window
// and sampled at the nearest texel.
uniform sampler2D panelPicture;

in vec2 pictureCoord;
out vec4 FragColor;

void main()
{
    FragColor = texture(panelPicture, pictureCoord);
}
