#pragma once
// The calls the game makes on a social-network SDK: nothing more. The game runs the same with
// the SDK absent, failing or switched off.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Engine {

/// Event parameters, name -> value, in the order they were given.
using AppEventParameters = std::vector<std::pair<std::string, std::string>>;

/// The SDK's standard names for the events and parameters the game sends.
namespace SocialSdkNames {
inline constexpr std::string_view TutorialCompletionEvent = "tutorial_completion";
inline constexpr std::string_view ContentIdParameter = "content_id";
inline constexpr std::string_view DescriptionParameter = "description";
inline constexpr std::string_view SuccessParameter = "success";
}  // namespace SocialSdkNames

class SocialSdk {
 public:
  virtual ~SocialSdk() = default;

  virtual bool IsInitialized() const = 0;
  /// Starts the SDK; onInitComplete runs when the attempt is over (test IsInitialized for the
  /// outcome). onHideApp(isShown) runs when the SDK hides or shows the game.
  virtual void Init(std::function<void()> onInitComplete, std::function<void(bool isShown)> onHideApp) = 0;
  /// The SDK's app-activation event.
  virtual void ActivateApp() = 0;
  virtual void LogAppEvent(std::string_view eventName, std::optional<float> valueToSum,
                           const AppEventParameters& parameters) = 0;
};

}  // namespace Engine
