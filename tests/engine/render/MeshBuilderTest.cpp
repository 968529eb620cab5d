#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "engine/render/MeshBuilder.h"
#include "tests/support/LogCapture.h"

using namespace Engine;

namespace {

// The mesh is built by a function, so building happens inside the running test and not while the
// suite is being registered. The extents are half sizes: a box of {1, 2, 3} expects {0.5, 1, 1.5}.
struct ShapeCase {
  std::string name;
  std::function<MeshPtr()> build;
  Vector3 extents;
};

// GoogleTest finds this overload by argument type and prints the name for a failing case; without
// it the parameter would appear as raw bytes.
void PrintTo(const ShapeCase& shape, std::ostream* out) { *out << shape.name; }

class MeshShapeTest : public ::testing::TestWithParam<ShapeCase> {};

// Compares each axis on its own, so a failure tells which one is off, and all three are reported.
void ExpectNear(Vector3 actual, Vector3 expected, float tolerance) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

TEST_P(MeshShapeTest, IsCentredWithTheAskedSize) {
  const auto mesh = GetParam().build();
  ASSERT_FALSE(mesh->Indices().empty());
  ExpectNear(mesh->GetBounds().center, Vector3::Zero(), 1e-4f);
  ExpectNear(mesh->GetBounds().extents, GetParam().extents, 1e-4f);
}

// The renderer culls back faces: a triangle wound the wrong way would vanish from view.
TEST_P(MeshShapeTest, TrianglesFaceOutwardWithUnitNormals) {
  const auto mesh = GetParam().build();
  const auto& vertices = mesh->Vertices();
  const auto& indices = mesh->Indices();
  int32_t facing = 0;
  // Reads whole triangles, so the index count must be a multiple of three or i + 2 would run past
  // the end.
  for (size_t i = 0; i < indices.size(); i += 3) {
    const MeshVertex& a = vertices[indices[i]];
    const MeshVertex& b = vertices[indices[i + 1]];
    const MeshVertex& c = vertices[indices[i + 2]];
    // The length of this cross product is twice the triangle's area, so the cut-off of 1e-12 on
    // its square skips areas below 5e-7, whose direction would be mostly rounding noise.
    const Vector3 geometric = Vector3::Cross(b.position - a.position, c.position - a.position);
    if (geometric.SqrMagnitude() < 1e-12f) continue;  // Degenerate slivers at poles and seams.
    // The sum needs no normalising because only the sign of the dot product counts. Using all
    // three corners suits curved shapes, whose normals differ from corner to corner.
    const Vector3 shading = a.normal + b.normal + c.normal;
    ASSERT_GT(Vector3::Dot(geometric, shading), 0.0f) << "triangle " << i / 3 << " winds inward";
    ++facing;
  }
  // Without this, a mesh made only of skipped slivers would pass.
  EXPECT_GT(facing, 0);
  for (const MeshVertex& vertex : vertices) ASSERT_NEAR(vertex.normal.Magnitude(), 1.0f, 1e-3f);
}

// Heights are full heights: the capsule of radius 0.3 and height 2 expects 1.0 on y, so its round
// ends lie within the height. Sixteen segments put rim points on both x and z, which lets the
// extents equal the radius; ten would reach only sin 72° = 0.951 of it on one axis. The last
// argument turns each name into a test name, so names must be unique and hold only letters, digits
// or underscores.
INSTANTIATE_TEST_SUITE_P(
    Shapes, MeshShapeTest,
    ::testing::Values(ShapeCase{"Box", [] { return MeshBuilder::Box({1, 2, 3}); }, {0.5f, 1.0f, 1.5f}},
                      ShapeCase{"RoundedBox", [] { return MeshBuilder::RoundedBox({1, 2, 3}, 0.2f, 3); },
                                {0.5f, 1.0f, 1.5f}},
                      ShapeCase{"Bevelled", [] { return MeshBuilder::RoundedBox({1, 2, 3}, 0.2f, 1); },
                                {0.5f, 1.0f, 1.5f}},
                      ShapeCase{"RoundedBoxRadiusTooBig", [] { return MeshBuilder::RoundedBox({1, 1, 1}, 5.0f, 2); },
                                {0.5f, 0.5f, 0.5f}},
                      ShapeCase{"Cylinder", [] { return MeshBuilder::Cylinder(0.5f, 2.0f, 16); }, {0.5f, 1.0f, 0.5f}},
                      ShapeCase{"Cone", [] { return MeshBuilder::Cone(0.5f, 1.5f, 16); }, {0.5f, 0.75f, 0.5f}},
                      ShapeCase{"Sphere", [] { return MeshBuilder::Sphere(0.7f, 16, 8); }, {0.7f, 0.7f, 0.7f}},
                      ShapeCase{"Capsule", [] { return MeshBuilder::Capsule(0.3f, 2.0f, 16); }, {0.3f, 1.0f, 0.3f}},
                      ShapeCase{"Plane", [] { return MeshBuilder::Plane(2.0f, 4.0f); }, {1.0f, 0.0f, 2.0f}},
                      // The stand-ins drawn from afar keep the shape's place and size.
                      ShapeCase{"BevelledFar", [] { return MeshBuilder::RoundedBox({1, 2, 3}, 0.2f, 1)->LowDetail(); },
                                {0.5f, 1.0f, 1.5f}},
                      ShapeCase{"CylinderFar", [] { return MeshBuilder::Cylinder(0.5f, 2.0f, 16)->LowDetail(); },
                                {0.5f, 1.0f, 0.5f}},
                      ShapeCase{"ConeFar", [] { return MeshBuilder::Cone(0.5f, 1.5f, 16)->LowDetail(); },
                                {0.5f, 0.75f, 0.5f}},
                      ShapeCase{"SphereFar", [] { return MeshBuilder::Sphere(0.7f, 16, 8)->LowDetail(); },
                                {0.7f, 0.7f, 0.7f}},
                      ShapeCase{"CapsuleFar", [] { return MeshBuilder::Capsule(0.3f, 2.0f, 16)->LowDetail(); },
                                {0.3f, 1.0f, 0.3f}}),
    [](const auto& info) { return info.param.name; });

// Caps are fans without a centre point: a missing or doubled triangle would show as a hole or
// a seam in the top of every cup.
TEST(MeshCapTest, FlatCapsCoverTheWholePolygonOnce) {
  // The facing value is the y of the cap's normal: 1 for a cap seen from above, -1 for one seen
  // from below.
  struct Case {
    const char* name;
    MeshPtr mesh;
    float facing;
  };
  const int32_t segments = 10;
  const float radius = 0.5f;
  const Case cases[] = {{"cylinder top", MeshBuilder::Cylinder(radius, 1.0f, segments), 1.0f},
                        {"cylinder bottom", MeshBuilder::Cylinder(radius, 1.0f, segments), -1.0f},
                        {"cone base", MeshBuilder::Cone(radius, 1.0f, segments), -1.0f}};
  // Area of a regular polygon, n/2 · r² · sin(2π/n): here 5 · 0.25 · sin 36° = 0.7347. The
  // circle's 0.7854 would be too large, since the rim is made of straight edges.
  const float polygon = 0.5f * static_cast<float>(segments) * radius * radius *
                        std::sin(2.0f * Mathf::Pi / static_cast<float>(segments));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto& vertices = c.mesh->Vertices();
    const auto& indices = c.mesh->Indices();
    float area = 0.0f;
    int32_t triangles = 0;
    for (size_t i = 0; i < indices.size(); i += 3) {
      const MeshVertex& a = vertices[indices[i]];
      // Picks out the cap by exact comparison, which relies on cap normals being exactly 1 or -1
      // on y. Side normals point outward at least partly, so they don't match.
      if (a.normal.y != c.facing) continue;
      const Vector3 cross = Vector3::Cross(vertices[indices[i + 1]].position - a.position,
                                           vertices[indices[i + 2]].position - a.position);
      area += cross.Magnitude() * 0.5f;
      ++triangles;
    }
    EXPECT_NEAR(area, polygon, 1e-4f);
    // A fan from one rim point splits ten corners into eight triangles. The count also catches
    // extra triangles of zero area, which the area sum can't see.
    EXPECT_EQ(triangles, segments - 2);
  }
}

