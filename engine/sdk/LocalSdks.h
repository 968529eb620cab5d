#pragma once
// SDKs that stay on this machine: they remember every call (readable by tests and debug views)
// and send nothing anywhere.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/sdk/AnalyticsSdk.h"
#include "engine/sdk/SocialSdk.h"

namespace Engine {

class LocalSocialSdk final : public SocialSdk {
 public:
  enum class CallKind { Init, ActivateApp, LogAppEvent };
  struct Call {
    CallKind kind = CallKind::Init;
    std::string eventName;
    std::optional<float> valueToSum;
    AppEventParameters parameters;
  };

  /// initSucceeds: what an Init attempt ends with (false to try the game's failure path).
  explicit LocalSocialSdk(bool initSucceeds_ = true) : initSucceeds(initSucceeds_) {}

  bool IsInitialized() const override { return initialized; }
  /// Completes at once: marks initialised (if it is to succeed), then runs onInitComplete.
  void Init(std::function<void()> onInitComplete, std::function<void(bool isShown)> onHideApp) override;
  void ActivateApp() override;
  void LogAppEvent(std::string_view eventName, std::optional<float> valueToSum,
                   const AppEventParameters& parameters) override;

  /// Tells the game it is hidden (false) or shown (true), as the real SDK would.
  void SimulateHideApp(bool isShown) const;
  const std::vector<Call>& Calls() const { return calls; }
  int32_t CountOf(CallKind kind) const;

 private:
  bool initSucceeds;
  bool initialized = false;
  std::function<void(bool)> hideHandler;
  std::vector<Call> calls;
};

class LocalAnalyticsSdk final : public AnalyticsSdk {
 public:
  void Initialize() override { ++initializeCount; }
  int32_t InitializeCount() const { return initializeCount; }

 private:
  int32_t initializeCount = 0;
};

}  // namespace Engine
