#include "engine/sdk/LocalSdks.h"

#include <algorithm>

namespace Engine {

// The handler and the flag are set before onInitComplete runs, so that callback can already test
// IsInitialized. It runs after a failed attempt too, and a later Init replaces the hide handler.
void LocalSocialSdk::Init(std::function<void()> onInitComplete, std::function<void(bool isShown)> onHideApp) {
  calls.push_back({CallKind::Init, {}, std::nullopt, {}});
  hideHandler = std::move(onHideApp);
  if (initSucceeds) initialized = true;
  if (onInitComplete) onInitComplete();
}

void LocalSocialSdk::ActivateApp() { calls.push_back({CallKind::ActivateApp, {}, std::nullopt, {}}); }

void LocalSocialSdk::LogAppEvent(std::string_view eventName, std::optional<float> valueToSum,
                                 const AppEventParameters& parameters) {
  calls.push_back({CallKind::LogAppEvent, std::string(eventName), valueToSum, parameters});
}

void LocalSocialSdk::SimulateHideApp(bool isShown) const {
  if (hideHandler) hideHandler(isShown);
}

int32_t LocalSocialSdk::CountOf(CallKind kind) const {
  return static_cast<int32_t>(
      std::count_if(calls.begin(), calls.end(), [kind](const Call& c) { return c.kind == kind; }));
}

}  // namespace Engine