// The third part is empty and must add nothing, hence exactly twice the box's vertices. Parts are
// appended in order, so the first vertex belongs to the lower box and the last to the upper one.
// Tints multiply per channel: (1, 0.5, 1) times (0.5, 1, 1) gives (0.5, 0.5, 1).
TEST(MeshComposeTest, PlacesPartsAndTintsTheirColours) {
  const auto box = MeshBuilder::Box({1, 1, 1}, Color(1.0f, 0.5f, 1.0f));
  const auto composed = MeshBuilder::Compose(
      "Stack", {{box, {0, 0.5f, 0}, {}, Vector3::One(), Color::White()},
                {box, {0, 1.5f, 0}, Quaternion::Euler(0, 45, 0), {2, 1, 2}, Color(0.5f, 1.0f, 1.0f)}, {}});
  ASSERT_EQ(composed->Vertices().size(), box->Vertices().size() * 2);
  // The top part is turned 45 degrees and doubled on x/z: its corners reach sqrt(2) out.
  const Bounds& bounds = composed->GetBounds();
  ExpectNear(bounds.Min(), {-std::sqrt(2.0f), 0.0f, -std::sqrt(2.0f)}, 1e-4f);
  ExpectNear(bounds.Max(), {std::sqrt(2.0f), 2.0f, std::sqrt(2.0f)}, 1e-4f);
  EXPECT_EQ(composed->Vertices().front().color, Color(1.0f, 0.5f, 1.0f));
  EXPECT_EQ(composed->Vertices().back().color, Color(0.5f, 0.5f, 1.0f));
}

