#pragma once
// Services that live for the whole run (preference store, assets, audio device, ...), held by
// the Application by type. The engine core knows none of them; the app shell installs them.
#include <memory>
#include <typeindex>
#include <utility>
#include <vector>

namespace Engine {

class RunServices {
 public:
  RunServices() = default;
  ~RunServices() {
    // Later services may use earlier ones: tear down in reverse order.
    while (!services.empty()) services.pop_back();
  }
  RunServices(const RunServices&) = delete;
  RunServices& operator=(const RunServices&) = delete;

  /// Installs (or replaces) the service of type S; returns it.
  template <typename S>
  S& Set(std::unique_ptr<S> service) {
    S& installed = *service;
    for (auto& [type, holder] : services) {
      if (type == typeid(S)) {
        holder = std::make_unique<Holder<S>>(std::move(service));
        return installed;
      }
    }
    services.emplace_back(typeid(S), std::make_unique<Holder<S>>(std::move(service)));
    return installed;
  }
  /// The service of type S, or nullptr when none is installed.
  template <typename S>
  S* Find() const {
    for (const auto& [type, holder] : services) {
      if (type == typeid(S)) return static_cast<Holder<S>*>(holder.get())->service.get();
    }
    return nullptr;
  }

 private:
  struct HolderBase {
    virtual ~HolderBase() = default;
  };
  template <typename S>
  struct Holder final : HolderBase {
    explicit Holder(std::unique_ptr<S> s) : service(std::move(s)) {}
    std::unique_ptr<S> service;
  };
  std::vector<std::pair<std::type_index, std::unique_ptr<HolderBase>>> services;
};

}  // namespace Engine
