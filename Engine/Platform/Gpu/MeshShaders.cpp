/*
 * Supplies the GLSL 3.30 text for three vertex and fragment pairs: mesh, shadow caster and sky.
 * Each function returns a pointer to a string literal, so callers need not free or copy it, and
 * nothing is compiled here. The two stages of a pair meet through varyings of the same name and
 * type, so a change to one side needs the same change on the other. The mesh and shadow pairs also
 * share uLightViewProjection: the casters' depth is drawn with it and the mesh stage projects
 * receivers with it, so both must be given the same matrix in a frame.
 */
#include "Engine/Platform/Gpu/MeshShaders.h"

namespace Engine::Platform {

// Each ST uniform holds a scale in xy and an offset in zw: a uv of (0.5, 0.5) with (2, 2, 0.25, 0)
// becomes (1.25, 1.0). The untouched uv goes along as vRawUv, because the overlay and the detail
// normal map are sampled without tiling. vNormal leaves unnormalised, since interpolation would
// change its length anyway and the fragment stage normalises it. Only the shadow lookup position
// gets the 0.04 unit offset; gl_Position uses the true one.
const char* MeshShaders::MeshVertex() {
    return R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
uniform mat4 uModel;
uniform mat4 uViewProjection;
uniform mat4 uLightViewProjection;
uniform mat3 uNormalMatrix;
uniform vec4 uMainST;
uniform vec4 uDetailST;
out vec3 vNormal;
out vec3 vWorld;
out vec4 vShadow;
out vec2 vUv;
out vec2 vDetailUv;
out vec2 vRawUv;
out vec4 vColor;
void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    vNormal = uNormalMatrix * aNormal;
    vWorld = world.xyz;
    // Pushed along the normal a little, so lit faces do not shadow themselves.
    vShadow = uLightViewProjection * vec4(world.xyz + normalize(vNormal) * 0.04, 1.0);
    vUv = aUv * uMainST.xy + uMainST.zw;
    vDetailUv = aUv * uDetailST.xy + uDetailST.zw;
    vRawUv = aUv;
    vColor = aColor;
    gl_Position = uViewProjection * world;
}
)";
}

