/*
 * Follows renderers in and out of their scene's RenderList as they are enabled, deactivated,
 * destroyed or kept across a scene change. The fixture supplies a world and one shared box mesh,
 * and the tests look at the list through the scene's service. The last test checks the world
 * bounds of a renderer on its own.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/render/Camera.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderList.h"
#include "tests/support/TestWorld.h"

using namespace Engine;

namespace {

// Compares addresses, so it finds this very renderer and not one with equal contents.
bool Listed(const RenderList& list, const MeshRenderer& renderer) {
  const auto& renderers = list.Renderers();
  return std::find(renderers.begin(), renderers.end(), &renderer) != renderers.end();
}

class RenderListTest : public ::testing::Test {
 protected:
  MeshRenderer& AddRenderer(const char* name) {
    return world.Create(name).AddComponent<MeshRenderer>(mesh, Material{});
  }
  // Looked up anew on each call, because the active scene, and with it the list, can change during
  // a test.
  RenderList& List() { return world.ActiveScene().Service<RenderList>(); }

  Testing::TestWorld world;
  MeshPtr mesh = MeshBuilder::Box({1, 1, 1});
};

TEST_F(RenderListTest, RenderersAreListedWhileEnabledInAnActiveObject) {
  MeshRenderer& a = AddRenderer("A");
  MeshRenderer& b = AddRenderer("B");
  MeshRenderer& c = AddRenderer("C");
  EXPECT_EQ(List().Renderers().size(), 3u);

  a.SetEnabled(false);  // Removal swaps the last one into the gap: the others stay findable.
  EXPECT_FALSE(Listed(List(), a));
  EXPECT_TRUE(Listed(List(), b));
  EXPECT_TRUE(Listed(List(), c));
  // The renderer itself stays enabled; its inactive object alone takes it off the list, leaving
  // only c.
  b.GetGameObject().SetActive(false);
  EXPECT_EQ(List().Renderers().size(), 1u);
  // Empties the list and refills it in another order, so positions remembered from before would be
  // wrong.
  c.SetEnabled(false);
  a.SetEnabled(true);
  b.GetGameObject().SetActive(true);
  c.SetEnabled(true);
  EXPECT_EQ(List().Renderers().size(), 3u);

  world.App().Destroy(b.GetGameObject());
  // The list is checked only after a step, so this doesn't promise that the renderer is gone right
  // after Destroy. The reference b must not be used from here on.
  world.Step();
  EXPECT_EQ(List().Renderers().size(), 2u);
  EXPECT_TRUE(Listed(List(), a));
  EXPECT_TRUE(Listed(List(), c));
}

TEST_F(RenderListTest, KeptRendererAndCameraMoveToTheKeptSceneWhenTheirSceneGoes) {
  world.App().Scenes().SetBuildList({{"One", {}}, {"Two", {}}});
  // Scene One has to be loaded before the objects are created, so that they belong to it and go or
  // stay when Two replaces it.
  world.App().Scenes().LoadSceneNow(0);
  MeshRenderer& kept = AddRenderer("Kept");
  AddRenderer("Dropped");
  GameObject& cameraObject = world.Create("Camera");
  cameraObject.SetTag(std::string(Camera::MainCameraTag));
  Camera& camera = cameraObject.AddComponent<Camera>();
  world.App().KeepAcrossScenes(kept.GetGameObject());
  world.App().KeepAcrossScenes(cameraObject);

  world.App().Scenes().LoadSceneNow(1);
  const RenderList* keptList = world.App().Scenes().PersistentScene().FindService<RenderList>();
  ASSERT_NE(keptList, nullptr);
  // A count of one shows that "Dropped" did not move along with the kept renderer.
  EXPECT_EQ(keptList->Renderers().size(), 1u);
  EXPECT_TRUE(Listed(*keptList, kept));
  EXPECT_EQ(Camera::Main(), &camera);
  // Leaving still works from the new list.
  kept.SetEnabled(false);
  EXPECT_TRUE(keptList->Renderers().empty());
}

// The transform changes after the renderer was added, so bounds stored at that time would fail.
// The unit box's half size of 0.5 times the scale (2, 4, 1) gives (1, 2, 0.5).
TEST_F(RenderListTest, WorldBoundsFollowTheTransform) {
  MeshRenderer& renderer = AddRenderer("Scaled");
  renderer.GetTransform().SetPosition({3, 1, 0});
  renderer.GetTransform().SetLocalScale({2, 4, 1});
  const Bounds bounds = renderer.WorldBounds();
  EXPECT_NEAR(bounds.center.x, 3.0f, 1e-5f);
  EXPECT_NEAR(bounds.extents.x, 1.0f, 1e-5f);
  EXPECT_NEAR(bounds.extents.y, 2.0f, 1e-5f);
  EXPECT_NEAR(bounds.extents.z, 0.5f, 1e-5f);
}

}  // namespace
