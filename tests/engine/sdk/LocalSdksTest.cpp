/*
 * Drives the local SDK classes and reads back the calls they recorded. A helper plays the game's
 * start-up against the SocialSdk interface, and the tests compare the recorded kinds, order and
 * parameters for a first start, a repeated start and a failed one.
 */
#include <gtest/gtest.h>

#include "engine/sdk/LocalSdks.h"

using namespace Engine;

namespace {

// What the game does at start-up, written against the interface only.
void StartSocialSdk(SocialSdk& sdk, std::vector<std::string>& log) {
  if (sdk.IsInitialized()) {
    sdk.ActivateApp();
    return;
  }
  // The callback holds references to the SDK and the log, so both must outlive it.
  sdk.Init(
      [&sdk, &log] {
        // Completion is reported for a failed init too, so the callback has to ask for the state
        // before sending anything.
        if (!sdk.IsInitialized()) {
          log.push_back("failed");
          return;
        }
        sdk.ActivateApp();
        sdk.LogAppEvent(SocialSdkNames::TutorialCompletionEvent, std::nullopt,
                        {{std::string(SocialSdkNames::ContentIdParameter), "tavrin_test"},
                         {std::string(SocialSdkNames::DescriptionParameter), "Init Success Tavrin"},
                         {std::string(SocialSdkNames::SuccessParameter), "1"}});
      },
      [](bool) {});
}

}  // namespace

TEST(LocalSdksTest, SocialSdkRecordsTheStartUpCallsInOrder) {
  LocalSocialSdk sdk;
  std::vector<std::string> log;
  StartSocialSdk(sdk, log);
  using Kind = LocalSocialSdk::CallKind;
  // The calls are checked straight after the start, so the local SDK must have run the completion
  // callback by then.
  ASSERT_EQ(sdk.Calls().size(), 3u);
  EXPECT_EQ(sdk.Calls()[0].kind, Kind::Init);
  EXPECT_EQ(sdk.Calls()[1].kind, Kind::ActivateApp);
  const auto& event = sdk.Calls()[2];
  EXPECT_EQ(event.kind, Kind::LogAppEvent);
  EXPECT_EQ(event.eventName, SocialSdkNames::TutorialCompletionEvent);
  EXPECT_FALSE(event.valueToSum.has_value());
  ASSERT_EQ(event.parameters.size(), 3u);
  EXPECT_EQ(event.parameters[0].second, "tavrin_test");
  EXPECT_EQ(event.parameters[2], (std::pair<std::string, std::string>{"success", "1"}));

  StartSocialSdk(sdk, log);  // Already initialised: only activate-app.
  // The totals span both starts: one Init from the first, and one ActivateApp from each.
  EXPECT_EQ(sdk.CountOf(Kind::Init), 1);
  EXPECT_EQ(sdk.CountOf(Kind::ActivateApp), 2);
  EXPECT_TRUE(log.empty());
}

// Passing false to the constructor makes Init fail. The one recorded call is that Init itself.
TEST(LocalSdksTest, AFailedInitStillCompletesAndSendsNothingMore) {
  LocalSocialSdk sdk(false);
  std::vector<std::string> log;
  StartSocialSdk(sdk, log);
  EXPECT_FALSE(sdk.IsInitialized());
  EXPECT_EQ(log, (std::vector<std::string>{"failed"}));
  EXPECT_EQ(sdk.Calls().size(), 1u);
}

TEST(LocalSdksTest, HideShowCallbackAndAnalyticsStart) {
  LocalSocialSdk sdk;
  std::vector<bool> shown;
  // The completion callback is left empty, which Init must accept. The flag given to
  // SimulateHideApp reaches the other callback unchanged.
  sdk.Init({}, [&shown](bool isShown) { shown.push_back(isShown); });
  sdk.SimulateHideApp(false);
  sdk.SimulateHideApp(true);
  EXPECT_EQ(shown, (std::vector<bool>{false, true}));
  sdk.LogAppEvent("level", 2.5f, {});
  EXPECT_EQ(sdk.Calls().back().valueToSum, 2.5f);

  LocalAnalyticsSdk analytics;
  // Starts through the interface, then reads the count from the concrete type.
  AnalyticsSdk& started = analytics;
  started.Initialize();
  EXPECT_EQ(analytics.InitializeCount(), 1);
}