// Texture colours are multiplied as stored, squared into linear space for lighting and fog, then
// square-rooted on output. The ambient and light colours are used as linear values, while the
// water and fog colours pass through ToLinear here. Mode 0 skips the lighting but still takes fog.
// In toon mode a sun term up to 0.3 becomes 0.45, one from 0.42 becomes 1.0, and 0.36 gives 0.725.
// Fog of (30, 110, 0.55) at distance 70 blends 0.5 * 0.55 = 0.275; its start and end must differ.
// Points outside the shadow map count as lit.
const char* MeshShaders::MeshFragment() {
    return R"(#version 330 core
in vec3 vNormal;
in vec3 vWorld;
in vec4 vShadow;
in vec2 vUv;
in vec2 vDetailUv;
in vec2 vRawUv;
in vec4 vColor;
uniform sampler2D uMainTex;
uniform sampler2D uDetailAlbedoTex;
uniform sampler2D uDetailNormalTex;
uniform float uDetailAlbedoMix;
uniform float uDetailNormalScale;
uniform sampler2D uDetailTex;
uniform sampler2DShadow uShadowMap;
uniform sampler2D uNormalMap;
uniform vec4 uColor;
uniform float uDetailMix;
uniform int uMode;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uSkyAmbient;
uniform vec3 uGroundAmbient;
uniform vec3 uCameraPosition;
uniform float uShadowStrength;
uniform vec3 uFogColor;
uniform vec3 uFog;
uniform float uTime;
uniform vec3 uWaterShallow;
uniform vec3 uWaterDeep;
uniform float uWaterFloor;
uniform float uWaterNormals;
uniform float uWaveScale;
out vec4 fragColor;

// Gamma 2 instead of the exact sRGB curve: a multiply and a square root per colour, which a
// software rasteriser feels, for a difference no player sees.
vec3 ToLinear(vec3 c) { return c * c; }
vec3 ToSrgb(vec3 c) { return sqrt(max(c, vec3(0.0))); }

// One hardware-filtered comparison (2x2 texels blended), so shadow edges are soft.
float Sunlit() {
    if (uShadowStrength <= 0.0) return 1.0;
    vec3 p = vShadow.xyz / vShadow.w * 0.5 + 0.5;
    if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
    return mix(1.0, texture(uShadowMap, p), uShadowStrength);
}

vec3 Ambient(vec3 n) { return mix(uGroundAmbient, uSkyAmbient, n.y * 0.5 + 0.5); }

vec4 Water(vec3 view) {
    vec3 n = vec3(0.0, 1.0, 0.0);
    if (uWaterNormals > 0.5) {
        // Two layers drifting against each other, so the ripples never repeat visibly.
        vec2 a = vWorld.xz * uWaveScale + uTime * vec2(0.035, 0.021);
        vec2 b = vWorld.xz * uWaveScale * 1.73 + uTime * vec2(-0.027, 0.038);
        vec3 na = texture(uNormalMap, a).xyz * 2.0 - 1.0;
        vec3 nb = texture(uNormalMap, b).xyz * 2.0 - 1.0;
        n = normalize(vec3(na.x + nb.x, na.z + nb.z, na.y + nb.y));
    }
    float facing = max(dot(n, view), 0.0);
    float fresnel = 0.03 + 0.97 * pow(1.0 - facing, 5.0);
    float depth = clamp((vWorld.y - uWaterFloor) / 2.0, 0.0, 1.0);
    // The ripples' slopes catch the sun, so the surface reads as moving water from above too.
    float ripple = 0.45 + 0.8 * max(dot(n, -uLightDirection), 0.0);
    vec3 body = mix(ToLinear(uWaterShallow), ToLinear(uWaterDeep), depth) * (Ambient(n) + uLightColor * 0.6) * ripple;
    vec3 sky = uSkyAmbient * 1.25;
    vec3 h = normalize(view - uLightDirection);
    float highlight = pow(max(dot(n, h), 0.0), 180.0) * 3.0 + pow(max(dot(n, h), 0.0), 24.0) * 0.2;
    vec3 color = mix(body, sky, fresnel) + uLightColor * highlight * Sunlit();
    // Shallow water shows more of the floor; grazing views see only the surface.
    float alpha = clamp(mix(uColor.a * mix(0.6, 1.0, depth), 1.0, fresnel) + highlight, 0.0, 1.0);
    return vec4(color, alpha);
}

void main() {
    vec3 view = normalize(uCameraPosition - vWorld);
    vec4 result;
    if (uMode == 3) {
        result = Water(view);
    } else {
        vec4 texel = texture(uMainTex, vUv) * uColor * vColor;
        if (uDetailMix > 0.0) texel.rgb = mix(texel.rgb, texel.rgb * texture(uDetailTex, vDetailUv).rgb, uDetailMix);
        if (uDetailAlbedoMix > 0.0) {
            // The overlay's colour is blended up from transparent black: divide its alpha out.
            vec4 d = texture(uDetailAlbedoTex, vRawUv);
            vec3 rgb = d.a > 0.004 ? clamp(d.rgb / d.a, 0.0, 1.0) : d.rgb;
            texel.rgb = mix(texel.rgb, rgb, clamp(d.a * uDetailAlbedoMix, 0.0, 1.0));
        }
        vec3 albedo = ToLinear(texel.rgb);
        vec3 color = albedo;
        if (uMode != 0) {
            vec3 n = normalize(vNormal);
            if (!gl_FrontFacing) n = -n;
            if (uDetailNormalScale > 0.0) {
                // Tangent frame from the screen-space derivatives of position and uv.
                vec3 dp1 = dFdx(vWorld), dp2 = dFdy(vWorld);
                vec2 duv1 = dFdx(vRawUv), duv2 = dFdy(vRawUv);
                vec3 p2 = cross(dp2, n), p1 = cross(n, dp1);
                vec3 t = p2 * duv1.x + p1 * duv2.x, b = p2 * duv1.y + p1 * duv2.y;
                float k = inversesqrt(max(max(dot(t, t), dot(b, b)), 1e-12));
                vec3 tn = texture(uDetailNormalTex, vRawUv).xyz * 2.0 - 1.0;
                tn.xy *= uDetailNormalScale;
                n = normalize(mat3(t * k, b * k, n) * tn);
            }
            float ndl = max(dot(n, -uLightDirection), 0.0);
            float sun = ndl > 0.0 ? ndl * Sunlit() : 0.0;
            if (uMode == 2) sun = mix(0.45, 1.0, smoothstep(0.3, 0.42, sun));
            color = albedo * (Ambient(n) + uLightColor * sun);
            if (uMode == 2) {
                float rim = pow(1.0 - max(dot(n, view), 0.0), 3.0);
                color += uSkyAmbient * rim * 0.45;
            }
        }
        result = vec4(color, texel.a);
    }
    if (uFog.z > 0.0) {
        float fog = clamp((length(uCameraPosition - vWorld) - uFog.x) / (uFog.y - uFog.x), 0.0, 1.0) * uFog.z;
        result.rgb = mix(result.rgb, ToLinear(uFogColor), fog);
    }
    fragColor = vec4(ToSrgb(result.rgb), result.a);
}
)";
}

