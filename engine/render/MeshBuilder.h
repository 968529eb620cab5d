#pragma once
// Procedural meshes: the shapes the store is built from. Every shape is centred on its own origin
// (the plane lies at y = 0 facing up); sizes are metres. Vertex colours are the given colour, so a
// white shape takes its renderer's material colour as is.
// - Triangles are what the software rasteriser pays for (about 0.1 us each on its one vertex
//   thread): the default segment counts are low-poly on purpose; small items want fewer still.
// - Rounded shapes carry a low-detail stand-in (a plain box for a rounded one, half the segments
//   for round ones) that the renderer draws while the shape covers only a few pixels; composed
//   meshes compose their parts' stand-ins.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"
#include "engine/render/Mesh.h"

namespace Engine {

/// One piece of a composed mesh, placed in the composed mesh's space.
struct MeshPart {
  MeshPtr mesh;
  Vector3 position;
  Quaternion rotation;
  Vector3 scale = Vector3::One();
  Color color = Color::White();  ///< Multiplies the part's vertex colours.
};

class MeshBuilder {
 public:
  static std::shared_ptr<Mesh> Box(Vector3 size, Color color = Color::White());
  /// A box whose edges and corners are rounded with radius metres (clamped to half the smallest
  /// side), with segments per quarter circle: 1 is a single bevel shaded round (44 triangles), 2
  /// takes 108, 4 takes 300; odd counts above 1 round up. [Limit: segments 1..16]
  static std::shared_ptr<Mesh> RoundedBox(Vector3 size, float radius, int32_t segments = 2,
                                          Color color = Color::White());
  /// Upright (along y), from -height/2 to +height/2. [Limit: segments 3..128]
  static std::shared_ptr<Mesh> Cylinder(float radius, float height, int32_t segments = 16,
                                        Color color = Color::White());
  /// Upright: the base at -height/2, the tip at +height/2. [Limit: segments 3..128]
  static std::shared_ptr<Mesh> Cone(float radius, float height, int32_t segments = 16, Color color = Color::White());
  /// [Limit: segments 3..128 around, rings 2..64 from pole to pole]
  static std::shared_ptr<Mesh> Sphere(float radius, int32_t segments = 16, int32_t rings = 8,
                                      Color color = Color::White());
  /// Upright; height is tip to tip (at least 2 x radius). [Limit: segments 3..128]
  static std::shared_ptr<Mesh> Capsule(float radius, float height, int32_t segments = 12,
                                       Color color = Color::White());
  /// Flat on the x/z plane, facing up.
  static std::shared_ptr<Mesh> Plane(float width, float depth, Color color = Color::White());
  /// One mesh made of several placed parts, each keeping (and tinting) its vertex colours.
  /// Parts without a mesh are skipped.
  static std::shared_ptr<Mesh> Compose(std::string name, const std::vector<MeshPart>& parts);
};

}  // namespace Engine
