#pragma once
// GLSL ES 3.00 sources of the renderer's programs.

namespace Engine::GlShaderSources {

/// Instanced lit meshes. Per instance: the three rows of the affine model matrix, the base
/// colour and the emissive colour (alpha: 1 lit, 0 unlit). Lighting is per vertex: the shapes are
/// low-poly and the software rasteriser is bound by pixels.
inline constexpr const char* MeshVertexShader = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec4 aRow0;
layout(location = 4) in vec4 aRow1;
layout(location = 5) in vec4 aRow2;
layout(location = 6) in vec4 aBaseColor;
layout(location = 7) in vec4 aEmissive;
uniform mat4 uViewProjection;
uniform vec3 uToLight;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
out vec3 vColor;
void main() {
  vec4 local = vec4(aPosition, 1.0);
  vec3 world = vec3(dot(aRow0, local), dot(aRow1, local), dot(aRow2, local));
  vec3 c0 = vec3(aRow0.x, aRow1.x, aRow2.x);
  vec3 c1 = vec3(aRow0.y, aRow1.y, aRow2.y);
  vec3 c2 = vec3(aRow0.z, aRow1.z, aRow2.z);
  // Inverse transpose of the linear part, up to scale: right for any non-uniform scale.
  vec3 n = cross(c1, c2) * aNormal.x + cross(c2, c0) * aNormal.y + cross(c0, c1) * aNormal.z;
  n = normalize(n) * sign(dot(c0, cross(c1, c2)));
  vec3 albedo = aColor.rgb * aBaseColor.rgb;
  float diffuse = max(dot(n, uToLight), 0.0);
  float sky = 0.85 + 0.15 * n.y;
  vec3 lit = albedo * (uAmbient * sky + uLightColor * diffuse);
  vColor = mix(albedo, lit, aEmissive.a) + aEmissive.rgb;
  gl_Position = uViewProjection * vec4(world, 1.0);
}
)";

inline constexpr const char* MeshFragmentShader = R"(#version 300 es
precision mediump float;
in vec3 vColor;
out vec4 fragColor;
void main() { fragColor = vec4(vColor, 1.0); }
)";

/// Soft round shadows lying flat: per instance the centre and the radius.
inline constexpr const char* BlobVertex = R"(#version 300 es
layout(location = 0) in vec2 aCorner;
layout(location = 1) in vec4 aBlob;
uniform mat4 uViewProjection;
out vec2 vLocal;
void main() {
  vLocal = aCorner;
  gl_Position = uViewProjection * vec4(aBlob.xyz + vec3(aCorner.x, 0.0, aCorner.y) * aBlob.w, 1.0);
}
)";

inline constexpr const char* BlobFragment = R"(#version 300 es
precision mediump float;
in vec2 vLocal;
uniform float uOpacity;
out vec4 fragColor;
void main() {
  float d = length(vLocal);
  float alpha = uOpacity * (1.0 - smoothstep(0.45, 1.0, d));
  if (alpha <= 0.003) discard;
  fragColor = vec4(0.18, 0.12, 0.08, alpha);
}
)";

/// Camera-facing soft discs (particles): per instance the centre, the size and the colour.
inline constexpr const char* BillboardVertex = R"(#version 300 es
layout(location = 0) in vec2 aCorner;
layout(location = 1) in vec4 aCenterSize;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProjection;
uniform vec3 uRight;
uniform vec3 uUp;
out vec2 vLocal;
out vec4 vColor;
void main() {
  vLocal = aCorner;
  vColor = aColor;
  vec3 world = aCenterSize.xyz + (uRight * aCorner.x + uUp * aCorner.y) * (aCenterSize.w * 0.5);
  gl_Position = uViewProjection * vec4(world, 1.0);
}
)";

inline constexpr const char* BillboardFragment = R"(#version 300 es
precision mediump float;
in vec2 vLocal;
in vec4 vColor;
out vec4 fragColor;
void main() {
  float alpha = vColor.a * (1.0 - smoothstep(0.6, 1.0, length(vLocal)));
  if (alpha <= 0.003) discard;
  fragColor = vec4(vColor.rgb, alpha);
}
)";

