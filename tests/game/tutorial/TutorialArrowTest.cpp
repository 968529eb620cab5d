/*
 * Checks the player's tutorial arrow and an empty tutorial manager on their own, without the stage
 * builder. ArrowWorld wires an arrow by hand under a player object, and the tests move the
 * transforms, step the world and read back the direction and the body's rotation. The manager test
 * never steps, so it sees the answers given before any frame has run.
 */
#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/math/Quaternion.h"
#include "game/tutorial/TutorialArrow.h"
#include "game/tutorial/TutorialManager.h"
#include "tests/support/TestWorld.h"

namespace Tavrin {
namespace {

using Engine::Vector3;

// The objects hang as Player, TutorialArrow, ArrowBody, with the target outside that tree. The
// pointers lead into the world, so they must not be used after this struct is gone.
struct ArrowWorld {
  ArrowWorld() {
    Engine::GameObject& owner = world.Create("Player");
    parent = &owner.GetTransform();
    Engine::GameObject& holder = world.Create("TutorialArrow", parent);
    arrow = &holder.AddComponent<TutorialArrow>();
    body = &world.Create("ArrowBody", &holder.GetTransform());
    // The fields are filled in before any step, so the arrow's first frame already finds its
    // parent, body and target.
    arrow->parent = parent;
    arrow->arrowBody = body;
    target = &world.Create("Target").GetTransform();
    arrow->SetTarget(target);
  }
  Engine::Testing::TestWorld world;
  Engine::Transform* parent = nullptr;
  Engine::Transform* target = nullptr;
  Engine::GameObject* body = nullptr;
  TutorialArrow* arrow = nullptr;
};

// The expected direction is the unit vector from parent to target: from (2, 0, 2) to (2, 0, -3)
// the difference is (0, 0, -5), which becomes (0, 0, -1). When both stand on one spot it must be
// zero, not a division by zero.
TEST(TutorialArrowTest, TurnsTheBodyTowardsTheTargetAfterMovement) {
  struct Case {
    Vector3 parent;
    Vector3 target;
    Vector3 direction;
  };
  const Case cases[] = {{{0.0f, 0.0f, 0.0f}, {5.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f}},
                        {{2.0f, 0.0f, 2.0f}, {2.0f, 0.0f, -3.0f}, {0.0f, 0.0f, -1.0f}},
                        {{1.0f, 0.0f, 1.0f}, {1.0f, 0.0f, 1.0f}, {0.0f, 0.0f, 0.0f}}};
  for (const Case& c : cases) {
    ArrowWorld w;
    w.parent->SetPosition(c.parent);
    w.target->SetPosition(c.target);
    w.world.Step();
    const Vector3 direction = w.arrow->Direction();
    EXPECT_NEAR(direction.x, c.direction.x, 1e-5f);
    EXPECT_NEAR(direction.y, c.direction.y, 1e-5f);
    EXPECT_NEAR(direction.z, c.direction.z, 1e-5f);
    // A zero direction gives no facing to compare, so the body is checked only in the first two
    // cases.
    if (c.direction.SqrMagnitude() > 0.0f) {
      const Vector3 forward = w.body->GetTransform().Forward();
      EXPECT_NEAR(forward.x, c.direction.x, 1e-4f);
      EXPECT_NEAR(forward.z, c.direction.z, 1e-4f);
    }
  }
}

TEST(TutorialArrowTest, KeepsWaitingWithoutATutorialManager) {
  ArrowWorld w;
  w.world.Step(3);
  // No tutorial manager yet: the arrow keeps waiting, visible, with the target it was given.
  EXPECT_TRUE(w.arrow->GetGameObject().ActiveSelf());
  EXPECT_EQ(w.arrow->Target(), w.target);
}

TEST(TutorialManagerTest, CurrentPointOfAnEmptyListIsNone) {
  Engine::Testing::TestWorld world;
  auto& manager = world.Create("TutorialManager").AddComponent<TutorialManager>();
  EXPECT_EQ(manager.GetCurPoint(), nullptr);
  // With no points there is none to move on to, and that counts as finished, not as an error.
  EXPECT_TRUE(manager.NextPoint()) << "no points: the tutorial is over";
}

}  // namespace
}  // namespace Tavrin
