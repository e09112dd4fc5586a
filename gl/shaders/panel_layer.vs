#version 330 core
// The panel's box as two triangles made from the vertex number alone, so the
// copy needs no vertex buffer; at the nearest depth, in front of the scene.
uniform vec4 box;  // x0, y0, x1, y1 in clip space

out vec2 pictureCoord;

void main()
{
    vec2 corner = vec2((gl_VertexID & 1) == 0 ? box.x : box.z, gl_VertexID < 2 ? box.y : box.w);
    pictureCoord = corner * 0.5 + 0.5;
    gl_Position = vec4(corner, -1.0, 1.0);
}
