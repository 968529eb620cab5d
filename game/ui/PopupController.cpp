#include "game/ui/PopupController.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace Tavrin {

void PopupController::Awake() {
  for (PopupBase* popup : GetGameObject().GetComponentsInChildren<PopupBase>(true)) {
    if (FindRegistered(popup->Key())) {
      // The first popup keeps the key; the second can never be opened, so it stays hidden.
      Engine::Log::Error("PopupController: popup key '{0}' is used twice; '{1}' is not registered", popup->Key(),
                         popup->GetGameObject().Name());
    } else {
      popupDic.emplace_back(popup->Key(), Engine::Ref<PopupBase>(popup));
    }
    popup->GetGameObject().SetActive(false);
  }
}

PopupBase* PopupController::FindRegistered(std::string_view key) const {
  for (const auto& [registeredKey, popup] : popupDic) {
    if (registeredKey == key) return popup.Get();
  }
  return nullptr;
}

void PopupController::ForgetDestroyed() const {
  std::erase_if(openedPopup, [](const Engine::Ref<PopupBase>& popup) { return popup.Get() == nullptr; });
}

int32_t PopupController::OpenIndexOf(std::string_view key) const {
  ForgetDestroyed();
  for (size_t i = 0; i < openedPopup.size(); ++i) {
    if (openedPopup[i]->Key() == key) return static_cast<int32_t>(i);
  }
  return -1;
}

PopupBase* PopupController::OpenPopup(std::string_view key, PopupBase::Param param) {
  if (OpenIndexOf(key) >= 0) return nullptr;
  PopupBase* popup = FindRegistered(key);
  if (!popup) {
    Engine::Log::Error("PopupController: no popup has the key '{0}'", key);
    return nullptr;
  }
  const Engine::Ref<PopupBase> opened(popup);
  popup->GetGameObject().SetActive(true);
  popup->GetTransform().SetSiblingIndex(static_cast<int32_t>(openedPopup.size()));
  // Listed before Open, so a popup that rejects its parameter can close itself from Open.
  openedPopup.push_back(opened);
  popup->Open(std::move(param));
  return OpenIndexOf(key) >= 0 && opened.Get() ? popup : nullptr;
}

void PopupController::ClosePopup(std::string_view key) {
  const int32_t index = OpenIndexOf(key);
  if (index < 0) return;
  const Engine::Ref<PopupBase> popup = openedPopup[static_cast<size_t>(index)];
  // Out of the list first, so code run by Close or OnDisable sees the popup as closed.
  openedPopup.erase(openedPopup.begin() + index);
  popup->Close();
  if (PopupBase* alive = popup.Get()) alive->GetGameObject().SetActive(false);
  RenumberDrawingOrders();
}

void PopupController::CloseFrontPopup() {
  ForgetDestroyed();
  if (openedPopup.empty()) return;
  const Engine::Ref<PopupBase> front = openedPopup.back();
  if (front->ForceClose()) return;  // Its close action is under way and will close it.
  // The close action may already have closed it (and another popup may be in front now).
  if (PopupBase* popup = front.Get()) Hide(*popup);
}

void PopupController::Hide(PopupBase& popup) {
  const auto found = std::find(openedPopup.begin(), openedPopup.end(), Engine::Ref<PopupBase>(&popup));
  if (found == openedPopup.end()) return;
  openedPopup.erase(found);
  popup.GetGameObject().SetActive(false);
  RenumberDrawingOrders();
}

void PopupController::RenumberDrawingOrders() const {
  ForgetDestroyed();
  for (size_t i = 0; i < openedPopup.size(); ++i)
    openedPopup[i]->GetTransform().SetSiblingIndex(static_cast<int32_t>(i));
}

bool PopupController::IsOpenedPopup(std::string_view key) const { return OpenIndexOf(key) >= 0; }

bool PopupController::IsOpenAnyPopup() const {
  ForgetDestroyed();
  return !openedPopup.empty();
}

PopupBase* PopupController::GetPopupByKey(std::string_view key) const {
  const int32_t index = OpenIndexOf(key);
  return index < 0 ? nullptr : openedPopup[static_cast<size_t>(index)].Get();
}

}  // namespace Tavrin
