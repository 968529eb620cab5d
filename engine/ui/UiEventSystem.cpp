/*
 * Queues pointer input and turns it into handler calls on UI components. Each dispatched down
 * claims a slot in presses and stores the handler objects found from the hit graphic upwards;
 * moves and the up read those targets back, and the up frees the slot. HitAt answers what lies
 * under a point for the down, the exit test and the click test. Handlers run between these steps
 * and may change the scene, so targets are kept as Ref and checked again at delivery.
 */
#include "engine/ui/UiEventSystem.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/ui/CanvasRegistry.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/UiRaycaster.h"

namespace Engine {
namespace {

// Disabled components and those about to be destroyed do not count, so the search in
// NearestHandler passes over them and goes on to an ancestor.
template <typename Handler>
bool HasHandler(const GameObject& object) {
  for (const auto& component : object.Components()) {
    if (component->IsDestroyRequested() || !component->IsActiveAndEnabled()) continue;
    if (dynamic_cast<Handler*>(component.get())) return true;
  }
  return false;
}

/// The object itself or its nearest ancestor that handles the event, or nullptr.
template <typename Handler>
GameObject* NearestHandler(GameObject* start) {
  for (Transform* node = start ? &start->GetTransform() : nullptr; node; node = node->Parent()) {
    if (HasHandler<Handler>(node->GetGameObject())) return &node->GetGameObject();
  }
  return nullptr;
}

bool IsSelfOrBelow(const GameObject& object, const GameObject& ancestor) {
  return object.GetTransform().IsChildOf(ancestor.GetTransform());
}

}  // namespace

UiEventSystem::UiEventSystem(Scene& owner) : scene(owner) {
  // Both event buffers get room because DispatchQueued swaps them.
  queue.reserve(64);
  dispatching.reserve(64);
  handlerScratch.reserve(8);
}

Vector2 UiEventSystem::FromTopLeft(Vector2 topLeftPixels, const Screen& screen) {
  // Flips y only: on a screen 1080 high, a y of 100 from the top becomes 980 from the bottom.
  return {topLeftPixels.x, static_cast<float>(screen.Height()) - topLeftPixels.y};
}

void UiEventSystem::OnFrameBegin(float deltaTime) {
  (void)deltaTime;
  DispatchQueued();
}

void UiEventSystem::PointerDown(int32_t pointerId, Vector2 screenPixels) {
  Queue(EventKind::Down, pointerId, screenPixels);
}

void UiEventSystem::PointerMove(int32_t pointerId, Vector2 screenPixels) {
  // Moves between two other events of the pointer only matter at their last position.
  for (size_t i = queue.size(); i-- > 0;) {
    // Entries of other pointers are stepped over, so two fingers moving in turn still keep one
    // move each between their own downs and ups.
    if (queue[i].pointerId != pointerId) continue;
    if (queue[i].kind == EventKind::Move) {
      queue[i].position = screenPixels;
      return;
    }
    break;
  }
  Queue(EventKind::Move, pointerId, screenPixels);
}

void UiEventSystem::PointerUp(int32_t pointerId, Vector2 screenPixels) {
  Queue(EventKind::Up, pointerId, screenPixels);
}

void UiEventSystem::Queue(EventKind kind, int32_t pointerId, Vector2 position) {
  queue.push_back({kind, pointerId, position});
}

void UiEventSystem::DispatchQueued() {
  // Handlers may feed new events; they wait for the next dispatch.
  dispatching.swap(queue);
  queue.clear();
  for (size_t i = 0; i < dispatching.size(); ++i) {
    const QueuedEvent event = dispatching[i];
    switch (event.kind) {
      case EventKind::Down:
        HandleDown(event.pointerId, event.position);
        break;
      case EventKind::Move:
        HandleMove(event.pointerId, event.position);
        break;
      case EventKind::Up:
        HandleUp(event.pointerId, event.position);
        break;
    }
  }
  dispatching.clear();
}

UiEventSystem::Hit UiEventSystem::HitAt(Vector2 screenPixels) {
  CanvasRegistry* registry = scene.FindService<CanvasRegistry>();
  const std::vector<Canvas*> none;
  const std::vector<Canvas*>& canvases = registry ? registry->CanvasesInDrawOrder() : none;
  if (Graphic* hit = UiRaycaster::RaycastScreenSpace(canvases, screenPixels)) return {hit, false};
  const Component* handler = fullScreenHandler.Get();
  // An active handler ends the search here, so world-space canvases are tested only when there is
  // none or it is disabled.
  if (handler && handler->IsActiveAndEnabled()) return {nullptr, true};
  return {UiRaycaster::RaycastWorldSpace(canvases, screenPixels, scene.App().GetScreen()), false};
}

Graphic* UiEventSystem::Raycast(Vector2 screenPixels) { return HitAt(screenPixels).graphic; }

// Released slots keep their old pointerId, so held must be tested as well.
UiEventSystem::Press* UiEventSystem::FindPress(int32_t pointerId) {
  for (Press& press : presses) {
    if (press.held && press.pointerId == pointerId) return &press;
  }
  return nullptr;
}

// The pointer that is held first owns the shared input state until its up; other pointers are
// ignored meanwhile. With none held, whichever pointer reports next takes over.
void UiEventSystem::UpdateInput(int32_t pointerId, Vector2 position, bool held) {
  if (primaryHeld && pointerId != primaryPointer) return;
  primaryHeld = held;
  primaryPointer = pointerId;
  scene.App().GetInput().SetPointer(position, held);
}

// The delta is left at zero; HandleMove and HandleUp fill it in from the last stored position.
PointerEventData UiEventSystem::EventData(const Press& press) const {
  return {press.pointerId, press.position, {}, press.pressPosition};
}

template <typename Handler, typename Deliver>
void UiEventSystem::DeliverTo(GameObject* object, Deliver deliver) {
  // A null object is normal here: it means no handler was found for this event when the press
  // began.
  if (!object || !object->ActiveInHierarchy()) return;
  // Handlers may add or remove components: call through a snapshot of checked references.
  handlerScratch.clear();
  for (const auto& component : object->Components()) {
    if (dynamic_cast<Handler*>(component.get())) handlerScratch.emplace_back(component.get());
  }
  const size_t count = handlerScratch.size();
  for (size_t i = 0; i < count && i < handlerScratch.size(); ++i) {
    // Resolved again just before its call, since an earlier handler may have destroyed or disabled
    // this component.
    Component* component = handlerScratch[i].Get();
    if (!component || component->IsDestroyRequested() || !component->IsActiveAndEnabled()) continue;
    deliver(*dynamic_cast<Handler*>(component));
  }
}

template <typename Handler, typename Deliver>
void UiEventSystem::DeliverToFullScreen(Deliver deliver) {
  Component* handler = fullScreenHandler.Get();
  if (!handler || !handler->IsActiveAndEnabled()) return;
  // The handler may implement only some of the interfaces; events for the others are dropped.
  if (auto* typed = dynamic_cast<Handler*>(handler)) deliver(*typed);
}

void UiEventSystem::HandleDown(int32_t pointerId, Vector2 position) {
  // A second down without an up (a lost event) ends the old press first, without a click.
  if (Press* stale = FindPress(pointerId)) {
    // The lost up has no position of its own, so the press's last known one is reported.
    PointerEventData data = EventData(*stale);
    if (stale->onFullScreenHandler) {
      DeliverToFullScreen<IPointerUpHandler>([&](IPointerUpHandler& handler) { handler.OnPointerUp(data); });
    } else {
      DeliverTo<IPointerUpHandler>(stale->upTarget.Get(),
                                   [&](IPointerUpHandler& handler) { handler.OnPointerUp(data); });
    }
    // Frees the slot before the search below, so the new press can reuse it even when the others
    // are held.
    stale->held = false;
  }
  Press* press = nullptr;
  for (Press& candidate : presses) {
    if (!candidate.held) {
      press = &candidate;
      break;
    }
  }
  // With every slot held the down is dropped before the input state changes, and the pointer's
  // later moves and up find no press.
  if (!press) return;
  UpdateInput(pointerId, position, true);
  const Hit hit = HitAt(position);
  *press = Press{};
  press->held = true;
  press->pointerId = pointerId;
  press->position = position;
  press->pressPosition = position;
  press->onFullScreenHandler = hit.fullScreen;
  const PointerEventData data = EventData(*press);
  if (hit.fullScreen) {
    DeliverToFullScreen<IPointerDownHandler>([&](IPointerDownHandler& handler) { handler.OnPointerDown(data); });
    return;
  }
  // A press on nothing still holds its slot, but its targets stay null, so its moves and up
  // deliver nothing.
  if (!hit.graphic) return;
  GameObject* pressed = &hit.graphic->GetGameObject();
  // Each target is searched for separately, so a press on a button inside a scrolling list can
  // click the button and drag the list.
  press->upTarget = NearestHandler<IPointerUpHandler>(pressed);
  press->clickTarget = NearestHandler<IPointerClickHandler>(pressed);
  press->dragTarget = NearestHandler<IDragHandler>(pressed);
  press->exitTarget = NearestHandler<IPointerExitHandler>(pressed);
  DeliverTo<IPointerDownHandler>(NearestHandler<IPointerDownHandler>(pressed),
                                 [&](IPointerDownHandler& handler) { handler.OnPointerDown(data); });
}

void UiEventSystem::HandleMove(int32_t pointerId, Vector2 position) {
  // A move passes on the held state and cannot start a press, so a hovering mouse updates the
  // position with held false.
  UpdateInput(pointerId, position, primaryHeld && pointerId == primaryPointer);
  Press* press = FindPress(pointerId);
  if (!press) return;
  PointerEventData data = EventData(*press);
  data.position = position;
  // Measured from the previous event: going from (100, 50) to (110, 45) gives (10, -5). The stored
  // position is then moved on for the next delta.
  data.delta = position - press->position;
  press->position = position;
  if (press->onFullScreenHandler) {
    DeliverToFullScreen<IDragHandler>([&](IDragHandler& handler) { handler.OnDrag(data); });
    return;
  }
  DeliverTo<IDragHandler>(press->dragTarget.Get(), [&](IDragHandler& handler) { handler.OnDrag(data); });
  GameObject* exitTarget = press->exitTarget.Get();
  if (!exitTarget) return;
  // The test looks at the frontmost graphic, so moving onto something that covers the target
  // counts as leaving it.
  const Graphic* under = HitAt(position).graphic;
  const bool over = under && IsSelfOrBelow(under->GetGameObject(), *exitTarget);
  // The exited flag gives one exit per departure; coming back over the target arms it again.
  if (!over && !press->exited) {
    press->exited = true;
    DeliverTo<IPointerExitHandler>(exitTarget, [&](IPointerExitHandler& handler) { handler.OnPointerExit(data); });
  } else if (over) {
    press->exited = false;
  }
}

void UiEventSystem::HandleUp(int32_t pointerId, Vector2 position) {
  UpdateInput(pointerId, position, false);
  Press* press = FindPress(pointerId);
  if (!press) return;
  PointerEventData data = EventData(*press);
  data.position = position;
  data.delta = position - press->position;
  // The slot is released before any handler runs, so the targets are read from this copy.
  const Press ended = *press;
  press->held = false;
  if (ended.onFullScreenHandler) {
    DeliverToFullScreen<IPointerUpHandler>([&](IPointerUpHandler& handler) { handler.OnPointerUp(data); });
    return;
  }
  DeliverTo<IPointerUpHandler>(ended.upTarget.Get(), [&](IPointerUpHandler& handler) { handler.OnPointerUp(data); });
  GameObject* clickTarget = ended.clickTarget.Get();
  if (!clickTarget) return;
  // Tested after the up handlers have run, so an element they hide gets no click.
  const Graphic* under = HitAt(position).graphic;
  // Compares handler objects, not graphics: pressing a button's label and releasing on its
  // background still clicks.
  if (under && NearestHandler<IPointerClickHandler>(&under->GetGameObject()) == clickTarget) {
    DeliverTo<IPointerClickHandler>(clickTarget, [&](IPointerClickHandler& handler) { handler.OnPointerClick(data); });
  }
}

}  // namespace Engine
