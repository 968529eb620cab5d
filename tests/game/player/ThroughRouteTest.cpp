// Walking across the shop floor of the shipped stage 1 from one doorway to another never takes
// the player over an office's pad, whose popup would stop the walk.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <utility>
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "game/ui/OfficeFootHold.h"
#include "tests/game/stages/RunningGame.h"
#include "tests/support/AssetFolder.h"

namespace Tavrin::Testing {
namespace {

struct Point {
  float x, z;
};

/// The shop floor's doorways: each a gap in its walls, end to end.
struct Doorway {
  std::string name;
  Point from, to;
};

const std::array<Doorway, 4> kDoorways{{
    {"the entrance", {-1.5f, 0.0f}, {1.5f, 0.0f}},
    {"the stock room's door", {-6.5f, 16.0f}, {-3.5f, 16.0f}},
    {"the Brolas stock room's door", {3.5f, 16.0f}, {6.5f, 16.0f}},
    {"the cafe's door", {10.0f, 5.0f}, {10.0f, 9.0f}},
}};

constexpr float kPlayerRadius = 0.35f;  ///< [m]

float Cross(Point o, Point a, Point b) { return (a.x - o.x) * (b.z - o.z) - (a.z - o.z) * (b.x - o.x); }

/// The quadrilateral a straight walk between two doorways sweeps (the hull of their ends).
std::array<Point, 4> WalkArea(const Doorway& a, const Doorway& b) {
  std::array<Point, 4> area{a.from, a.to, b.to, b.from};
  // Ends in the order that makes the quadrilateral convex rather than crossed.
  if (Cross(area[0], area[1], area[2]) * Cross(area[0], area[2], area[3]) < 0.0f) std::swap(area[2], area[3]);
  return area;
}

/// Separating axes of the box (its two axes) and of the quadrilateral (its edges' normals).
bool Overlaps(const std::array<Point, 4>& area, Point low, Point high) {
  const std::array<Point, 4> box{{{low.x, low.z}, {high.x, low.z}, {high.x, high.z}, {low.x, high.z}}};
  std::vector<Point> axes{{1.0f, 0.0f}, {0.0f, 1.0f}};
  for (size_t i = 0; i < area.size(); ++i) {
    const Point a = area[i];
    const Point b = area[(i + 1) % area.size()];
    axes.push_back({b.z - a.z, a.x - b.x});
  }
  for (const Point axis : axes) {
    float areaLow = 1e9f, areaHigh = -1e9f, boxLow = 1e9f, boxHigh = -1e9f;
    for (const Point p : area) {
      const float d = p.x * axis.x + p.z * axis.z;
      areaLow = std::min(areaLow, d);
      areaHigh = std::max(areaHigh, d);
    }
    for (const Point p : box) {
      const float d = p.x * axis.x + p.z * axis.z;
      boxLow = std::min(boxLow, d);
      boxHigh = std::max(boxHigh, d);
    }
    if (areaHigh < boxLow || boxHigh < areaLow) return false;
  }
  return true;
}

TEST(ThroughRouteTest, NoOfficePadLiesOnAWalkBetweenTwoDoorways) {
  Engine::Testing::AssetFolder folder;
  RunningGame game(folder.Outside() / "data");
  ASSERT_TRUE(game.ReachStage());
  const std::vector<OfficeFootHold*> pads = game.world.App().FindObjectsOfType<OfficeFootHold>(true);
  ASSERT_EQ(pads.size(), 2u);
  for (const OfficeFootHold* pad : pads) {
    const Engine::Vector3 at = pad->GetTransform().Position();
    const Engine::Vector3 size = pad->GetGameObject().GetComponent<Engine::BoxCollider>()->Size();
    // The player steps on the pad as soon as its body touches the pad's volume.
    const float halfX = 0.5f * size.x + kPlayerRadius;
    const float halfZ = 0.5f * size.z + kPlayerRadius;
    for (size_t i = 0; i < kDoorways.size(); ++i) {
      for (size_t j = i + 1; j < kDoorways.size(); ++j) {
        EXPECT_FALSE(
            Overlaps(WalkArea(kDoorways[i], kDoorways[j]), {at.x - halfX, at.z - halfZ}, {at.x + halfX, at.z + halfZ}))
            << pad->GetGameObject().Name() << " lies on the way from " << kDoorways[i].name << " to "
            << kDoorways[j].name;
      }
    }
  }
}

}  // namespace
}  // namespace Tavrin::Testing
