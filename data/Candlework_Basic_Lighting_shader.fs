#version 330 core
// Candlework Basic Lighting: fragment stage.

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
    if (objectType == 0) {
        FragColor = vec4(lightColor, 1.0);
        return;
    }
    vec3 n = normalize(worldNormal);
    vec3 l = normalize(lightPos - worldPos);
    vec3 v = normalize(viewPos - worldPos);
    vec3 r = reflect(-l, n);
    vec3 ambient = ambientIntensity * ambientLightColor;
    vec3 diffuse = diffuseIntensity * max(dot(n, l), 0.0) * lightColor;
    vec3 specular = specularIntensity * pow(max(dot(v, r), 0.0), specularShinyness) * lightColor;
    vec4 base = mix(texture(texture1, texCoord), texture(texture2, texCoord), texture(texture2, texCoord).a);
    vec3 surface = renderingType == 1 ? vertexColor : base.rgb * objectColor;
    FragColor = vec4(min((ambient + diffuse + specular) * surface, vec3(1.0)), 1.0);
}
