/*
 * Draws UI canvases in few draw calls: items become quads in one vertex list, and neighbouring
 * quads that can share a texture form a run. Draw empties the lists and passes each item to
 * AddItem, which works out size, shape, fill and texture; AddQuad then appends the corners and
 * extends or starts a run. Finally Draw uploads everything and issues one call per run. Quads keep
 * the order of canvases and items, so later ones blend over earlier ones. Initialise must succeed
 * before Draw, with the GL context current.
 */
#include "engine/render/GlUiPass.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/UiDrawList.h"
#include "engine/render/GlShaderSources.h"

namespace Engine {

namespace {

// The first value sits where a Filled image puts its fill method, so -1 there marks a quad without
// a fill.
constexpr float kNoFill[4] = {-1.0f, 1.0f, 0.0f, 0.0f};

/// Pixel sizes come in steps, so text moving a little nearer or farther reuses its drawing.
int32_t QuantizedPixelSize(float pixels) {
  // The result lies in 6..160. 17 px rounds in steps of 2 to 18, 45 px in steps of 4 to 44, 100 px
  // in steps of 8 to 104; AddItem scales the quad back, so the layout keeps the exact size.
  const float size = Mathf::Clamp(pixels, 6.0f, 160.0f);
  const float step = size < 16.0f ? 1.0f : size < 32.0f ? 2.0f : size < 64.0f ? 4.0f : 8.0f;
  return static_cast<int32_t>(std::round(size / step) * step);
}

uint8_t ToByte(float channel) { return static_cast<uint8_t>(Mathf::Clamp01(channel) * 255.0f + 0.5f); }

float ShapeKind(SpriteShape shape, float borderThickness) {
  switch (shape) {
    case SpriteShape::RoundedRectangle:
      return 1.0f;
    case SpriteShape::Circle:
      return 2.0f;
    case SpriteShape::Ring:
      // A ring without thickness is drawn as a plain circle. Kind 5 is taken by the text quads in
      // AddItem.
      return borderThickness > 0.0f ? 3.0f : 2.0f;
    case SpriteShape::Texture:
      return 4.0f;
    case SpriteShape::Solid:
      break;
  }
  return 0.0f;
}

}  // namespace

GlUiPass::~GlUiPass() {
  const GLuint buffers[] = {vertexBuffer, indexBuffer};
  glDeleteBuffers(2, buffers);
  glDeleteVertexArrays(1, &vertexArray);
  glDeleteTextures(1, &whiteTexture);
}

bool GlUiPass::Initialise(const UiPassOptions& options) {
  if (!program.Build("ui", GlShaderSources::UiVertex, GlShaderSources::UiFragment)) return false;
  if (!text.Initialise(options.regularFontPath, options.boldFontPath)) return false;
  textures.SetDirectory(options.textureDirectory);

  glGenTextures(1, &whiteTexture);
  glBindTexture(GL_TEXTURE_2D, whiteTexture);
  const uint8_t white[4] = {255, 255, 255, 255};
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);

  glGenVertexArrays(1, &vertexArray);
  glGenBuffers(1, &vertexBuffer);
  glGenBuffers(1, &indexBuffer);
  glBindVertexArray(vertexArray);
  glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer);
  auto attribute = [](GLuint location, GLint size, GLenum type, size_t offset) {
    glEnableVertexAttribArray(location);
    // Colour bytes are normalised, so 255 arrives in the shader as 1.0; floats pass unchanged.
    // Locations 0 to 6 have to agree with the inputs of UiVertex.
    glVertexAttribPointer(location, size, type, type == GL_UNSIGNED_BYTE ? GL_TRUE : GL_FALSE,
                          static_cast<GLsizei>(sizeof(Vertex)), reinterpret_cast<const void*>(offset));
  };
  attribute(0, 3, GL_FLOAT, offsetof(Vertex, position));
  attribute(1, 2, GL_FLOAT, offsetof(Vertex, local));
  attribute(2, 2, GL_FLOAT, offsetof(Vertex, halfSize));
  attribute(3, 4, GL_UNSIGNED_BYTE, offsetof(Vertex, color));
  attribute(4, 4, GL_FLOAT, offsetof(Vertex, shape));
  attribute(5, 4, GL_FLOAT, offsetof(Vertex, fill));
  attribute(6, 2, GL_FLOAT, offsetof(Vertex, texcoord));
  glBindVertexArray(0);
  glBindBuffer(GL_ARRAY_BUFFER, 0);
  vertices.reserve(4096);
  indices.reserve(6144);
  runs.reserve(64);
  return true;
}

