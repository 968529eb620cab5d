/*
 * Starts the social SDK when the component awakes, provided the switch is on and an SDK is
 * installed. An SDK that is already running is only told that the app is active; otherwise Awake
 * starts it and OnInitComplete finishes the work.
 */
#include "game/shell/SocialSdkController.h"

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/sdk/SocialSdk.h"

namespace Tavrin {

void SocialSdkController::Awake() {
  if (!isUseSocialSdk) return;
  Engine::SocialSdk* sdk = App().Services().Find<Engine::SocialSdk>();
  if (!sdk) {
    Engine::Log::Error("SocialSdkController: no social SDK is installed; it is not started");
    return;
  }
  if (sdk->IsInitialized()) {
    Engine::Log::Debug("Social SDK already initialised");
    sdk->ActivateApp();
    return;
  }
  // The completion captures the SDK and calls a static method, so it doesn't depend on this
  // component still existing.
  Engine::Log::Debug("Social SDK initialisation starts");
  // The SDK runs its own callback, so it is alive whenever the completion runs.
  sdk->Init([sdk] { OnInitComplete(*sdk); }, [](bool) {});
}

void SocialSdkController::OnInitComplete(Engine::SocialSdk& sdk) {
  // The completion carries no result, so success is read from the SDK itself.
  if (!sdk.IsInitialized()) {
    Engine::Log::Error("Social SDK initialisation failed");
    return;
  }
  Engine::Log::Debug("Social SDK initialisation succeeded");
  sdk.ActivateApp();
  namespace Names = Engine::SocialSdkNames;
  sdk.LogAppEvent(Names::TutorialCompletionEvent, std::nullopt,
                  {{std::string(Names::ContentIdParameter), ContentId},
                   {std::string(Names::DescriptionParameter), Description},
                   {std::string(Names::SuccessParameter), Success}});
}

}  // namespace Tavrin
