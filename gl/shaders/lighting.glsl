// lighting.glsl
// The lighting arithmetic of the shader pair, written once for both stages: the diffuse cosine, the highlight
// taken by squaring, one light's share among several, the three terms, the lamp and the sRGB encoding of linear
// light. The program builds this text in and puts it right after each stage's #version line (after the macros of
// the build's sections), so the pair calls these functions as its own; the fragment stage lights every pixel with
// them, the vertex stage every vertex for per-vertex shading.
// Functions only, every name starting with "candlework": no uniform, input or output, so a pair of one's own
// that calls none of them builds as it would without them. scene/lighting_model.cpp is the same arithmetic in
// C++, held to the pixels by a GL test.
//
// Types and values: n the unit normal, l the unit direction to the light, C the surface colour, L the light
// colour, renderingType 1 to 7 as the fragment stage lists them.

// What the highlight takes of the offset to the eye (left unnormalised), the same for every light at a point:
// |toEye|^2, |toEye| and n.toEye.
vec3 candleworkEye(vec3 normal, vec3 toEye)
{
    float eyeDistanceSquared = dot(toEye, toEye);
    return vec3(eyeDistanceSquared, sqrt(eyeDistanceSquared), dot(normal, toEye));
}

// candleworkLight with the eye's part worked out once (candleworkEye). squarings: how many times the squared
// cosine is squared, when a build knows it (a constant, which spares every pixel the choices); -1 to take it
// from the shininess.
vec2 candleworkLightSeenFrom(vec3 normal, vec3 toLight, vec3 toEye, vec3 eye, int renderingType, float shininess,
                             int squarings)
{
    float facing = dot(normal, toLight);
    // Either highlight is a cosine raised to the shininess. Over the offset to
    // the eye, left unnormalised, each cosine is top / sqrt(bottom), so its
    // power is (top^2 / bottom)^(s / 2): one division and one power for either
    // model. Only Blinn-Phong's needs the eye's distance, a square root; the
    // model is chosen, not branched to, so every type takes it.
    float eyeDistanceSquared = eye.x;
    float eyeDistance = eye.y;
    float normalDotEye = eye.z;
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
        bool squared = squarings < 0 ? shininess >= float(1 << doubling) : doubling - 1 <= squarings;
        highlight = squared ? highlight * highlight : highlight;
    }
    return vec2(max(facing, 0.0), facing < 0.0 ? 0.0 : highlight);
}

// The diffuse cosine max(n.l, 0) in x and the highlight in y, at a point whose offset to the eye is toEye (left
// unnormalised): Blinn-Phong's max(n.h, 0)^s for type 5, Phong's max(r.v, 0)^s otherwise, 0 on a side the light
// does not reach.
vec2 candleworkLight(vec3 normal, vec3 toLight, vec3 toEye, int renderingType, float shininess)
{
    return candleworkLightSeenFrom(normal, toLight, toEye, candleworkEye(normal, toEye), renderingType, shininess,
                                   -1);
}

// A point light's or a spot's share of the light at a point, for a build that sums several lights (eye:
// candleworkEye, once a point for all of them): in x its diffuse amount max(n.l, 0) f and in y its highlight h f,
// each to be taken times its colour and then, summed over the lights, times kd and ks once, with f its falloff; in
// z 1 where it reaches the point (n.l > 0, falloff at least 1/256), else 0; toLight is l. A spot's share is then
// taken times its spot factor (candleworkSpotFactor). falloff: c, l and q of 1 / (c + l d + q d^2), (1, 0, 0) for
// none. renderingType: the type whose highlight the build takes (a constant spares every pixel the other model's);
// squarings: as candleworkLightSeenFrom takes them.
vec3 candleworkLightShare(vec3 normal, vec3 position, vec3 toEye, vec3 eye, vec3 lightPosition, vec3 falloff,
                          int renderingType, float shininess, int squarings, out vec3 toLight)
{
    vec3 offset = lightPosition - position;
    float lightDistanceSquared = dot(offset, offset);
    float inverseDistance = inversesqrt(lightDistanceSquared);
    toLight = offset * inverseDistance;
    float lightDistance = lightDistanceSquared * inverseDistance;
    float fade = 1.0 / (falloff.x + falloff.y * lightDistance + falloff.z * lightDistance * lightDistance);
    vec2 light = candleworkLightSeenFrom(normal, toLight, toEye, eye, renderingType, shininess, squarings);
    bool reaches = light.x > 0.0 && fade >= 1.0 / 256.0;
    return vec3(light.x * fade, light.y * fade, reaches ? 1.0 : 0.0);
}