void GlUiPass::AddQuad(const Matrix4x4& toTarget, const UiDrawItem& item, float centerX, float centerY,
                       float halfWidth, float halfHeight, std::array<float, 4> shape, std::array<float, 4> fill,
                       std::array<float, 4> uv, GLuint texture) {
  if (halfWidth <= 0.0f || halfHeight <= 0.0f) return;
  // Texture 0 means the quad needs none, so it joins whatever run is open, and a run without a
  // texture takes the first one that comes. Solid, icon A, solid, text B gives two runs: three
  // quads with A, then one with B.
  if (runs.empty() || (texture != 0 && runs.back().texture != 0 && runs.back().texture != texture)) {
    runs.push_back({texture, static_cast<uint32_t>(indices.size()), 0});
  } else if (texture != 0) {
    runs.back().texture = texture;
  }
  const Vector2 pivot = item.rect.Center();
  const float angle = item.rotationDegrees * Mathf::Deg2Rad;
  const float cosine = std::cos(angle), sine = std::sin(angle);
  const std::array<uint8_t, 4> color{ToByte(item.color.r), ToByte(item.color.g), ToByte(item.color.b),
                                     ToByte(item.color.a)};
  // On the canvas y points up while v grows downwards in the image, so the top corners take uv[1].
  const std::array<std::array<float, 4>, 4> corners{{{-1, 1, uv[0], uv[1]},
                                                     {1, 1, uv[2], uv[1]},
                                                     {1, -1, uv[2], uv[3]},
                                                     {-1, -1, uv[0], uv[3]}}};
  const auto first = static_cast<uint32_t>(vertices.size());
  for (const auto& corner : corners) {
    const float localX = corner[0] * halfWidth;
    const float localY = corner[1] * halfHeight;
    // The turn is about the centre of the item's rectangle, not of the quad, so left-aligned text
    // swings with its box. At 90 degrees an offset of (10, 0) becomes (0, 10). localX and localY
    // go to the shader unturned.
    const float offsetX = centerX - pivot.x + localX;
    const float offsetY = centerY - pivot.y + localY;
    const Vector3 canvasPoint{pivot.x + offsetX * cosine - offsetY * sine, pivot.y + offsetX * sine + offsetY * cosine,
                              0.0f};
    const Vector3 target = toTarget.MultiplyPoint3x4(canvasPoint);
    vertices.push_back(
        {{target.x, target.y, target.z}, {localX, localY}, {halfWidth, halfHeight}, color, shape, fill, {corner[2], corner[3]}});
  }
  indices.insert(indices.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
  runs.back().indexCount += 6;
}

void GlUiPass::AddItem(const UiCanvasPlacement& placement, const UiDrawItem& item) {
  if (item.color.a <= 0.0f) return;
  const UiRect& rect = item.rect;
  if (item.kind == UiDrawKind::Image) {
    const Sprite& sprite = item.sprite;
    std::array<float, 4> shape{ShapeKind(sprite.shape, sprite.borderThickness), sprite.cornerRadius,
                               sprite.borderThickness, 0.0f};
    std::array<float, 4> fill{kNoFill[0], kNoFill[1], kNoFill[2], kNoFill[3]};
    if (item.imageType == ImageType::Filled) {
      fill = {static_cast<float>(item.fillMethod), Mathf::Clamp01(item.fillAmount), static_cast<float>(item.fillOrigin),
              item.fillClockwise ? 1.0f : 0.0f};
      if (item.fillAmount <= 0.0f) return;
    }
    float halfWidth = rect.width * 0.5f;
    float halfHeight = rect.height * 0.5f;
    GLuint texture = 0;
    if (sprite.shape == SpriteShape::Texture) {
      const GlTexture& image = textures.Get(sprite.textureName);
      if (image.id == 0) return;
      texture = image.id;
      if (item.preserveAspect && image.width > 0 && image.height > 0) {
        const float aspect = static_cast<float>(image.width) / static_cast<float>(image.height);
        // Shrinks one side about the centre: for a square image in a 100 x 50 rectangle, 2 > 1
        // holds, so the half width drops from 50 to 25 and the quad is 50 x 50.
        if (halfWidth / halfHeight > aspect) {
          halfWidth = halfHeight * aspect;
        } else {
          halfHeight = halfWidth / aspect;
        }
      }
    }
    const Vector2 center = rect.Center();
    AddQuad(placement.canvasToTarget, item, center.x, center.y, halfWidth, halfHeight, shape, fill, {0, 0, 1, 1},
            texture);
    return;
  }
  if (item.text.empty() || item.fontSize <= 0.0f) return;
  const int32_t pixelSize = QuantizedPixelSize(item.fontSize * placement.pixelsPerUnit);
  const int32_t column = HorizontalIndex(item.alignment);
  const TextImage* image = text.Get(item.text, pixelSize, item.bold, column);
  if (!image) return;
  // A font of 20 units at 1.7 pixels per unit asks for 34 px and gets 36; each texel then counts
  // 20 / 36 units, so a string 90 texels wide covers 50 units.
  const float unitsPerTexel = item.fontSize / static_cast<float>(pixelSize);
  const float width = static_cast<float>(image->width) * unitsPerTexel;
  const float height = static_cast<float>(image->height) * unitsPerTexel;
  const int32_t row = VerticalIndex(item.alignment);
  float left = column == 0 ? rect.x : column == 1 ? rect.x + (rect.width - width) * 0.5f : rect.x + rect.width - width;
  float bottom = row == 0 ? rect.y + rect.height - height : row == 1 ? rect.y + (rect.height - height) * 0.5f : rect.y;
  if (placement.pixelsPerUnit == 1.0f && item.rotationDegrees == 0.0f) {
    // On a screen canvas whole pixels keep the glyphs crisp.
    left = std::round(left);
    bottom = std::round(bottom);
  }
  AddQuad(placement.canvasToTarget, item, left + width * 0.5f, bottom + height * 0.5f, width * 0.5f, height * 0.5f,
          {5.0f, 0.0f, 0.0f, 0.0f}, {kNoFill[0], kNoFill[1], kNoFill[2], kNoFill[3]},
          {image->u0, image->v0, image->u1, image->v1}, image->texture);
}

void GlUiPass::Draw(std::span<const UiCanvasPlacement> canvases, const Matrix4x4& targetToClip) {
  drawCalls = 0;
  vertices.clear();
  indices.clear();
  runs.clear();
  for (const UiCanvasPlacement& placement : canvases) {
    for (const UiDrawItem& item : placement.list->Items(*placement.canvas)) AddItem(placement, item);
  }
  if (indices.empty()) return;

  // Bound before the uploads because the index buffer binding belongs to the vertex array; the
  // GL_ARRAY_BUFFER binding does not, so that one is made by hand.
  glBindVertexArray(vertexArray);
  glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
  // Storage only grows, at least doubling: from 5000, a frame of 6000 vertices makes it 10000. The
  // capacity counts vertices, not bytes.
  if (vertices.size() > vertexCapacity) {
    vertexCapacity = std::max(vertices.size(), vertexCapacity * 2);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertexCapacity * sizeof(Vertex)), nullptr, GL_STREAM_DRAW);
  }
  glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(vertices.size() * sizeof(Vertex)), vertices.data());
  if (indices.size() > indexCapacity) {
    indexCapacity = std::max(indices.size(), indexCapacity * 2);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indexCapacity * sizeof(uint32_t)), nullptr,
                 GL_STREAM_DRAW);
  }
  glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(indices.size() * sizeof(uint32_t)),
                  indices.data());

  program.Use();
  // The vertices already went through canvasToTarget in AddQuad, so only the step from target to
  // clip space is left.
  glUniformMatrix4fv(program.Uniform("uCanvasToClip"), 1, GL_FALSE, targetToClip.m.data());
  glUniform1i(program.Uniform("uTexture"), 0);
  glActiveTexture(GL_TEXTURE0);
  // The corners run clockwise on the canvas, and a turned canvas may show its back, so culling
  // could drop quads.
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  // Alpha uses GL_ONE so the target gathers coverage rather than its square: 0.5 over 0 gives 0.5,
  // where GL_SRC_ALPHA would give 0.25.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  for (const Run& run : runs) {
    if (run.indexCount == 0) continue;
    glBindTexture(GL_TEXTURE_2D, run.texture ? run.texture : whiteTexture);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(run.indexCount), GL_UNSIGNED_INT,
                   reinterpret_cast<const void*>(static_cast<size_t>(run.firstIndex) * sizeof(uint32_t)));
    ++drawCalls;
  }
  glBindVertexArray(0);
  glBindBuffer(GL_ARRAY_BUFFER, 0);
}

}  // namespace Engine
