#pragma once
// Starts the social SDK when the component is created: tells it the app is active and, after a
// successful first start, sends one app event. Everything stays off unless isUseSocialSdk is
// set, and a missing or failing SDK only costs a log line.
#include "engine/core/Component.h"

namespace Engine {
class SocialSdk;
}

namespace Tavrin {

class SocialSdkController : public Engine::Component {
 public:
  bool isUseSocialSdk = false;  ///< Editor-set switch for the whole component.

  /// Texts of the app event sent after every successful start.
  static constexpr const char* ContentId = "tavrin_test";
  static constexpr const char* Description = "Init Success Tavrin";
  static constexpr const char* Success = "1";

  void Awake() override;

 private:
  /// Runs when the SDK's start attempt is over.
  static void OnInitComplete(Engine::SocialSdk& sdk);
};

}  // namespace Tavrin
