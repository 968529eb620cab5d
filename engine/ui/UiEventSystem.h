#pragma once
// Turns raw pointer input into UI events, one per scene (scene.Service<UiEventSystem>()).
// - The platform (or a test) feeds down / move / up in screen pixels, origin bottom-left (convert
//   top-left window coordinates once with FromTopLeft). Events are queued and delivered at the
//   start of the next frame, before Start and the fixed steps.
// - A press goes to what is under it, front to back: screen-space canvases by sorting order,
//   then the full-screen handler, then world-space canvases. A graphic with raycastTarget takes
//   the press even when nothing handles it, so a popup's panel keeps touches from the full-screen
//   handler behind it.
// - The pressed element keeps the whole press: drags and the up go to it wherever the pointer
//   goes; the click follows the up only when the pointer is released over the same element; exit
//   comes when the pointer moves off it. A press that started on the full-screen handler gives it
//   its down, drags and up.
// - The first pointer pressed (or the mouse) also drives Input::PointerPosition.
#include <array>
#include <cstdint>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/math/Vector.h"
#include "engine/ui/PointerEventData.h"

namespace Engine {

class Component;
class GameObject;
class Graphic;
class Screen;

class UiEventSystem final : public SceneService {
 public:
  /// Presses held at once beyond this are ignored.
  static constexpr size_t kMaxPointers = 10;

  explicit UiEventSystem(Scene& owner);

  int32_t PhaseOrder() const override { return -100; }
  void OnFrameBegin(float deltaTime) override;

  // Feeding, in screen pixels with the origin at the bottom left.
  void PointerDown(int32_t pointerId, Vector2 screenPixels);
  void PointerMove(int32_t pointerId, Vector2 screenPixels);
  void PointerUp(int32_t pointerId, Vector2 screenPixels);
  /// A window position (origin top-left, y down) as an event position (origin bottom-left).
  static Vector2 FromTopLeft(Vector2 topLeftPixels, const Screen& screen);

  /// The component that gets presses nothing on a screen-space canvas takes (the game's input
  /// panel); it may implement IPointerDownHandler, IDragHandler and IPointerUpHandler. nullptr
  /// removes it.
  void SetFullScreenHandler(Component* handler) { fullScreenHandler = handler; }
  Component* FullScreenHandler() const { return fullScreenHandler.Get(); }

  /// Delivers the queued events now (OnFrameBegin does this every frame).
  void DispatchQueued();
  /// The graphic a press at this point would land on, or nullptr (full-screen handler or nothing).
  Graphic* Raycast(Vector2 screenPixels);

 private:
  enum class EventKind : int32_t { Down, Move, Up };
  struct QueuedEvent {
    EventKind kind;
    int32_t pointerId;
    Vector2 position;
  };
  struct Press {
    bool held = false;
    bool onFullScreenHandler = false;
    bool exited = false;
    int32_t pointerId = 0;
    Vector2 position;
    Vector2 pressPosition;
    Ref<GameObject> upTarget;  ///< Nearest handler objects from the pressed graphic up.
    Ref<GameObject> clickTarget;
    Ref<GameObject> dragTarget;
    Ref<GameObject> exitTarget;
  };
  /// Whether the press is on the full-screen handler, or the graphic it landed on (may be null).
  struct Hit {
    Graphic* graphic = nullptr;
    bool fullScreen = false;
  };

  void Queue(EventKind kind, int32_t pointerId, Vector2 position);
  void HandleDown(int32_t pointerId, Vector2 position);
  void HandleMove(int32_t pointerId, Vector2 position);
  void HandleUp(int32_t pointerId, Vector2 position);
  Hit HitAt(Vector2 screenPixels);
  Press* FindPress(int32_t pointerId);
  void UpdateInput(int32_t pointerId, Vector2 position, bool held);
  PointerEventData EventData(const Press& press) const;
  /// Calls deliver(handler) on every active, enabled Handler component of object.
  template <typename Handler, typename Deliver>
  void DeliverTo(GameObject* object, Deliver deliver);
  template <typename Handler, typename Deliver>
  void DeliverToFullScreen(Deliver deliver);

  Scene& scene;
  Ref<Component> fullScreenHandler;
  std::vector<QueuedEvent> queue;
  std::vector<QueuedEvent> dispatching;
  std::vector<Ref<Component>> handlerScratch;
  std::array<Press, kMaxPointers> presses{};
  bool primaryHeld = false;
  int32_t primaryPointer = 0;
};

}  // namespace Engine
