// Candlework_Basic_Lighting_shader.fs
// Fragment stage: one step of the lighting lesson per renderingType, and the light marker as a lamp in the light's colour.
// Built with SURFACE_LIGHTING defined, for the round surfaces, models and per-vertex shading, it makes interpolated
// normals unit and can take the light the vertex stage computed; built with TERM_VIEWS, it can show one term alone
// or the normals. The squares and cubes lit per pixel in full colour, as the program starts, are drawn without
// either, so they pay for neither.

#version 330 core

// What each renderingType shows, with n the normal, l the direction to the
// light, C the surface colour, L the light colour and La the ambient light's:
//   1  vertex colours, unlit: the raw mesh data
//   2  ambient only: ka La C, flat, the same everywhere, dim at the start
//   3  ambient + diffuse: (ka La + kd max(n.l, 0) L) C
//   4  Phong: 3 + ks max(r.v, 0)^s L, r the light reflected about n, v the direction to the eye
//   5  Blinn-Phong: 3 + ks max(n.h, 0)^s L, h halfway between l and v: wider at the same shininess
//   6  Phong with the first image as C
//   7  Phong with the second image laid over the first by its alpha as C
// Per pixel the stage takes one normalisation (two with SURFACE_LIGHTING), one square root, one division,
// one power (Phong's or Blinn-Phong's, by type), taken by squaring, and, for
// 6 and 7 only, the images.
// Otherwise the types differ by weights and choices made on uniforms, not by
// branches: a software rasteriser such as llvmpipe pays each branch's
// bookkeeping at every pixel, which costs more than the few terms a branch
// would skip; only the image fetches are worth a branch. Type 1 is the
// ambient light set to 1 with no other term; types 1 to 3 weigh the highlight 0.

in vec3 surfaceSource;
in vec3 worldPos;
#ifdef SURFACE_LIGHTING
in vec3 worldNormal;
in vec2 vertexLight;
// 1: the vertex stage lit the vertices, and vertexLight holds their light.
uniform int vertexShading;
#else
flat in vec3 worldNormal;
#endif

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
#ifdef TERM_VIEWS
uniform int shownTerm;
#endif
uniform sampler2D texture1;
uniform sampler2D texture2;

out vec4 FragColor;

void main()
{
    vec3 surfaceColor = surfaceSource;
    if (renderingType >= 6) {
        // Blending is off, so the second image's alpha is only a mix factor.
        surfaceColor = texture(texture1, surfaceSource.xy).rgb;
        if (renderingType == 7) {
            vec4 secondImage = texture(texture2, surfaceSource.xy);
            surfaceColor = mix(surfaceColor, secondImage.rgb, secondImage.a);
        }
    }

#ifdef SURFACE_LIGHTING
    // Interpolated across a smooth surface, the normal is no longer unit.
    vec3 normal = normalize(worldNormal);
#else
    vec3 normal = worldNormal;
#endif
    vec3 toLight = normalize(lightPos - worldPos);
    float facing = dot(normal, toLight);

    // Either highlight is a cosine raised to the shininess. Over the offset to
    // the eye, left unnormalised, each cosine is top / sqrt(bottom), so its
    // power is (top^2 / bottom)^(s / 2): one division and one power for either
    // model. Only Blinn-Phong's needs the eye's distance, a square root; the
    // model is chosen, not branched to, so every type takes it.
    vec3 toEye = viewPos - worldPos;
    float eyeDistanceSquared = dot(toEye, toEye);
    float eyeDistance = sqrt(eyeDistanceSquared);
    float normalDotEye = dot(normal, toEye);
    float lightDotEye = dot(toLight, toEye);
    bool blinnPhong = renderingType == 5;
    // Blinn-Phong: n.h, with h = l + v; Phong: r.v, with r = reflect(-l, n) =
    // 2 (n.l) n - l; both times |toEye|.
    float top = max(blinnPhong ? facing * eyeDistance + normalDotEye : 2.0 * facing * normalDotEye - lightDotEye, 0.0);
    float bottom = blinnPhong ? 2.0 * eyeDistance * (eyeDistance + lightDotEye) : eyeDistanceSquared;
    // The shininess is always a power of two, 2 to 256: every control steps
    // its base-2 logarithm. So the power is up to seven squarings of the
    // squared cosine, each taken while the shininess calls for it (one between
    // two powers would show as the lower): exact, and far cheaper than pow's
    // logarithm and exponential on a software rasteriser. The loop's bounds
    // are constants, so it is unrolled.
    float highlight = top * top / bottom;
    for (int doubling = 2; doubling <= 8; ++doubling) {
        highlight = specularShinyness >= float(1 << doubling) ? highlight * highlight : highlight;
    }
    // No highlight on a side that the light does not reach.
    highlight = facing < 0.0 ? 0.0 : highlight;

    // The diffuse cosine and the highlight, per pixel, or, for per-vertex
    // shading, as the vertices had them, interpolated; the three terms stay
    // apart until the sum.
    float diffuseAmount = max(facing, 0.0);
    float highlightAmount = highlight;
#ifdef SURFACE_LIGHTING
    diffuseAmount = vertexShading == 1 ? vertexLight.x : diffuseAmount;
    highlightAmount = vertexShading == 1 ? vertexLight.y : highlightAmount;
#endif

    // Ambient and diffuse light take the surface's colour; the highlight keeps the light's.
    vec3 ambient = renderingType == 1 ? vec3(1.0) : ambientIntensity * ambientLightColor;
    float diffuseWeight = renderingType >= 3 ? diffuseIntensity : 0.0;
    float specularWeight = renderingType >= 4 ? specularIntensity : 0.0;
    vec3 ambientTerm = ambient * surfaceColor;
    vec3 diffuseTerm = diffuseWeight * diffuseAmount * lightColor * surfaceColor;
    vec3 specularTerm = specularWeight * highlightAmount * lightColor;
    vec3 shaded = ambientTerm + diffuseTerm + specularTerm;

    // The marker is a lamp with the light at its centre, never lit by itself:
    // its faces glow in the light's colour, full over their middles, where
    // they are nearest the light, and darker toward their borders, so that the
    // lamp's faces and outline show. On the marker, facing is minus the
    // cosine between a face's normal and the direction from the face to the
    // lamp's centre; its square is 1 in the middle of a face, 0.5 at the
    // middle of an edge and 0.33 at a corner.
    vec3 lamp = min(1.0, 1.5 * facing * facing - 0.1) * lightColor;
    vec3 color = objectType == 0 ? lamp : shaded;
#ifdef TERM_VIEWS
    // The term views' own program, built from this file with TERM_VIEWS once
    // a view is chosen, shows of an object one term alone (shownTerm 1 to 3),
    // the normal as a colour (4) or the surface colour before any light (5,
    // which the probe reads back). The full colour's program pays nothing
    // for them.
    vec3 viewed = shownTerm == 1 ? ambientTerm
                : shownTerm == 2 ? diffuseTerm
                : shownTerm == 3 ? specularTerm
                : shownTerm == 4 ? normal * 0.5 + 0.5
                : surfaceColor;
    color = objectType == 0 ? color : viewed;
#endif
    FragColor = vec4(clamp(color, 0.0, 1.0), 1.0);
}