/// UI quads: shapes from one signed distance (solid, rounded rectangle, ellipse, ring), textures
/// and text, with linear and radial fills. The vertex stage turns the per-vertex parameters into
/// flat values so the fragment stage runs one short straight path for every kind (the software
/// rasteriser runs every branch of a shader anyway).
/// Per vertex: position in the target space (world metres or pixels), position relative to the
/// rect's centre, the rect's half size, the tint, the shape, the fill and the texcoord.
/// aShape: x kind (0 solid, 1 rounded rectangle, 2 ellipse, 3 ring, 4 texture, 5 text),
///         y corner radius, z ring thickness.
/// aFill:  x method (-1 none, 0 horizontal, 1 vertical, 2 radial), y amount, z origin, w clockwise.
inline constexpr const char* UiVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aLocal;
layout(location = 2) in vec2 aHalfSize;
layout(location = 3) in vec4 aColor;
layout(location = 4) in vec4 aShape;
layout(location = 5) in vec4 aFill;
layout(location = 6) in vec2 aTexcoord;
uniform mat4 uCanvasToClip;
out vec2 vLocal;
out vec4 vColor;
out vec2 vTexcoord;
flat out vec4 vBox;       // xy scale of the local position, zw half size of the box it is measured against
flat out vec4 vEdge;      // x corner radius, y ring half thickness (0: filled), z texture weight, w text weight
flat out vec3 vLine;      // linear fill: visible where dot(xy, local) <= z
flat out vec4 vSector;    // radial fill: start and end directions
flat out vec3 vSectorMode; // x 1 when radial, y turning sign, z 1 when the sector is at most half a turn
void main() {
  int kind = int(aShape.x + 0.5);
  float shortest = min(aHalfSize.x, aHalfSize.y);
  vBox = vec4(1.0, 1.0, aHalfSize);
  vEdge = vec4(min(aShape.y, shortest), 0.0, 0.0, 0.0);
  if (kind == 0) vEdge.x = 0.0;
  if (kind == 2 || kind == 3) {
    // An ellipse is a circle of the shorter radius in stretched coordinates.
    vBox = vec4(shortest / max(aHalfSize, vec2(1e-6)), shortest, shortest);
    vEdge.x = shortest;
    if (kind == 3) vEdge.y = aShape.z * 0.5;
  }
  if (kind >= 4) {
    vBox.zw = aHalfSize + vec2(1e6);  // Never near an edge: textures cover their quad.
    vEdge.x = 0.0;
    vEdge.z = kind == 4 ? 1.0 : 0.0;
    vEdge.w = kind == 5 ? 1.0 : 0.0;
  }
  int method = int(aFill.x + 1.5) - 1;
  float amount = clamp(aFill.y, 0.0, 1.0);
  int origin = int(aFill.z + 0.5);
  vLine = vec3(0.0, 0.0, 1.0);
  vSectorMode = vec3(0.0);
  vSector = vec4(0.0);
  if (method == 0 || method == 1) {
    float extent = method == 0 ? aHalfSize.x : aHalfSize.y;
    vec2 axis = method == 0 ? vec2(1.0, 0.0) : vec2(0.0, 1.0);
    vLine = vec3(origin == 1 ? -axis : axis, (2.0 * amount - 1.0) * extent);
  } else if (method == 2) {
    vec2 start = origin == 0 ? vec2(0.0, -1.0) : origin == 1 ? vec2(1.0, 0.0) : origin == 2 ? vec2(0.0, 1.0) : vec2(-1.0, 0.0);
    float turn = aFill.w > 0.5 ? -1.0 : 1.0;
    float angle = turn * amount * 6.28318530718;
    vec2 end = vec2(start.x * cos(angle) - start.y * sin(angle), start.x * sin(angle) + start.y * cos(angle));
    vSector = vec4(start, end);
    vSectorMode = vec3(1.0, turn, amount <= 0.5 ? 1.0 : 0.0);
  }
  vLocal = aLocal;
  vColor = aColor;
  vTexcoord = aTexcoord;
  gl_Position = uCanvasToClip * vec4(aPosition, 1.0);
}
)";

inline constexpr const char* UiFragment = R"(#version 300 es
precision highp float;
in vec2 vLocal;
in vec4 vColor;
in vec2 vTexcoord;
flat in vec4 vBox;
flat in vec4 vEdge;
flat in vec3 vLine;
flat in vec4 vSector;
flat in vec3 vSectorMode;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() {
  // Coverage of the shape, antialiased over one pixel.
  vec2 p = vLocal * vBox.xy;
  vec2 q = abs(p) - vBox.zw + vec2(vEdge.x);
  float d = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - vEdge.x;
  d = mix(d, abs(d + vEdge.y) - vEdge.y, step(1e-6, vEdge.y));
  float coverage = clamp(0.5 - d / max(fwidth(d), 1e-4), 0.0, 1.0);
  // Fills: a half-plane for linear ones, a sector for radial ones.
  float linear = step(dot(vLine.xy, vLocal), vLine.z);
  vec2 dir = vLocal / max(vBox.zw, vec2(1e-6));
  float fromStart = vSectorMode.y * (vSector.x * dir.y - vSector.y * dir.x);
  float toEnd = vSectorMode.y * (dir.x * vSector.w - dir.y * vSector.z);
  float sector = step(0.0, mix(max(fromStart, toEnd), min(fromStart, toEnd), vSectorMode.z));
  coverage *= mix(linear, sector, vSectorMode.x);
  vec4 texel = texture(uTexture, vTexcoord);
  vec4 color = vColor * mix(vec4(1.0), texel, vEdge.z);
  color.a *= coverage * mix(1.0, texel.r, vEdge.w);
  fragColor = color;
}
)";

}  // namespace Engine::GlShaderSources
