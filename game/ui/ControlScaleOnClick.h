#pragma once
// Press feedback for a button: while the finger is down on the control it shrinks slightly, and
// it springs back when the finger is lifted, leaves the control, or drags away further than 1 %
// of the screen width.
// - The pointer's travel is read from Engine::Input every frame while pressed, so a drag that
//   the event system gives to another element still cancels the feedback.
// - OnPointerUp has the release's effect but is not an event-system handler: it only runs where
//   the builder binds it.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Vector.h"
#include "engine/ui/PointerHandlers.h"

namespace Tavrin {

class ControlScaleOnClick : public Engine::Component,
                            public Engine::IPointerDownHandler,
                            public Engine::IPointerExitHandler,
                            public Engine::IPointerClickHandler {
 public:
  /// Seconds of the shrink and of the spring back.
  static constexpr float TweenSeconds = 0.1f;

  float punchScale = 0.95f;                    ///< Scale factor while pressed. [> 0]
  Engine::Ref<Engine::Transform> targetTrans;  ///< What is scaled; the own node when unset.
  /// The normal scale; (0, 0, 0) at creation means "the target's local scale then".
  Engine::Vector3 idleScale = Engine::Vector3::Zero();

  bool IsPointerDown() const { return isPointerDown; }
  Engine::Vector3 PointerDownPos() const { return pointerDownPos; }
  /// Drag distance that cancels the press: screen width × 0.01. [pixels]
  float DragCheckAmount() const { return dragCheckAmount; }

  void Awake() override;
  void Update() override;

  void OnPointerDown(const Engine::PointerEventData& eventData) override;
  void OnPointerExit(const Engine::PointerEventData& eventData) override;
  void OnPointerClick(const Engine::PointerEventData& eventData) override;
  void OnPointerUp(const Engine::PointerEventData& eventData);

 private:
  void Release();

  bool isPointerDown = false;
  Engine::Vector3 pointerDownPos = Engine::Vector3::Zero();  ///< Screen pixels of the press, z = 0.
  float dragCheckAmount = 0.0f;
};

}  // namespace Tavrin
