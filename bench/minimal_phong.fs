// minimal_phong.fs
// The benchmark's yardstick: plain Phong lighting of the two images laid over each other, whatever the
// rendering type; the program's other uniforms are not declared, so setting them does nothing.

#version 330 core
in vec2 texCoord;
in vec3 worldPos;
in vec3 worldNormal;
uniform vec3 ambientLightColor;
uniform vec3 lightColor;
uniform vec3 lightPos;
uniform vec3 viewPos;
uniform float ambientIntensity;
uniform float diffuseIntensity;
uniform float specularIntensity;
uniform float specularShinyness;
uniform sampler2D texture1;
uniform sampler2D texture2;
out vec4 FragColor;
void main()
{
    vec3 normal = normalize(worldNormal);
    vec3 toLight = normalize(lightPos - worldPos);
    vec3 toEye = normalize(viewPos - worldPos);
    float diffuse = max(dot(normal, toLight), 0.0);
    float specular = pow(max(dot(reflect(-toLight, normal), toEye), 0.0), specularShinyness);
    vec4 secondImage = texture(texture2, texCoord);
    vec3 surfaceColor = mix(texture(texture1, texCoord).rgb, secondImage.rgb, secondImage.a);
    vec3 color = (ambientIntensity * ambientLightColor + diffuseIntensity * diffuse * lightColor) * surfaceColor
               + specularIntensity * specular * lightColor;
    FragColor = vec4(color, 1.0);
}
