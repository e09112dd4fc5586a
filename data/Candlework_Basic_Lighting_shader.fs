// Candlework_Basic_Lighting_shader.fs
// Fragment stage: one step of the lighting lesson per renderingType, and the light marker in the light's own colour.

#version 330 core

// What each renderingType shows:
//   1  vertex colours, unlit: the raw mesh data
//   2  ambient only: flat, the same everywhere, dim at the start
//   3  ambient + diffuse: surfaces turned to the light grow brighter
//   4  Phong: 3 plus a highlight where the light is reflected towards the eye
//   5  Blinn-Phong: 4 with the half-vector highlight, wider at the same shininess
//   6  Phong with the first image as the surface colour
//   7  Phong with the second image laid over the first by its alpha

in vec3 vertexColor;
in vec2 texCoord;
in vec3 worldPos;
in vec3 worldNormal;

uniform vec3 objectColor;
uniform vec3 ambientLightColor;
uniform vec3 lightColor;
uniform vec3 lightPos;
uniform vec3 viewPos;
uniform float ambientIntensity;
uniform float diffuseIntensity;
uniform float specularIntensity;
uniform float specularShinyness;
uniform int renderingType;
uniform int objectType;
uniform sampler2D texture1;
uniform sampler2D texture2;

out vec4 FragColor;

void main()
{
    // The quads are seen from both sides, so light the side that faces the eye.
    vec3 surfaceNormal = normalize(worldNormal);
    vec3 n = faceforward(surfaceNormal, worldPos - viewPos, surfaceNormal);
    vec3 toLight = normalize(lightPos - worldPos);
    vec3 toEye = normalize(viewPos - worldPos);

    float facing = dot(n, toLight);
    // No highlight on a side that the light does not reach.
    float litSide = step(0.0, facing);
    float phong = pow(max(dot(reflect(-toLight, n), toEye), 0.0), specularShinyness);
    float blinn = pow(max(dot(n, normalize(toLight + toEye)), 0.0), specularShinyness);

    vec3 ambient = ambientIntensity * ambientLightColor;
    vec3 diffuse = diffuseIntensity * max(facing, 0.0) * lightColor;
    vec3 phongSpecular = specularIntensity * litSide * phong * lightColor;
    vec3 blinnSpecular = specularIntensity * litSide * blinn * lightColor;

    // Blending is off, so the second image's alpha is only a mix factor.
    vec3 firstImage = texture(texture1, texCoord).rgb;
    vec4 secondImage = texture(texture2, texCoord);
    vec3 layeredImages = mix(firstImage, secondImage.rgb, secondImage.a);

    // Ambient and diffuse light take the surface's colour; the highlight keeps the light's.
    vec3 shaded;
    switch (renderingType) {
    case 1:
        shaded = vertexColor;
        break;
    case 2:
        shaded = ambient * objectColor;
        break;
    case 3:
        shaded = (ambient + diffuse) * objectColor;
        break;
    case 4:
        shaded = (ambient + diffuse) * objectColor + phongSpecular;
        break;
    case 5:
        shaded = (ambient + diffuse) * objectColor + blinnSpecular;
        break;
    case 6:
        shaded = (ambient + diffuse) * firstImage + phongSpecular;
        break;
    default: // 7
        shaded = (ambient + diffuse) * layeredImages + phongSpecular;
        break;
    }

    // The marker is the light itself and is never lit by itself.
    vec3 color = objectType == 0 ? lightColor : shaded;
    FragColor = vec4(clamp(color, 0.0, 1.0), 1.0);
}
