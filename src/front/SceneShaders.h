#pragma once
// The world's shaders, shared with the bare-GL benchmark so that its limit pays
// exactly the game's per-vertex and per-pixel cost.
namespace ws::front {

// The fog of the fixed-function model (linear, exponential, squared exponential),
// for the vertex shaders that place fog per vertex; spliced in as a literal so the
// shaders stay compile-time constants.
#define WS_GLSL_FOG_FACTOR                                                                                  \
    "float FogFactor(float distance) {\n"                                                                   \
    "    if (uFogParams.w < 0.5) return 1.0;\n"                                                             \
    "    if (uFogColor.w < 0.5) return clamp((uFogParams.y - distance) / max(uFogParams.y - uFogParams.x, " \
    "0.001), 0.0, 1.0);\n"                                                                                  \
    "    if (uFogColor.w < 1.5) return exp(-uFogParams.z * distance);\n"                                    \
    "    float d = uFogParams.z * distance;\n"                                                              \
    "    return exp(-d * d);\n"                                                                             \
    "}\n"

inline constexpr const char* kMeshVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec3 aColor;
layout(location = 3) in vec2 aUv;
layout(location = 4) in vec4 iModel0;
layout(location = 5) in vec4 iModel1;
layout(location = 6) in vec4 iModel2;
layout(location = 7) in vec4 iModel3;
layout(location = 8) in vec4 iColor;
layout(location = 9) in vec4 iUv;
uniform mat4 uViewProj;
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec3 uCameraPos;
uniform vec4 uFogColor;   // rgb, mode
uniform vec4 uFogParams;  // start, end, density, enabled
out vec4 vColor;  // lit colour, fog factor
out vec2 vUv;
// Fog and light per vertex keep the per-pixel work to a texture read and a mix,
// which is what a software rasteriser can afford at full resolution.
)" WS_GLSL_FOG_FACTOR R"(void main() {
    mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);
    vec4 world = model * vec4(aPosition, 1.0);
    vec3 normal = normalize(mat3(model) * aNormal);
    float diffuse = max(dot(normal, -uLightDir), 0.0);
    vColor = vec4(aColor * iColor.rgb * (uAmbient + uLightColor * diffuse), FogFactor(distance(world.xyz, uCameraPos)));
    vUv = aUv * iUv.zw + iUv.xy;
    gl_Position = uViewProj * world;
}
)";

inline constexpr const char* kMeshFragment = R"(#version 330 core
in vec4 vColor;
in vec2 vUv;
uniform sampler2D uTexture;
uniform vec4 uFogColor;
out vec4 fragColor;
// The grain is one channel (a quarter of the bytes a read fetches); its slight warmth
// is a constant here.
void main() {
    vec3 color = vColor.rgb * (texture(uTexture, vUv).r * vec3(2.04, 2.0, 1.88));
    fragColor = vec4(mix(uFogColor.rgb, color, vColor.a), 1.0);
}
)";

// The same without the texture read, for the untextured models: a software
// rasteriser runs both sides of a branch on a uniform, so the read would cost
// every pixel of every tree, animal and rock.
inline constexpr const char* kMeshPlainFragment = R"(#version 330 core
in vec4 vColor;
uniform vec4 uFogColor;
out vec4 fragColor;
void main() { fragColor = vec4(mix(uFogColor.rgb, vColor.rgb, vColor.a), 1.0); }
)";

inline constexpr const char* kSkyVertex = R"(#version 330 core
layout(location = 0) in vec2 aNdc;
layout(location = 1) in vec3 aColor;
out vec3 vColor;
void main() {
    vColor = aColor;
    // Drawn first without depth, so any depth does.
    gl_Position = vec4(aNdc, 0.0, 1.0);
}
)";

inline constexpr const char* kSkyFragment = R"(#version 330 core
in vec3 vColor;
out vec4 fragColor;
void main() { fragColor = vec4(vColor, 1.0); }
)";

inline constexpr const char* kFlatVertex = R"(#version 330 core
layout(location = 0) in vec2 aNdc;
void main() { gl_Position = vec4(aNdc, -1.0, 1.0); }
)";

inline constexpr const char* kFlatFragment = R"(#version 330 core
out vec4 fragColor;
void main() { fragColor = vec4(0.0, 0.0, 0.0, 1.0); }
)";

// The far silhouette round the view (mountains, hills, a tree line): positions about
// the eye, drawn after the sky without depth, coloured per vertex into the haze.
inline constexpr const char* kHorizonVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aColor;
uniform mat4 uViewProj;
out vec3 vColor;
void main() {
    vColor = aColor;
    gl_Position = uViewProj * vec4(aPosition, 1.0);
}
)";

inline constexpr const char* kHorizonFragment = R"(#version 330 core
in vec3 vColor;
out vec4 fragColor;
void main() { fragColor = vec4(vColor, 1.0); }
)";

// The soft patches on the ground under animals and props (BlobShadowDrawer): four
// corners per patch, picked by the vertex's index, and a falloff from the middle.
// The patch multiplies what is drawn under it by the share of the light that is
// left in the shade there, so it is dark under a bright sun and faint in a dim
// evening, and it thins out with the fog.
inline constexpr const char* kBlobShadowVertex = R"(#version 330 core
layout(location = 0) in vec3 iCorner0;
layout(location = 1) in vec3 iCorner1;
layout(location = 2) in vec3 iCorner2;
layout(location = 3) in vec3 iCorner3;
layout(location = 4) in vec4 iNormal;  // ground normal, strength
uniform mat4 uViewProj;
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec3 uCameraPos;
uniform vec4 uFogColor;
uniform vec4 uFogParams;
out vec2 vUv;
out vec4 vShade;  // the colour the ground takes in full shade, how much of it
)" WS_GLSL_FOG_FACTOR R"(void main() {
    vec3 world = gl_VertexID == 0 ? iCorner0 : gl_VertexID == 1 ? iCorner1 : gl_VertexID == 2 ? iCorner2 : iCorner3;
    vUv = vec2((gl_VertexID & 1) == 0 ? -1.0 : 1.0, gl_VertexID < 2 ? -1.0 : 1.0);
    vec3 lit = uAmbient + uLightColor * max(dot(iNormal.xyz, -uLightDir), 0.0);
    vec3 shade = clamp(uAmbient / max(lit, vec3(0.001)), 0.3, 1.0);
    vShade = vec4(shade, iNormal.w * FogFactor(distance(world, uCameraPos)));
    gl_Position = uViewProj * vec4(world, 1.0);
}
)";

inline constexpr const char* kBlobShadowFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vShade;
out vec4 fragColor;
void main() {
    float k = clamp(1.0 - dot(vUv, vUv), 0.0, 1.0);
    fragColor = vec4(mix(vec3(1.0), vShade.rgb, vShade.a * k * k * (3.0 - 2.0 * k)), 1.0);
}
)";

}  // namespace ws::front
