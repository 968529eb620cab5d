#include "engine/render/MeshBuilder.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/math/Matrix4x4.h"

namespace Engine {

namespace {

/// Collects vertices and triangles; triangles are turned to wind clockwise seen from outside.
class GeometryWriter {
 public:
  explicit GeometryWriter(Color color_) : color(color_) {}

  // Returns the index to pass to Triangle or Quad. Equal positions are not merged, so a corner
  // that needs a hard edge is added once for each normal.
  uint32_t Vertex(Vector3 position, Vector3 normal) {
    vertices.push_back({position, normal, color});
    return static_cast<uint32_t>(vertices.size() - 1);
  }
  /// Adds a triangle; outward says which side is the front (used only to fix the winding).
  void Triangle(uint32_t a, uint32_t b, uint32_t c, Vector3 outward) {
    const Vector3 pa = vertices[a].position;
    // With clockwise fronts in a left-handed world, the cross product of the two sides points out
    // of the front. For a (0,0,0), b (1,0,0), c (0,0,1) it is (0,-1,0); with outward (0,1,0) the
    // dot is -1, so the triangle is stored as a, c, b. A triangle without area gives 0 and keeps
    // its order.
    const Vector3 cross = Vector3::Cross(vertices[b].position - pa, vertices[c].position - pa);
    if (Vector3::Dot(cross, outward) < 0.0f) std::swap(b, c);
    indices.insert(indices.end(), {a, b, c});
  }
  /// Quad a-b-c-d around its edge; outward as for Triangle.
  void Quad(uint32_t a, uint32_t b, uint32_t c, uint32_t d, Vector3 outward) {
    // Both halves share the diagonal a-c, so the corners must be given in order around the edge,
    // in either direction; each half has its winding fixed on its own.
    Triangle(a, b, c, outward);
    Triangle(a, c, d, outward);
  }
  Vector3 PositionOf(uint32_t index) const { return vertices[index].position; }

  std::shared_ptr<Mesh> Finish(std::string name) {
    auto mesh = std::make_shared<Mesh>(std::move(name));
    // The arrays are moved out, so the writer is spent after this. The result needs no check here:
    // indices come from Vertex and are added three at a time.
    mesh->SetGeometry(std::move(vertices), std::move(indices));
    return mesh;
  }

