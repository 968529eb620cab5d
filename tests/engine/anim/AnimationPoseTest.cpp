/*
 * Checks how an Animator turns the time spent in a state into poses on the transforms it drives.
 * The fixture builds a parent with one child and a controller whose states carry pose curves, a
 * callable or no pose at all; a test plays a state, steps the world and reads the transforms back.
 * Frames last 0.125 s and the clips 1 s, so eight frames make one full pass and the expected
 * values follow from the frame count.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/anim/Animator.h"
#include "engine/core/Application.h"
#include "engine/math/Mathf.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TestWorld.h"

using namespace Engine;
using namespace Engine::Testing;

namespace {

// A door whose leaf swings about Y; the frame itself is moved by game code.
class AnimationPoseTest : public ::testing::Test {
 protected:
  AnimationPoseTest() : world(0.125f) {
    door = &world.Create("Door");
    leaf = &world.Create("Leaf", &door->GetTransform()).GetTransform();
    // The offset is not zero, so the tests can tell a return to the rest pose from a reset to the
    // origin.
    leaf->SetLocalPosition({0.5f, 0, 0});
    auto controller = std::make_shared<AnimatorController>("Door");
    controller->AddState({"Closed", 1.0f, true});
    AnimatorState open{"OpenInOut", 1.0f, false};
    open.pose.curves.push_back({PoseProperty::RotateAbout, "Leaf", Vector3::Up(), 0.0f, 90.0f});
    controller->AddState(open);
    AnimatorState bob{"Walk", 1.0f, true};
    bob.pose.curves.push_back({PoseProperty::Bob, "Leaf", Vector3::Up(), 0.0f, 0.2f, Ease::Linear, true});
    bob.pose.curves.push_back({PoseProperty::Scale, "Leaf", Vector3::One(), 1.0f, 2.0f});
    controller->AddState(bob);
    AnimatorState custom{"Custom", 1.0f, false};
    custom.pose.apply = [this](Transform& self, float progress) {
      self.SetLocalPosition({0, 0, progress});
      ++customCalls;
    };
    controller->AddState(custom);
    animator = &door->AddComponent<Animator>();
    animator->SetController(controller);
  }
  // Measured as a signed difference from zero, so a leaf that reads 359.999 degrees counts as
  // -0.001 and still compares as closed.
  float LeafAngle() const { return Mathf::DeltaAngle(0.0f, leaf->LocalEulerAngles().y); }

  TestWorld world;
  GameObject* door = nullptr;
  Transform* leaf = nullptr;
  Animator* animator = nullptr;
  int customCalls = 0;
};

TEST_F(AnimationPoseTest, CurvesMoveThePartAndStatesWithoutThemRestoreItsRestPose) {
  animator->Play("OpenInOut");
  // Four frames are 0.5 s, half the clip: 90 * 0.5 = 45 degrees.
  world.Step(4);
  EXPECT_NEAR(LeafAngle(), 45.0f, 1e-3f);
  world.Step(8);
  EXPECT_NEAR(LeafAngle(), 90.0f, 1e-3f);       // A one-shot clip holds its last pose.
  door->GetTransform().SetPosition({3, 0, 0});  // Not a part: the animator leaves it alone.
  animator->Play("Closed");
  world.Step();
  EXPECT_NEAR(LeafAngle(), 0.0f, 1e-3f);
  EXPECT_EQ(leaf->LocalPosition(), (Vector3{0.5f, 0, 0}));
  EXPECT_EQ(door->GetTransform().Position(), (Vector3{3, 0, 0}));
}

TEST_F(AnimationPoseTest, LoopingCurvesRepeatEachCycleAndCombine) {
  animator->Play("Walk");
  world.Step(2);  // A quarter: the bob is half way up, the scale a quarter grown.
  EXPECT_NEAR(leaf->LocalPosition().y, 0.1f, 1e-5f);
  EXPECT_NEAR(leaf->LocalScale().x, 1.25f, 1e-5f);
  world.Step(2);  // Half: the top of the bob.
  EXPECT_NEAR(leaf->LocalPosition().y, 0.2f, 1e-5f);
  world.Step(8);  // One cycle later: the same pose.
  EXPECT_NEAR(leaf->LocalPosition().y, 0.2f, 1e-5f);
  // The bob is added to the rest position, so the leaf keeps its 0.5 along X.
  EXPECT_NEAR(leaf->LocalPosition().x, 0.5f, 1e-5f);
}

TEST_F(AnimationPoseTest, ACallablePoseGetsTheClipsProgress) {
  animator->Play("Custom");
  world.Step(2);
  EXPECT_EQ(door->GetTransform().LocalPosition().z, 0.25f);
  world.Step(20);
  EXPECT_EQ(door->GetTransform().LocalPosition().z, 1.0f);
  // 2 + 20 frames: the callable runs once a frame, even after its progress has stopped at 1.
  EXPECT_EQ(customCalls, 22);
}

TEST_F(AnimationPoseTest, AMissingPartIsReportedAndTheOthersStillMove) {
  auto controller = std::make_shared<AnimatorController>("Lid");
  AnimatorState open{"open", 1.0f, false};
  open.pose.curves.push_back({PoseProperty::RotateAbout, "Lid", Vector3::Right(), 0.0f, 60.0f});
  open.pose.curves.push_back({PoseProperty::RotateAbout, "Leaf", Vector3::Up(), 0.0f, 90.0f});
  controller->AddState(open);
  LogCapture capture;
  animator->SetController(controller);
  // The new controller's only state is also its default, so it runs without a Play call. Eight
  // frames finish the clip.
  world.Step(8);
  EXPECT_TRUE(capture.HasError("part 'Lid'"));
  EXPECT_NEAR(LeafAngle(), 90.0f, 1e-3f);
}

}  // namespace