// A directional light's share, as candleworkLightShare gives it for a light that is the same direction toLight
// (minus its direction, unit) from every point and never fades: no distance, no square root, no falloff, so a
// build that knows which places hold directional lights spares them that arithmetic at every pixel. In z 1 where
// n.l > 0; a place left dark takes toLight 0, which reaches nowhere.
vec3 candleworkDirectionalShare(vec3 normal, vec3 toLight, vec3 toEye, vec3 eye, int renderingType, float shininess,
                                int squarings)
{
    vec2 light = candleworkLightSeenFrom(normal, toLight, toEye, eye, renderingType, shininess, squarings);
    return vec3(light.x, light.y, light.x > 0.0 ? 1.0 : 0.0);
}

// A spot's factor at a point in the direction toLight from it: smoothstep(cos outer, cos inner, cos theta).
// cone: the cosine of the outer angle and 1 over the inner's cosine less the outer's, so that no pixel divides;
// for equal angles, a hard edge, a number so large that every angle inside the cone gives 1. No choice is made
// at the pixel: on llvmpipe one costs a spot more than all the rest of it.
float candleworkSpotFactor(vec3 toLight, vec3 spotDirection, vec2 cone)
{
    float cosTheta = dot(-toLight, spotDirection);
    float t = clamp((cosTheta - cone.x) * cone.y, 0.0, 1.0);
    return t * t * (3.0 - 2.0 * t);
}

// The terms take weights and choices made on the type, not branches: a
// software rasteriser such as llvmpipe pays each branch's bookkeeping at
// every pixel, which costs more than the few terms a branch would skip.

// ka La C; type 1 is the ambient light set to 1 with no other term, the raw
// colour. ambientLight is ka La.
vec3 candleworkAmbientTerm(int renderingType, vec3 ambientLight, vec3 surfaceColor)
{
    vec3 ambient = renderingType == 1 ? vec3(1.0) : ambientLight;
    return ambient * surfaceColor;
}

// kd max(n.l, 0) L C, from type 3 on: diffuseAmount is max(n.l, 0).
vec3 candleworkDiffuseTerm(int renderingType, float diffuseIntensity, float diffuseAmount, vec3 lightColor,
                           vec3 surfaceColor)
{
    float diffuseWeight = renderingType >= 3 ? diffuseIntensity : 0.0;
    return diffuseWeight * diffuseAmount * lightColor * surfaceColor;
}

// ks highlight L, from type 4 on: the highlight keeps the light's colour.
vec3 candleworkSpecularTerm(int renderingType, float specularIntensity, float highlightAmount, vec3 lightColor)
{
    float specularWeight = renderingType >= 4 ? specularIntensity : 0.0;
    return specularWeight * highlightAmount * lightColor;
}

// The light marker is a lamp with the light at its centre, never lit by
// itself: its faces glow in the light's colour, full over their middles,
// where they are nearest the light, and darker toward their borders, so that
// the lamp's faces and outline show. On the marker n.l is minus the cosine
// between a face's normal and the direction from the face to the lamp's
// centre; its square is 1 in the middle of a face, 0.5 at the middle of an
// edge and 0.33 at a corner.
vec3 candleworkLamp(vec3 normal, vec3 toLight, vec3 lightColor)
{
    float facing = dot(normal, toLight);
    return min(1.0, 1.5 * facing * facing - 0.1) * lightColor;
}

// Linear light to its sRGB encoding for the screen, channel by channel, by the standard's exact curve (not a
// power of 2.2): 12.92 v up to 0.0031308, 1.055 v^(1 / 2.4) - 0.055 above. The frame decodes the colours it
// uploads and the GL the images as it samples them; where the framebuffer cannot encode what is lit from them,
// as WebGL 2's cannot, the fragment stage calls this last.
vec3 candleworkEncodeSrgb(vec3 linearColor)
{
    vec3 v = clamp(linearColor, 0.0, 1.0);
    return mix(1.055 * pow(v, vec3(1.0 / 2.4)) - 0.055, 12.92 * v, lessThanEqual(v, vec3(0.0031308)));
}

// A stored (sRGB) value to linear light, channel by channel, by the same exact curve: c / 12.92 up to 0.04045,
// ((c + 0.055) / 1.055)^2.4 above. Where the framebuffer encodes, the lamp, which shows the light's colour as
// stored, calls this last, so that the encoding gives its colour back.
vec3 candleworkDecodeSrgb(vec3 storedColor)
{
    vec3 c = clamp(storedColor, 0.0, 1.0);
    return mix(pow((c + 0.055) / 1.055, vec3(2.4)), c / 12.92, lessThanEqual(c, vec3(0.04045)));
}