 private:
  Color color;
  std::vector<MeshVertex> vertices;
  std::vector<uint32_t> indices;
};

// With Get, lets one loop over axes 0, 1, 2 build the faces of all three directions. Callers add
// several of these vectors up, so the two other components have to be zero.
Vector3 Component(int axis, float value) {
  Vector3 v;
  (axis == 0 ? v.x : axis == 1 ? v.y : v.z) = value;
  return v;
}
float Get(Vector3 v, int axis) { return axis == 0 ? v.x : axis == 1 ? v.y : v.z; }

/// Sample coordinates along one side of a rounded box, from -half to +half: the flat span's two
/// ends plus `segments` samples in each rounded zone, spaced evenly in angle.
std::vector<float> SideSamples(float half, float radius, int32_t segments) {
  const float inner = half - radius;
  std::vector<float> samples;
  // Counts down so that the samples rise from -half to +half. A sample at inner + radius *
  // tan(angle) lies at that angle as seen from the rounding's centre, which is what makes the
  // steps even once RoundedBox pulls it onto the curve. Half 1, radius 0.2 and 2 segments give -1,
  // -0.883, -0.8, 0.8, 0.883, 1.
  for (int32_t i = segments; i >= 1; --i) {
    samples.push_back(-(inner + radius * std::tan(static_cast<float>(i) / static_cast<float>(segments) * Mathf::Pi * 0.25f)));
  }
  samples.push_back(-inner);
  samples.push_back(inner);
  for (int32_t i = 1; i <= segments; ++i) {
    samples.push_back(inner + radius * std::tan(static_cast<float>(i) / static_cast<float>(segments) * Mathf::Pi * 0.25f));
  }
  return samples;
}

std::vector<float> Circle(int32_t segments, bool cosine) {
  std::vector<float> values;
  // Gives segments + 1 values: the last is the full turn, equal to the first up to rounding, so
  // callers can read entry i + 1 without wrapping.
  for (int32_t i = 0; i <= segments; ++i) {
    const float angle = static_cast<float>(i) / static_cast<float>(segments) * 2.0f * Mathf::Pi;
    values.push_back(cosine ? std::cos(angle) : std::sin(angle));
  }
  return values;
}

/// A flat disc at height y facing up (+1) or down (-1): a fan from its first rim point, so
/// segments - 2 triangles (no centre point: small far shapes cost a software rasteriser per
/// triangle).
void Disc(GeometryWriter& writer, float radius, float y, float facing, int32_t segments) {
  const Vector3 normal{0.0f, facing, 0.0f};
  const auto cosines = Circle(segments, true);
  const auto sines = Circle(segments, false);
  auto rim = [&](int32_t i) {
    const auto k = static_cast<size_t>(i);
    return writer.Vertex({radius * cosines[k], y, radius * sines[k]}, normal);
  };
  const uint32_t first = rim(0);
  uint32_t previous = rim(1);
  // Stops before index segments, which would repeat the first rim point. Needs at least 3
  // segments, which the callers' clamps ensure; 16 segments give 14 triangles.
  for (int32_t i = 2; i < segments; ++i) {
    const uint32_t next = rim(i);
    writer.Triangle(first, previous, next, normal);
    previous = next;
  }
}

/// Rings of a sphere from the top pole to the bottom one; rings in the upper half are lifted by
/// lift and those in the lower half lowered by it (a capsule's straight middle).
std::shared_ptr<Mesh> RoundBody(std::string name, float radius, float lift, int32_t segments, int32_t rings,
                                Color color) {
  GeometryWriter writer(color);
  segments = std::clamp(segments, 3, 128);
  rings = std::clamp(rings, 2, 64);
  if (rings % 2 != 0 && lift > 0.0f) ++rings;  // The middle needs a ring on the equator.
  const auto cosines = Circle(segments, true);
  const auto sines = Circle(segments, false);
  std::vector<std::vector<uint32_t>> grid;
  auto addRing = [&](int32_t ring, float offset) {
    const float polar = static_cast<float>(ring) / static_cast<float>(rings) * Mathf::Pi;
    const float y = std::cos(polar);
    const float across = std::sin(polar);
    std::vector<uint32_t> row;
    for (int32_t i = 0; i <= segments; ++i) {
      // On a unit sphere the position is also the normal, so the point is the normal times radius,
      // moved up or down by offset. Each row holds segments + 1 vertices, the last closing the
      // seam.
      const Vector3 normal{across * cosines[static_cast<size_t>(i)], y, across * sines[static_cast<size_t>(i)]};
      row.push_back(writer.Vertex(normal * radius + Vector3{0.0f, offset, 0.0f}, normal));
    }
    grid.push_back(std::move(row));
  };
  for (int32_t ring = 0; ring <= rings; ++ring) {
    const bool upper = ring * 2 < rings;
    const bool equator = ring * 2 == rings;
    if (equator && lift > 0.0f) {
      // Adds the equator twice, once per half. The quads between the two rows form the capsule's
      // straight wall, and the equal normals on both keep its shading flat from top to bottom.
      addRing(ring, lift);
      addRing(ring, -lift);
    } else {
      addRing(ring, upper || equator ? lift : -lift);
    }
  }
  for (size_t r = 0; r + 1 < grid.size(); ++r) {
    for (size_t i = 0; i < static_cast<size_t>(segments); ++i) {
      const uint32_t a = grid[r][i], b = grid[r][i + 1], c = grid[r + 1][i + 1], d = grid[r + 1][i];
      const Vector3 middle = (writer.PositionOf(a) + writer.PositionOf(c)) * 0.5f;
      // Subtracts the nearest point of the axis between -lift and +lift, so outward is horizontal
      // along the wall and radial on the caps. With lift 0 it is simply the middle, as for a
      // sphere.
      const Vector3 outward = middle - Vector3{0.0f, Mathf::Clamp(middle.y, -lift, lift), 0.0f};
      if (r == 0) {
        // A full quad here would add a triangle without area. At the default 16 segments and 8
        // rings, a sphere so takes 224 triangles instead of 256.
        writer.Triangle(a, c, d, outward);  // Top pole: a and b coincide.
      } else if (r + 2 == grid.size()) {
        writer.Triangle(a, b, c, outward);  // Bottom pole: c and d coincide.
      } else {
        writer.Quad(a, b, c, d, outward);
      }
    }
  }
  return writer.Finish(std::move(name));
}

/// Round shapes seen from afar: half the segments around, never under six.
constexpr int32_t kFarSegments = 6;
constexpr int32_t kFarRings = 3;
// 16 gives 8, and 9 gives 6. The result is smaller than the input only above 6, so callers compare
// with kFarSegments before they recurse; without that test the recursion would not end.
int32_t FarSegments(int32_t segments) { return std::max(kFarSegments, segments / 2); }

std::shared_ptr<Mesh> WithLowDetail(std::shared_ptr<Mesh> mesh, MeshPtr standIn) {
  mesh->SetLowDetail(std::move(standIn));
  return mesh;
}

/// A box with one flat bevel per edge, shaded round: faces keep their normals at their corners,
/// so each bevel blends from one face's normal to the other's (44 triangles).
std::shared_ptr<Mesh> Chamfered(Vector3 inner, float radius, Color color) {
  GeometryWriter writer(color);
  // corner[face][k]: the k-th corner (signs of the face's u, v axes) of each face, pushed out.
  auto cornerOf = [&](int axis, float sign, float su, float sv) {
    // The next two axes in cyclic order span the face: for y (1) they are z (2) and x (0).
    const int u = (axis + 1) % 3;
    const int v = (axis + 2) % 3;
    return Component(axis, sign * (Get(inner, axis) + radius)) + Component(u, su * Get(inner, u)) +
           Component(v, sv * Get(inner, v));
  };
  const std::array<std::array<float, 2>, 4> signs{{{-1, -1}, {1, -1}, {1, 1}, {-1, 1}}};
  for (int axis = 0; axis < 3; ++axis) {
    for (const float sign : {1.0f, -1.0f}) {
      const Vector3 normal = Component(axis, sign);
      std::array<uint32_t, 4> corner{};
      for (size_t k = 0; k < 4; ++k) corner[k] = writer.Vertex(cornerOf(axis, sign, signs[k][0], signs[k][1]), normal);
      // The six faces take 12 of the 44 triangles; the bevels add 24 and the corners 8.
      writer.Quad(corner[0], corner[1], corner[2], corner[3], normal);
    }
  }
  // Bevels along the 12 edges: the two faces' vertices there, each with its own face's normal.
  for (int axis = 0; axis < 3; ++axis) {  // The edge runs along this axis.
    const int a = (axis + 1) % 3;
    const int b = (axis + 2) % 3;
    for (const float sa : {1.0f, -1.0f}) {
      for (const float sb : {1.0f, -1.0f}) {
        const Vector3 na = Component(a, sa);
        const Vector3 nb = Component(b, sb);
        auto point = [&](const Vector3& normal, float along) {
          Vector3 p = Component(axis, along * Get(inner, axis)) + Component(a, sa * Get(inner, a)) +
                      Component(b, sb * Get(inner, b));
          // Pushing the same inner edge point out along either face's normal lands exactly on that
          // face's border, so bevel and face meet without a gap although they share no vertices.
          return p + normal * radius;
        };
        const uint32_t a0 = writer.Vertex(point(na, -1.0f), na);
        const uint32_t a1 = writer.Vertex(point(na, 1.0f), na);
        const uint32_t b1 = writer.Vertex(point(nb, 1.0f), nb);
        const uint32_t b0 = writer.Vertex(point(nb, -1.0f), nb);
        // The order a0, a1, b1, b0 walks around the bevel; the sum of both normals points
        // diagonally out between the two faces.
        writer.Quad(a0, a1, b1, b0, na + nb);
      }
    }
  }
  // A triangle at each of the 8 corners, between the three faces.
  for (const float sx : {1.0f, -1.0f}) {
    for (const float sy : {1.0f, -1.0f}) {
      for (const float sz : {1.0f, -1.0f}) {
        const Vector3 base{sx * inner.x, sy * inner.y, sz * inner.z};
        const Vector3 nx{sx, 0, 0}, ny{0, sy, 0}, nz{0, 0, sz};
        // The compiler may evaluate these Vertex calls in any order, which changes only the
        // numbering: each index still reaches its own parameter, and Triangle settles the winding.
        writer.Triangle(writer.Vertex(base + nx * radius, nx), writer.Vertex(base + ny * radius, ny),
                        writer.Vertex(base + nz * radius, nz), nx + ny + nz);
      }
    }
  }
  return writer.Finish("RoundedBox");
}

}  // namespace

std::shared_ptr<Mesh> MeshBuilder::Box(Vector3 size, Color color) {
  GeometryWriter writer(color);
  const Vector3 half = size * 0.5f;
  for (int axis = 0; axis < 3; ++axis) {
    const int u = (axis + 1) % 3;
    const int v = (axis + 2) % 3;
    for (const float sign : {1.0f, -1.0f}) {
      const Vector3 normal = Component(axis, sign);
      const Vector3 base = Component(axis, sign * Get(half, axis));
      // Four vertices of its own for each face, 24 in all, because a corner shared between faces
      // could hold only one normal and would blur the edges.
      std::array<uint32_t, 4> corner{};
      const std::array<std::array<float, 2>, 4> signs{{{-1, -1}, {1, -1}, {1, 1}, {-1, 1}}};
      for (size_t k = 0; k < 4; ++k) {
        corner[k] = writer.Vertex(
            base + Component(u, signs[k][0] * Get(half, u)) + Component(v, signs[k][1] * Get(half, v)), normal);
      }
      writer.Quad(corner[0], corner[1], corner[2], corner[3], normal);
    }
  }
  return writer.Finish("Box");
}

std::shared_ptr<Mesh> MeshBuilder::RoundedBox(Vector3 size, float radius, int32_t segments, Color color) {
  const Vector3 half = size * 0.5f;
  // A larger radius would make inner negative and turn the box inside out. Size (1, 0.2, 0.5) with
  // radius 0.3 is cut to 0.1, leaving inner (0.4, 0, 0.15).
  radius = Mathf::Clamp(radius, 0.0f, std::min({half.x, half.y, half.z}));
  // Without a radius the grid points would coincide with their clamped points, leaving no
  // direction to take a normal from.
  if (radius <= 0.0f) return Box(size, color);
  segments = std::clamp(segments, 1, 16);
  const Vector3 inner = half - Vector3::One() * radius;
  if (segments == 1) return WithLowDetail(Chamfered(inner, radius, color), Box(size, color));
  // Each face's grid covers 45 degrees of every rounded edge: half the segments of a quarter.
  const int32_t perFace = (segments + 1) / 2;
  GeometryWriter writer(color);
  for (int axis = 0; axis < 3; ++axis) {
    const int u = (axis + 1) % 3;
    const int v = (axis + 2) % 3;
    const auto samplesU = SideSamples(Get(half, u), radius, perFace);
    const auto samplesV = SideSamples(Get(half, v), radius, perFace);
    for (const float sign : {1.0f, -1.0f}) {
      std::vector<uint32_t> grid;
      for (const float sv : samplesV) {
        for (const float su : samplesU) {
          const Vector3 flat = Component(axis, sign * Get(half, axis)) + Component(u, su) + Component(v, sv);
          // The nearest point of the inner box. The flat grid point is then pulled to radius
          // metres from it: over the flat span it stays where it is, near an edge or corner it
          // moves onto the rounding. Neighbouring faces meet at 45 degrees with the same positions
          // and normals, so no seam shows.
          const Vector3 clamped{Mathf::Clamp(flat.x, -inner.x, inner.x), Mathf::Clamp(flat.y, -inner.y, inner.y),
                                Mathf::Clamp(flat.z, -inner.z, inner.z)};
          const Vector3 normal = (flat - clamped).Normalized();
          grid.push_back(writer.Vertex(clamped + normal * radius, normal));
        }
      }
      const size_t width = samplesU.size();
      for (size_t row = 0; row + 1 < samplesV.size(); ++row) {
        for (size_t column = 0; column + 1 < width; ++column) {
          const uint32_t a = grid[row * width + column], b = grid[row * width + column + 1];
          const uint32_t c = grid[(row + 1) * width + column + 1], d = grid[(row + 1) * width + column];
          writer.Quad(a, b, c, d, Component(axis, sign));
        }
      }
    }
  }
  return WithLowDetail(writer.Finish("RoundedBox"), Box(size, color));
}

std::shared_ptr<Mesh> MeshBuilder::Cylinder(float radius, float height, int32_t segments, Color color) {
  GeometryWriter writer(color);
  segments = std::clamp(segments, 3, 128);
  const float half = height * 0.5f;
  const auto cosines = Circle(segments, true);
  const auto sines = Circle(segments, false);
  for (int32_t i = 0; i < segments; ++i) {
    const auto k = static_cast<size_t>(i);
    // Side walls get horizontal normals and vertices separate from the discs', which keeps the
    // rims sharp.
    const Vector3 n0{cosines[k], 0.0f, sines[k]};
    const Vector3 n1{cosines[k + 1], 0.0f, sines[k + 1]};
    const uint32_t a = writer.Vertex(n0 * radius + Vector3{0.0f, half, 0.0f}, n0);
    const uint32_t b = writer.Vertex(n1 * radius + Vector3{0.0f, half, 0.0f}, n1);
    const uint32_t c = writer.Vertex(n1 * radius - Vector3{0.0f, half, 0.0f}, n1);
    const uint32_t d = writer.Vertex(n0 * radius - Vector3{0.0f, half, 0.0f}, n0);
    // The averaged normal points out through the middle of the side; with at least 3 segments the
    // two never cancel out.
    writer.Quad(a, b, c, d, (n0 + n1) * 0.5f);
  }
  Disc(writer, radius, half, 1.0f, segments);
  Disc(writer, radius, -half, -1.0f, segments);
  auto mesh = writer.Finish("Cylinder");
  if (segments > kFarSegments) mesh->SetLowDetail(Cylinder(radius, height, FarSegments(segments), color));
  return mesh;
}

std::shared_ptr<Mesh> MeshBuilder::Cone(float radius, float height, int32_t segments, Color color) {
  GeometryWriter writer(color);
  segments = std::clamp(segments, 3, 128);
  const float half = height * 0.5f;
  const auto cosines = Circle(segments, true);
  const auto sines = Circle(segments, false);
  // At right angles to the slope, which falls by height while it moves out by radius: radius 3 and
  // height 4 give 0.8 outward and 0.6 up.
  auto slopeNormal = [&](float c, float s) { return Vector3{c * height, radius, s * height}.Normalized(); };
  for (int32_t i = 0; i < segments; ++i) {
    const auto k = static_cast<size_t>(i);
    const float midAngle = (static_cast<float>(i) + 0.5f) / static_cast<float>(segments) * 2.0f * Mathf::Pi;
    // The tip is added once per side, with the normal of that side's middle angle, since no single
    // normal there would suit the shading all around.
    const uint32_t tip = writer.Vertex({0.0f, half, 0.0f}, slopeNormal(std::cos(midAngle), std::sin(midAngle)));
    const uint32_t a = writer.Vertex({radius * cosines[k], -half, radius * sines[k]}, slopeNormal(cosines[k], sines[k]));
    const uint32_t b =
        writer.Vertex({radius * cosines[k + 1], -half, radius * sines[k + 1]}, slopeNormal(cosines[k + 1], sines[k + 1]));
    writer.Triangle(tip, a, b, slopeNormal(std::cos(midAngle), std::sin(midAngle)));
  }
  Disc(writer, radius, -half, -1.0f, segments);
  auto mesh = writer.Finish("Cone");
  if (segments > kFarSegments) mesh->SetLowDetail(Cone(radius, height, FarSegments(segments), color));
  return mesh;
}

std::shared_ptr<Mesh> MeshBuilder::Sphere(float radius, int32_t segments, int32_t rings, Color color) {
  segments = std::clamp(segments, 3, 128);
  rings = std::clamp(rings, 2, 64);
  auto mesh = RoundBody("Sphere", radius, 0.0f, segments, rings, color);
  // Never more rings than the sphere has: 8 become 4, then 3, while 2 stay 2. The recursion below
  // runs only if segments or rings shrink, so it ends at 6 or fewer segments and 3 or fewer rings.
  const int32_t farRings = std::min(rings, std::max(kFarRings, rings / 2));
  if (segments > kFarSegments || farRings < rings) {
    mesh->SetLowDetail(Sphere(radius, std::min(segments, FarSegments(segments)), farRings, color));
  }
  return mesh;
}

std::shared_ptr<Mesh> MeshBuilder::Capsule(float radius, float height, int32_t segments, Color color) {
  // Half the length of the straight middle: radius 0.25 and height 1 give 0.25. A height below
  // twice the radius gives 0, and the shape is a plain sphere.
  const float lift = std::max(0.0f, height * 0.5f - radius);
  segments = std::clamp(segments, 3, 128);
  auto mesh = RoundBody("Capsule", radius, lift, segments, std::max(4, segments / 2), color);
  if (segments > kFarSegments) mesh->SetLowDetail(Capsule(radius, height, FarSegments(segments), color));
  return mesh;
}

std::shared_ptr<Mesh> MeshBuilder::Plane(float width, float depth, Color color) {
  GeometryWriter writer(color);
  const Vector3 up = Vector3::Up();
  const float x = width * 0.5f;
  const float z = depth * 0.5f;
  const uint32_t a = writer.Vertex({-x, 0.0f, -z}, up);
  const uint32_t b = writer.Vertex({x, 0.0f, -z}, up);
  const uint32_t c = writer.Vertex({x, 0.0f, z}, up);
  const uint32_t d = writer.Vertex({-x, 0.0f, z}, up);
  writer.Quad(a, b, c, d, up);
  return writer.Finish("Plane");
}

std::shared_ptr<Mesh> MeshBuilder::Compose(std::string name, const std::vector<MeshPart>& parts) {
  std::vector<MeshPart> farParts;
  bool anyStandIn = false;
  for (const MeshPart& part : parts) {
    if (!part.mesh) continue;
    farParts.push_back(part);
    if (part.mesh->LowDetail()) {
      farParts.back().mesh = part.mesh->LowDetail();
      anyStandIn = true;
    }
  }
  std::vector<MeshVertex> vertices;
  std::vector<uint32_t> indices;
  for (const MeshPart& part : parts) {
    if (!part.mesh) continue;
    const Matrix4x4 placement = Matrix4x4::TRS(part.position, part.rotation, part.scale);
    // Normals scale by the inverse, or they would tilt off a stretched surface: with scale
    // (2,1,1), a normal of (0.707,0.707,0) becomes (0.447,0.894,0). A zero scale gives 0 here
    // rather than a division by zero.
    const Vector3 inverseScale{part.scale.x != 0.0f ? 1.0f / part.scale.x : 0.0f,
                               part.scale.y != 0.0f ? 1.0f / part.scale.y : 0.0f,
                               part.scale.z != 0.0f ? 1.0f / part.scale.z : 0.0f};
    // An odd number of negative axes turns the part inside out, so the last two indices of each
    // triangle are swapped below to keep its front outside. Two negative axes amount to a half
    // turn and need no swap.
    const bool mirrored = part.scale.x * part.scale.y * part.scale.z < 0.0f;
    // Shifts the part's indices past the vertices already gathered; after one plain box, the next
    // part starts at 24.
    const auto first = static_cast<uint32_t>(vertices.size());
    for (const MeshVertex& vertex : part.mesh->Vertices()) {
      vertices.push_back({placement.MultiplyPoint3x4(vertex.position),
                          (part.rotation * Vector3::Scale(vertex.normal, inverseScale)).Normalized(),
                          vertex.color * part.color});
    }
    const auto& source = part.mesh->Indices();
    for (size_t i = 0; i + 2 < source.size(); i += 3) {
      indices.push_back(first + source[i]);
      indices.push_back(first + source[mirrored ? i + 2 : i + 1]);
      indices.push_back(first + source[mirrored ? i + 1 : i + 2]);
    }
  }
  auto mesh = std::make_shared<Mesh>(name);
  mesh->SetGeometry(std::move(vertices), std::move(indices));
  if (anyStandIn) mesh->SetLowDetail(Compose(std::move(name), farParts));
  return mesh;
}

}  // namespace Engine