TEST(MeshLowDetailTest, StandInsHaveFewerTrianglesAndEndAtTheCoarsest) {
  const auto triangles = [](const MeshPtr& mesh) { return mesh->Indices().size() / 3; };
  for (MeshPtr mesh : {MeshPtr(MeshBuilder::Sphere(1.0f, 16, 8)), MeshPtr(MeshBuilder::Cylinder(1.0f, 1.0f, 32)),
                       MeshPtr(MeshBuilder::RoundedBox({1, 1, 1}, 0.1f, 4))}) {
    int32_t steps = 0;
    for (; mesh->LowDetail(); mesh = mesh->LowDetail(), ++steps) {
      ASSERT_LT(triangles(mesh->LowDetail()), triangles(mesh)) << mesh->Name();
    }
    EXPECT_GE(steps, 1);
    EXPECT_LE(steps, 3) << mesh->Name();
  }
  EXPECT_EQ(MeshBuilder::Box({1, 1, 1})->LowDetail(), nullptr);
  EXPECT_EQ(MeshBuilder::Cylinder(1.0f, 1.0f, 6)->LowDetail(), nullptr);
}

TEST(MeshLowDetailTest, ComposedMeshComposesItsPartsStandIns) {
  const auto cup = MeshBuilder::Cylinder(0.1f, 0.2f, 12);
  const auto lid = MeshBuilder::Box({0.2f, 0.02f, 0.2f});
  const auto composed = MeshBuilder::Compose("Cup", {{cup}, {lid, {0, 0.11f, 0}}});
  ASSERT_NE(composed->LowDetail(), nullptr);
  EXPECT_EQ(composed->LowDetail()->Indices().size(), cup->LowDetail()->Indices().size() + lid->Indices().size());
  EXPECT_EQ(composed->LowDetail()->Name(), "Cup");
  EXPECT_EQ(MeshBuilder::Compose("Boxes", {{lid}, {lid, {0, 1, 0}}})->LowDetail(), nullptr);
}

TEST(MeshLowDetailTest, NewGeometryDropsTheStandIn) {
  const auto mesh = MeshBuilder::Sphere(1.0f);
  ASSERT_NE(mesh->LowDetail(), nullptr);
  ASSERT_TRUE(mesh->SetGeometry({{{0, 0, 0}, {0, 1, 0}}, {{1, 0, 0}, {0, 1, 0}}, {{0, 0, 1}, {0, 1, 0}}}, {0, 1, 2}));
  EXPECT_EQ(mesh->LowDetail(), nullptr);
}

// A scale of -1 on one axis reverses the winding of each triangle while the normals still point
// outward. Compose has to swap the corner order to make up for it, or the part would be culled.
TEST(MeshComposeTest, MirroredPartStillFacesOutward) {
  const auto composed = MeshBuilder::Compose("Mirror", {{MeshBuilder::Box({1, 1, 1}), {}, {}, {-1, 1, 1}}});
  const auto& vertices = composed->Vertices();
  const auto& indices = composed->Indices();
  for (size_t i = 0; i < indices.size(); i += 3) {
    const Vector3 a = vertices[indices[i]].position;
    const Vector3 geometric = Vector3::Cross(vertices[indices[i + 1]].position - a, vertices[indices[i + 2]].position - a);
    ASSERT_GT(Vector3::Dot(geometric, vertices[indices[i]].normal), 0.0f);
  }
}

TEST(MeshTest, RefusesBrokenGeometryAndKeepsTheOld) {
  Testing::LogCapture log;
  Mesh mesh("Broken");
  ASSERT_TRUE(mesh.SetGeometry({{{0, 0, 0}, {0, 1, 0}}, {{1, 0, 0}, {0, 1, 0}}, {{0, 0, 1}, {0, 1, 0}}}, {0, 1, 2}));
  const uint32_t revision = mesh.Revision();

  // Index 1 is already out of range with a single vertex.
  EXPECT_FALSE(mesh.SetGeometry({{{5, 5, 5}, {0, 1, 0}}}, {0, 1, 2}));
  EXPECT_TRUE(log.HasError("past the last of 1 vertices"));
  // Both indices are valid here, so only their count can cause the refusal.
  EXPECT_FALSE(mesh.SetGeometry({{{5, 5, 5}, {0, 1, 0}}}, {0, 0}));
  EXPECT_TRUE(log.HasError("not a whole number of triangles"));

  // A refused call must change nothing: the revision stays, and the bounds still end at (1, 0, 1)
  // and not at the rejected point (5, 5, 5).
  EXPECT_EQ(mesh.Revision(), revision);
  EXPECT_EQ(mesh.Vertices().size(), 3u);
  ExpectNear(mesh.GetBounds().Max(), {1, 0, 1}, 1e-6f);
}

// The second constructor argument is the full size. A quarter turn about y carries the centre (1,
// 0, 0) to (0, 0, -1), and the move lifts it to (0, 3, -1). The half size of 1 doubles on y only.
TEST(BoundsTest, TransformedBoxHoldsTheTurnedBox) {
  const Bounds box({1, 0, 0}, {2, 2, 2});
  const Bounds turned = box.Transformed(Matrix4x4::TRS({0, 3, 0}, Quaternion::Euler(0, 90, 0), {1, 2, 1}));
  ExpectNear(turned.center, {0, 3, -1}, 1e-5f);
  ExpectNear(turned.extents, {1, 2, 1}, 1e-5f);
}

}  // namespace
