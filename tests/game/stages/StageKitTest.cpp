// The stage kit's floor: tiles of about 2 m that cover the floor, and no more than a bounded
// number of them however large (or broken) the size it is given.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/render/MeshRenderer.h"
#include "game/stages/StageKit.h"
#include "tests/support/TestWorld.h"

using namespace Tavrin;

namespace {

TEST(StageKitTest, AFloorIsTiledWithinItsSizeAndABoundedTileCount) {
  struct Case {
    const char* what;
    Engine::Vector2 size;
    size_t tiles;
  };
  const float notANumber = std::numeric_limits<float>::quiet_NaN();
  const Case cases[] = {
      {"a shop floor", {20.0f, 16.0f}, 10 * 8},           {"an odd size still covered", {12.0f, 5.0f}, 6 * 3},
      {"smaller than a tile", {0.5f, 0.5f}, 1},           {"twenty kilometres a side", {20000.0f, 20000.0f}, 64 * 64},
      {"past what an int holds", {1e10f, 16.0f}, 64 * 8}, {"not a number", {notANumber, 16.0f}, 1 * 8},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Engine::Testing::TestWorld world;
    Engine::GameObject& floor = BuildFloor(world.ActiveScene(), {}, c.size, Engine::Color::White());
    const Engine::Mesh& mesh = *floor.GetComponent<Engine::MeshRenderer>()->SharedMesh();
    const size_t tiles = mesh.Vertices().size() / 4;  // A plane is four corners.
    EXPECT_EQ(tiles, c.tiles);
    if (std::isfinite(c.size.x)) {
      EXPECT_NEAR(mesh.GetBounds().Size().x, c.size.x, c.size.x * 1e-5f);
      EXPECT_NEAR(mesh.GetBounds().Size().z, c.size.y, c.size.y * 1e-5f);
    }
  }
}

}  // namespace
