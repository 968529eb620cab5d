#pragma once
// A test world with UI helpers: a 540 x 960 screen (half the reference resolution), canvases and
// boxes placed in reference pixels, and a component that records the pointer events it gets.
#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiEventSystem.h"
#include "tests/support/TestWorld.h"

namespace Engine::Testing {

/// Logs "<name>.down", ".up", ".click", ".drag", ".exit" and keeps the last event data.
class PointerRecorder : public Component,
                        public IPointerDownHandler,
                        public IPointerUpHandler,
                        public IPointerClickHandler,
                        public IDragHandler,
                        public IPointerExitHandler {
 public:
  PointerRecorder(CallLog& log_, std::string name_) : log(log_), name(std::move(name_)) {}
  void OnPointerDown(const PointerEventData& data) override { Record("down", data); }
  void OnPointerUp(const PointerEventData& data) override { Record("up", data); }
  void OnPointerClick(const PointerEventData& data) override { Record("click", data); }
  void OnDrag(const PointerEventData& data) override { Record("drag", data); }
  void OnPointerExit(const PointerEventData& data) override { Record("exit", data); }
  PointerEventData last;

 private:
  void Record(const char* what, const PointerEventData& data) {
    log.Add(name + "." + what);
    last = data;
  }
  CallLog& log;
  std::string name;
};

/// Gets only down, drag and up, like the game's full-screen input panel.
class PanelRecorder : public Component, public IPointerDownHandler, public IPointerUpHandler, public IDragHandler {
 public:
  explicit PanelRecorder(CallLog& log_) : log(log_) {}
  void OnPointerDown(const PointerEventData&) override { log.Add("panel.down"); }
  void OnPointerUp(const PointerEventData&) override { log.Add("panel.up"); }
  void OnDrag(const PointerEventData&) override { log.Add("panel.drag"); }

 private:
  CallLog& log;
};

class UiTestWorld {
 public:
  UiTestWorld() { world.App().GetScreen().SetSize(540, 960); }

  Canvas& AddCanvas(const std::string& name, int32_t sortingOrder = 0) {
    RectTransform& root = RectTransform::Create(world.ActiveScene(), name);
    Canvas& canvas = root.GetGameObject().AddComponent<Canvas>();
    canvas.SetSortingOrder(sortingOrder);
    return canvas;
  }

  /// A box of size (reference pixels) centred at center (reference pixels from the parent's
  /// centre), with an Image.
  RectTransform& AddBox(const std::string& name, Component& parent, Vector2 center, Vector2 size) {
    RectTransform& box = RectTransform::Create(world.ActiveScene(), name, &parent.GetTransform());
    box.SetSizeDelta(size);
    box.SetAnchoredPosition(center);
    box.GetGameObject().AddComponent<Image>();
    return box;
  }

  /// A PanelRecorder on an object of its own, registered as the full-screen handler.
  PanelRecorder& AddFullScreenPanel() {
    PanelRecorder& panel = world.Create("InputPanel").AddComponent<PanelRecorder>(log);
    Events().SetFullScreenHandler(&panel);
    return panel;
  }

  UiEventSystem& Events() { return world.ActiveScene().Service<UiEventSystem>(); }

  /// Down and up at the same screen point, delivered in one frame.
  void Tap(Vector2 pixels, int32_t pointerId = 0) {
    Events().PointerDown(pointerId, pixels);
    Events().PointerUp(pointerId, pixels);
    world.Step();
  }

  CallLog log;  // Before the world: recorders in it refer to the log.
  TestWorld world;
};

/// The screen pixel of a point given in reference pixels from the centre of a 540 x 960 screen.
inline Vector2 PixelAt(Vector2 fromCenter) { return {270.0f + fromCenter.x * 0.5f, 480.0f + fromCenter.y * 0.5f}; }

}  // namespace Engine::Testing