// Reads only the position, at the same location 0 as the mesh vertex stage, so a mesh's vertex
// layout serves both. The normal offset is left out here: it belongs to the receiver's side of the
// comparison.
const char* MeshShaders::ShadowVertex() {
    return R"(#version 330 core
layout(location = 0) in vec3 aPosition;
uniform mat4 uModel;
uniform mat4 uLightViewProjection;
void main() { gl_Position = uLightViewProjection * uModel * vec4(aPosition, 1.0); }
)";
}

// The body is empty because depth is written without any help from the fragment stage, and there
// is no colour output. As no texture is read, a shadow follows the caster's geometry and not its
// alpha.
const char* MeshShaders::ShadowFragment() {
    return R"(#version 330 core
void main() {}
)";
}

// Vertex indices 0, 1 and 2 give (-1, -1), (3, -1) and (-1, 3), a triangle whose visible part is
// exactly the viewport. It takes no attributes, so a draw of three vertices is enough. With z
// equal to w the depth comes out as 1.0, the far plane, so against a buffer cleared to 1.0 the
// depth test must accept equal values.
const char* MeshShaders::SkyVertex() {
    return R"(#version 330 core
out vec2 vNdc;
void main() {
    // One triangle covering the viewport, made from the vertex index alone.
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
    vNdc = p;
    gl_Position = vec4(p, 1.0, 1.0);
}
)";
}

const char* MeshShaders::SkyFragment() {
    return R"(#version 330 core
in vec2 vNdc;
uniform mat4 uInverseViewProjection;
uniform vec3 uHorizon;
uniform vec3 uZenith;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
out vec4 fragColor;
void main() {
    vec4 near = uInverseViewProjection * vec4(vNdc, -1.0, 1.0);
    vec4 far = uInverseViewProjection * vec4(vNdc, 1.0, 1.0);
    vec3 ray = normalize(far.xyz / far.w - near.xyz / near.w);
    float up = smoothstep(-0.15, 0.55, ray.y);
    vec3 color = mix(uHorizon, uZenith, up);
    // A warm glow round the sun.
    float glow = pow(max(dot(ray, -uLightDirection), 0.0), 12.0) * 0.35;
    fragColor = vec4(color + uLightColor * glow, 1.0);
}
)";
}

}  // namespace Engine::Platform
