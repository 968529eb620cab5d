/*
 * Starts the controller against a local SDK that records its calls, then compares that record with
 * the expected sequence. AddController sets the switch before start-up runs, so a test installs
 * the SDK first and can read the calls right afterwards without stepping a frame. The cases cover
 * the switch, an SDK already started, a failed start and no SDK at all.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/sdk/LocalSdks.h"
#include "game/shell/SocialSdkController.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TestWorld.h"

using namespace Tavrin;
using Engine::LocalSocialSdk;
using Engine::Testing::LogCapture;
using Engine::Testing::TestWorld;
using Kind = Engine::LocalSocialSdk::CallKind;

namespace {

// The switch has to be set between BeginConstruction and EndConstruction: the component's start-up
// is held back until construction ends and then reads the final value.
SocialSdkController& AddController(TestWorld& world, bool isUseSocialSdk) {
  world.App().BeginConstruction();
  auto& controller = world.Create("Sdk").AddComponent<SocialSdkController>();
  controller.isUseSocialSdk = isUseSocialSdk;
  world.App().EndConstruction();
  return controller;
}

TEST(SocialSdkControllerTest, StartsTheSdkAsSwitchedAndSendsTheEventAfterASuccessfulStart) {
  struct Case {
    const char* name;
    bool isUseSocialSdk;
    bool alreadyInitialized;
    bool initSucceeds;
    std::vector<Kind> expectedCalls;
    bool expectedError;
  };
  // The expected calls include those the test makes itself. In "already started" the Init is the
  // test's own, so the controller adds only ActivateApp and sends no event; in "start fails"
  // nothing may follow Init.
  const Case cases[] = {
      {"switched off", false, false, true, {}, false},
      {"first start", true, false, true, {Kind::Init, Kind::ActivateApp, Kind::LogAppEvent}, false},
      {"already started", true, true, true, {Kind::Init, Kind::ActivateApp}, false},
      {"start fails", true, false, false, {Kind::Init}, true},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    TestWorld world;
    auto& sdk = static_cast<LocalSocialSdk&>(
        world.App().Services().Set<Engine::SocialSdk>(std::make_unique<LocalSocialSdk>(test.initSucceeds)));
    // Both callbacks are empty, so the only trace of this start is the recorded Init and the SDK's
    // state.
    if (test.alreadyInitialized) sdk.Init([] {}, [](bool) {});
    LogCapture capture;
    AddController(world, test.isUseSocialSdk);

    std::vector<Kind> calls;
    for (const auto& call : sdk.Calls()) calls.push_back(call.kind);
    EXPECT_EQ(calls, test.expectedCalls);
    EXPECT_EQ(capture.HasError("initialisation failed"), test.expectedError);
  }
}

TEST(SocialSdkControllerTest, TheStartEventCarriesTheGameTexts) {
  TestWorld world;
  auto& sdk =
      static_cast<LocalSocialSdk&>(world.App().Services().Set<Engine::SocialSdk>(std::make_unique<LocalSocialSdk>()));
  AddController(world, true);
  ASSERT_EQ(sdk.CountOf(Kind::LogAppEvent), 1);
  // The event is the last call of a successful start, so it is found at the back of the record.
  const auto& event = sdk.Calls().back();
  EXPECT_EQ(event.eventName, Engine::SocialSdkNames::TutorialCompletionEvent);
  // The event carries no sum, which differs from a sum of zero.
  EXPECT_FALSE(event.valueToSum.has_value());
  const Engine::AppEventParameters expected = {
      {std::string(Engine::SocialSdkNames::ContentIdParameter), "tavrin_test"},
      {std::string(Engine::SocialSdkNames::DescriptionParameter), "Init Success Tavrin"},
      {std::string(Engine::SocialSdkNames::SuccessParameter), "1"},
  };
  EXPECT_EQ(event.parameters, expected);
  sdk.SimulateHideApp(false);  // The hide handler does nothing and must not break.
  world.Step();
}

TEST(SocialSdkControllerTest, WithoutAnSdkTheGameRunsOn) {
  TestWorld world;
  LogCapture capture;
  AddController(world, true);
  world.Step();
  // The missing service is reported as an error, yet the frame above still runs.
  EXPECT_TRUE(capture.HasError("no social SDK"));
}

}  // namespace
