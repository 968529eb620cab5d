#pragma once
// The one call the game makes on an analytics SDK.
namespace Engine {

class AnalyticsSdk {
 public:
  virtual ~AnalyticsSdk() = default;
  /// Starts the SDK (once, with no arguments).
  virtual void Initialize() = 0;
};

}  // namespace Engine
