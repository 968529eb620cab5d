#pragma once
// Base of a data asset that exists once. Instance() loads it on first use from the resource
// folder at T::AssetPath() through the loader installed for T; later reads return the same asset.
#include <functional>
#include <memory>

namespace Tavrin::BrassWren::Data {

template <typename T>
class SingletonDataObject {
 public:
  using Loader = std::function<std::unique_ptr<T>()>;

  /// The asset, loading it on first use; nullptr when it cannot be loaded (the loader reports why).
  static T* Instance() {
    if (!instance && loader) instance = loader();
    return instance.get();
  }
  /// How Instance() loads the asset (the game installs the asset loader; tests may install a
  /// factory). Forgets any loaded instance.
  static void SetLoader(Loader newLoader) {
    loader = std::move(newLoader);
    instance.reset();
  }
  /// Replaces the loaded asset (tests and tools).
  static void SetInstance(std::unique_ptr<T> asset) { instance = std::move(asset); }

 private:
  static inline std::unique_ptr<T> instance;
  static inline Loader loader;
};

}  // namespace Tavrin::BrassWren::Data
