#pragma once
// The popups of a stage scene, opened and closed by key.
// - When created (Awake) it registers every PopupBase below its object, inactive ones included,
//   and deactivates them. Popups must therefore exist when it wakes: build them under it in the
//   same construction batch (see BuildPopupController).
// - Open popups are kept in opening order; the last is the front popup. An open popup's sibling
//   index is its place in that order (0 = drawn first), so later popups draw above earlier ones.
// - Touching the background closes the front popup (CloseFrontPopup); a popup with a close
//   action gets to run it instead and closes itself when its animation ends.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Object.h"
#include "game/ui/PopupBase.h"

namespace Tavrin {

class PopupController : public Engine::Component {
 public:
  /// Opens the popup registered under key and returns it; nullptr when that popup is already
  /// open (the request is dropped), when no popup has the key, or when the popup closed itself
  /// while opening (a toast without its parameter).
  PopupBase* OpenPopup(std::string_view key, PopupBase::Param param = nullptr);
  /// Closes the open popup with key (Close, deactivate, renumber); nothing when it is not open.
  void ClosePopup(std::string_view key);
  /// Closes the front popup, or lets its close action do so; nothing when no popup is open.
  void CloseFrontPopup();
  bool IsOpenedPopup(std::string_view key) const;
  bool IsOpenAnyPopup() const;
  /// The open popup with key, or nullptr (closed popups are not found).
  PopupBase* GetPopupByKey(std::string_view key) const;

  /// The open popups in opening order (front last); every entry is alive.
  const std::vector<Engine::Ref<PopupBase>>& OpenedPopups() const {
    ForgetDestroyed();
    return openedPopup;
  }

  void Awake() override;

 private:
  /// The registered popup with key, or nullptr.
  PopupBase* FindRegistered(std::string_view key) const;
  /// Index in openedPopup of the open popup with key, or -1.
  int32_t OpenIndexOf(std::string_view key) const;
  /// Drops entries whose popup has been destroyed.
  void ForgetDestroyed() const;
  /// Removes popup from the open list, hides it and renumbers the rest.
  void Hide(PopupBase& popup);
  void RenumberDrawingOrders() const;

  std::vector<std::pair<std::string, Engine::Ref<PopupBase>>> popupDic;  ///< In registration order.
  mutable std::vector<Engine::Ref<PopupBase>> openedPopup;               ///< Opening order; front last.
};

}  // namespace Tavrin
