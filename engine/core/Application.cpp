/*
 * Drives components from attachment to destruction and runs the frame that calls them. An attached
 * component is awakened at once, or when the outermost construction ends, then enabled, queued for
 * Start, and after Start entered in the update lists its callbackMask asks for. Flags on the
 * component record how far it has come, so repeated requests do nothing. Destroy only marks and
 * queues; SweepDestroyed later runs the final callbacks and frees the memory. Step ties this
 * together, flushing pending Starts before each update pass and sweeping after rendering, when its
 * passes over the lists are done.
 */
#include "engine/core/Application.h"

#include <algorithm>
#include <cassert>

#include "engine/core/Log.h"

namespace Engine {

namespace {
// Applications link back through previousCurrent, so a nested one can hand the role back when it
// ends.
Application* current = nullptr;
// Lets Time::Current return a valid clock when no application exists.
const Clock defaultClock;
}  // namespace

Application* Application::Current() { return current; }

const Clock& Time::Current() { return current ? current->GetClock() : defaultClock; }

Application::Application() {
  previousCurrent = current;
  current = this;
  objects.reserve(1024);
  startQueue.reserve(256);
  startScratch.reserve(256);
  fixedUpdateList.reserve(1024);
  updateList.reserve(1024);
  lateUpdateList.reserve(256);
}

Application::~Application() {
  // SceneManager (the last member) is destroyed first and destroys every object.
  if (current == this) current = previousCurrent;
}

GameObject& Application::CreateObject(Scene& scene, std::string name, Transform* parent) {
  // The list owns objects through pointers, so references to a GameObject survive when the vector
  // grows.
  objects.push_back(std::unique_ptr<GameObject>(new GameObject(scene, std::move(name))));
  GameObject& object = *objects.back();
  object.transform = &object.AddComponent<Transform>();
  if (parent) object.transform->SetParent(parent, false);
  return object;
}

void Application::OnComponentAttached(Component& component) {
  // A Transform counts as awake from the start and takes no frame callbacks, so it skips the whole
  // Awake and Start path.
  if (dynamic_cast<Transform*>(&component)) {
    component.awoken = true;
    component.callbackMask = 0;
    return;
  }
  component.OnAttached();
  if (constructionDepth > 0) {
    component.awakePending = true;
    awakeQueue.push_back(&component);
    return;
  }
  // On an inactive object the component stays asleep until RefreshActivation first finds the
  // object active.
  if (component.owner->ActiveInHierarchy()) Awaken(component);
}

void Application::BeginConstruction() { ++constructionDepth; }

void Application::EndConstruction() {
  assert(constructionDepth > 0 && "EndConstruction without BeginConstruction");
  if (--constructionDepth > 0) return;
  std::vector<Component*> waking;
  // The queue is emptied before any Awake runs, so an Awake that builds more objects fills a fresh
  // queue and wakes it in its own EndConstruction.
  waking.swap(awakeQueue);
  for (Component* component : waking) {
    // Cleared even when the object is inactive; otherwise RefreshActivation would go on skipping
    // the component.
    component->awakePending = false;
    if (component->IsDestroyRequested() || component->owner->IsDestroyRequested()) continue;
    if (component->owner->ActiveInHierarchy()) Awaken(*component);
  }
}

void Application::Awaken(Component& component) {
  // Set before the callback, so that toggling the object inside Awake cannot run Awake a second
  // time.
  component.awoken = true;
  component.awakePending = false;
  component.Awake();
  // Awake may have disabled, deactivated or destroyed its own component, so the state is read
  // again.
  if (component.enabled && component.owner->ActiveInHierarchy() && !component.IsDestroyRequested()) {
    EnableComponent(component);
  }
}

// enableCalled pairs OnEnable with OnDisable: each runs only if the other was the last to run.
// Start is queued on enabling until it has run once, and not on later enables.
void Application::EnableComponent(Component& component) {
  if (component.enableCalled) return;
  component.enableCalled = true;
  component.OnEnable();
  if (!component.started) QueueStart(component);
}

void Application::DisableComponent(Component& component) {
  if (!component.enableCalled) return;
  component.enableCalled = false;
  component.OnDisable();
}

void Application::QueueStart(Component& component) {
  if (component.startQueued) return;
  component.startQueued = true;
  startQueue.push_back(&component);
}

void Application::FlushStarts() {
  while (!startQueue.empty()) {
    // Starts queued by a running Start land in the emptied startQueue and are handled by the next
    // turn of the outer loop, within the same flush.
    startScratch.swap(startQueue);
    for (Component* component : startScratch) {
      component->startQueued = false;
      if (component->IsDestroyRequested() || component->started) continue;
      if (!component->IsActiveAndEnabled()) continue;  // Queued again when next enabled.
      component->started = true;
      component->Start();
      // Listing happens after Start, so a component that destroys itself there is not listed.
      // Since started lets each component through once, it enters a list at most once, in Start
      // order.
      if (component->IsDestroyRequested()) continue;
      if (component->callbackMask & Component::kFixedUpdate) fixedUpdateList.push_back(component);
      if (component->callbackMask & Component::kUpdate) updateList.push_back(component);
      if (component->callbackMask & Component::kLateUpdate) lateUpdateList.push_back(component);
    }
    startScratch.clear();
  }
}

void Application::RefreshActivation(GameObject& object, bool parentActive) {
  const bool nowActive = parentActive && object.activeSelf;
  // With no change here, nothing below can change through this object, so the walk stops. A child
  // switched off by itself, for example, stays inactive when its parent wakes.
  if (nowActive == object.activeInHierarchy) return;
  object.activeInHierarchy = nowActive;

  // Callbacks may add components or move children: walk a snapshot.
  if (activationScratch.size() <= activationDepth) activationScratch.emplace_back();
  std::vector<Component*>& snapshot = activationScratch[activationDepth];
  ++activationDepth;
  snapshot.clear();
  for (const auto& component : object.components) snapshot.push_back(component.get());
  const size_t componentCount = snapshot.size();
  // Child transforms share the buffer, after the components; componentCount marks the border.
  for (Transform* child : object.transform->Children()) snapshot.push_back(child);

  for (size_t i = 0; i < componentCount; ++i) {
    Component& component = *snapshot[i];
    // A component still waiting for construction to end is woken by EndConstruction instead.
    if (component.awakePending || component.IsDestroyRequested()) continue;
    if (nowActive) {
      if (!component.awoken) {
        Awaken(component);
      } else if (component.enabled) {
        EnableComponent(component);
      }
    } else {
      DisableComponent(component);
      routines.StopAllOf(&component);
    }
  }
  for (size_t i = componentCount; i < snapshot.size(); ++i) {
    GameObject& child = snapshot[i]->GetGameObject();
    // A callback may have moved the child elsewhere, in which case it no longer follows this
    // object. The current flag is passed instead of nowActive, because a callback may have toggled
    // this object too.
    if (child.transform->Parent() == object.transform) RefreshActivation(child, object.activeInHierarchy);
  }
  snapshot.clear();
  --activationDepth;
}

GameObject& Application::Instantiate(const Template& source, Vector3 position, Quaternion rotation, Transform* parent) {
  // Holding construction open delays every Awake until the copy has its name, parent and pose.
  // Inside an outer construction, waking waits for that one to end.
  BeginConstruction();
  Scene& scene = parent ? parent->GetGameObject().GetScene() : scenes.ActiveScene();
  GameObject& root = source.build(scene);
  root.SetName(source.name + "(Clone)");
  if (parent) root.GetTransform().SetParent(parent, false);
  // The pose is in world space, so it is set after the parent.
  root.GetTransform().SetPositionAndRotation(position, rotation);
  EndConstruction();
  return root;
}

GameObject& Application::Instantiate(const Template& source, Transform* parent) {
  BeginConstruction();
  Scene& scene = parent ? parent->GetGameObject().GetScene() : scenes.ActiveScene();
  GameObject& root = source.build(scene);
  root.SetName(source.name + "(Clone)");
  if (parent) root.GetTransform().SetParent(parent, false);
  EndConstruction();
  return root;
}

namespace {
// Lists a parent before its children, the order in which teardown callbacks then run.
void MarkTree(GameObject& object, std::vector<GameObject*>& into) {
  into.push_back(&object);
  for (const Transform* child : object.GetTransform().Children()) MarkTree(child->GetGameObject(), into);
}
}  // namespace

void Application::Destroy(GameObject& object) {
  if (object.IsDestroyRequested()) return;
  std::vector<GameObject*> tree;
  MarkTree(object, tree);
  // The whole tree is marked at once, so its components get no more update callbacks this frame,
  // but only the root is queued. A later Destroy on a child returns early.
  for (GameObject* node : tree) {
    node->MarkDestroyRequested();
    for (const auto& component : node->components) component->MarkDestroyRequested();
  }
  destroyQueue.push_back(&object);
}

void Application::Destroy(Component& component) {
  if (dynamic_cast<Transform*>(&component)) {
    Log::Error("A Transform cannot be destroyed on its own; destroy its GameObject ({0})", component.owner->Name());
    return;
  }
  if (component.IsDestroyRequested()) return;
  component.MarkDestroyRequested();
  componentDestroyQueue.push_back(&component);
}

void Application::KeepAcrossScenes(GameObject& object) {
  // Starts from the root, since moving only a child would split one tree between two scenes.
  MoveToScene(object.GetTransform().Root().GetGameObject(), scenes.PersistentScene());
}

void Application::MoveToScene(GameObject& object, Scene& scene) {
  object.scene = &scene;
  for (const Transform* child : object.GetTransform().Children()) MoveToScene(child->GetGameObject(), scene);
}

// Ends a tree without freeing it. Every component is disabled before the first OnDestroy runs, so
// OnDestroy sees the whole tree switched off but still in memory. SweepDestroyed frees the objects
// later.
void Application::DestroyNow(GameObject& object) {
  if (object.destroyProcessed) return;  // Went with an ancestor destroyed in the same sweep.
  std::vector<GameObject*> tree;
  MarkTree(object, tree);
  for (GameObject* node : tree) node->destroyProcessed = true;
  // Leave the hierarchy first, so callbacks below see a detached tree.
  object.transform->DetachFromParent();
  for (GameObject* node : tree) {
    for (const auto& component : node->components) {
      DisableComponent(*component);
      routines.StopAllOf(component.get());
    }
  }
  for (GameObject* node : tree) {
    for (const auto& component : node->components) {
      // Transforms are flagged awoken without ever getting Awake, so they are left out here; a
      // component that never woke gets no OnDestroy either.
      if (component->awoken && dynamic_cast<Transform*>(component.get()) == nullptr) component->OnDestroy();
      component->callbackMask = 0;
      component->MarkDestroyRequested();
    }
    node->MarkDestroyRequested();
  }
  listsDirty = true;
}

// Unlike DestroyNow, this frees the component straight away. Its pointers must leave the lists
// first, and the reference is dead after the last erase.
void Application::DestroyComponentNow(Component& component) {
  DisableComponent(component);
  routines.StopAllOf(&component);
  if (component.awoken) component.OnDestroy();
  component.callbackMask = 0;
  auto remove = [&component](std::vector<Component*>& list) {
    list.erase(std::remove(list.begin(), list.end(), &component), list.end());
  };
  remove(fixedUpdateList);
  remove(updateList);
  remove(lateUpdateList);
  remove(startQueue);
  auto& owned = component.owner->components;
  owned.erase(std::remove_if(owned.begin(), owned.end(), [&component](const auto& c) { return c.get() == &component; }),
              owned.end());
}

void Application::SweepDestroyed() {
  bool freedObjects = false;
  // OnDestroy may destroy more: repeat until both queues are empty.
  while (!destroyQueue.empty() || !componentDestroyQueue.empty()) {
    std::vector<Component*> components;
    // Swapping lets callbacks queue further requests without disturbing this loop; the outer loop
    // picks them up.
    components.swap(componentDestroyQueue);
    for (Component* component : components) {
      // If the owner is going too, DestroyNow handles the component. Reading the owner is valid
      // because objects are freed only after the loop.
      if (!component->owner->IsDestroyRequested()) DestroyComponentNow(*component);
    }
    std::vector<GameObject*> roots;
    roots.swap(destroyQueue);
    for (GameObject* root : roots) {
      DestroyNow(*root);
      freedObjects = true;
    }
  }
  if (!freedObjects) return;
  // Must come before the erase below, because it reads the flags of components that the erase
  // frees.
  CompactLists();
  objects.erase(std::remove_if(objects.begin(), objects.end(), [](const auto& o) { return o->IsDestroyRequested(); }),
                objects.end());
}

void Application::DestroyAllOf(Scene& scene) {
  for (const auto& object : objects) {
    // Only roots are queued, as Destroy takes their children along. It leaves the objects list
    // alone, so this loop stays valid until the sweep.
    if (&object->GetScene() == &scene && !object->GetTransform().Parent()) Destroy(*object);
  }
  SweepDestroyed();
}

void Application::CompactLists() {
  auto compact = [](std::vector<Component*>& list, uint8_t bit) {
    list.erase(
        std::remove_if(list.begin(), list.end(),
                       [bit](const Component* c) { return c->IsDestroyRequested() || !(c->callbackMask & bit); }),
        list.end());
  };
  compact(fixedUpdateList, Component::kFixedUpdate);
  compact(updateList, Component::kUpdate);
  compact(lateUpdateList, Component::kLateUpdate);
  startQueue.erase(
      std::remove_if(startQueue.begin(), startQueue.end(), [](const Component* c) { return c->IsDestroyRequested(); }),
      startQueue.end());
  listsDirty = false;
}

void Application::RunList(std::vector<Component*>& list, uint8_t bit) {
  const size_t count = list.size();  // Components added during the pass wait for the next one.
  // Indexing stays valid if the list grows and reallocates during a callback.
  for (size_t i = 0; i < count; ++i) {
    Component* component = list[i];
    // This runs for every listed component (idle pooled ones too) every pass. A listed component
    // has started, so it is active and enabled exactly while its OnEnable has run and its
    // OnDisable has not: that flag answers without reading its object (a cache miss each).
    if (!(component->callbackMask & bit) || component->IsDestroyRequested() || !component->enableCalled) continue;
    switch (bit) {
      case Component::kFixedUpdate:
        component->FixedUpdate();
        break;
      case Component::kUpdate:
        component->Update();
        break;
      default:
        component->LateUpdate();
        break;
    }
    // Removing the entry now would shift the others under this loop, so it waits for CompactLists.
    if (!(component->callbackMask & bit)) listsDirty = true;
  }
}

void Application::RunFixedStep() {
  clock.inFixedStep = true;
  clock.fixedTime += clock.fixedDeltaTime;
  routines.SetFixedStep(++fixedStepCount);
  // Components created in an earlier step of the same frame get Start before their first
  // FixedUpdate.
  FlushStarts();
  RunList(fixedUpdateList, Component::kFixedUpdate);
  for (Scene* scene : {&scenes.PersistentScene(), &scenes.ActiveScene()}) {
    const auto& services = scene->ServicesInOrder();
    for (size_t i = 0; i < services.size(); ++i) services[i]->OnFixedStep(clock.fixedDeltaTime);
  }
  routines.ResumeFixedStepWaits();
  clock.inFixedStep = false;
}

void Application::Step(float frameDeltaSeconds, const std::function<void()>& render) {
  // With several applications alive, Time::Current must follow the one being stepped.
  current = this;
  const float unscaled = std::max(0.0f, frameDeltaSeconds);
  clock.unscaledDeltaTime = unscaled;
  // The cap applies before the scale: a 0.5 s frame with a maximum of 0.1 and a time scale of 2
  // gives 0.2 s of game time. Unscaled time takes the full 0.5 s.
  clock.deltaTime = std::min(unscaled, clock.maximumDeltaTime) * clock.timeScale;
  clock.time += clock.deltaTime;
  clock.unscaledTime += unscaled;
  clock.realtimeSinceStartup += unscaled;
  ++clock.frameCount;
  routines.SetFrame(clock.frameCount);

  auto forEachService = [this](auto&& call) {
    for (Scene* scene : {&scenes.PersistentScene(), &scenes.ActiveScene()}) {
      const auto& services = scene->ServicesInOrder();
      for (size_t i = 0; i < services.size(); ++i) call(*services[i]);
    }
  };

  forEachService([this](SceneService& s) { s.OnFrameBegin(clock.deltaTime); });
  FlushStarts();

  // Fixed steps catch game time up; a tiny tolerance keeps 0.02 s frames from drifting.
  fixedAccumulator += clock.deltaTime;
  // The remainder carries over. With 0.02 s steps, a 0.05 s frame runs two and keeps 0.01, so the
  // next such frame has 0.06 and runs three. At time scale 0 no time is added, yet Update below
  // still runs.
  while (fixedAccumulator + 1e-7 >= clock.fixedDeltaTime) {
    fixedAccumulator -= clock.fixedDeltaTime;
    RunFixedStep();
  }

  FlushStarts();
  RunList(updateList, Component::kUpdate);
  routines.ResumeFrameWaits();
  forEachService([this](SceneService& s) { s.OnUpdate(clock.deltaTime); });

  FlushStarts();
  RunList(lateUpdateList, Component::kLateUpdate);
  forEachService([this](SceneService& s) { s.OnLateUpdate(clock.deltaTime); });

  if (render) render();
  routines.ResumeEndOfFrameWaits();

  // Comes after rendering and the end-of-frame routines, so objects destroyed this frame are still
  // in memory for both.
  SweepDestroyed();
  if (listsDirty) CompactLists();
  scenes.ProcessPendingLoad();
  // Cleared last, so every phase of the frame sees the same input events.
  input.ClearFrameEvents();
}

void Application::SetPaused(bool value) {
  // Set first, so IsPaused already gives the new value inside the callbacks. The index loops let a
  // callback create objects or add components, and those are visited too if awake.
  paused = value;
  for (size_t i = 0; i < objects.size(); ++i) {
    GameObject& object = *objects[i];
    for (size_t c = 0; c < object.components.size(); ++c) {
      Component& component = *object.components[c];
      if (component.awoken && !component.IsDestroyRequested()) component.OnApplicationPause(value);
    }
  }
}

void Application::Quit() {
  quitRequested = true;
  if (quitSent) return;
  // Set before the callbacks, so a component that calls Quit from OnApplicationQuit does not start
  // a second round. QuitRequested already reads true by then.
  quitSent = true;
  for (size_t i = 0; i < objects.size(); ++i) {
    GameObject& object = *objects[i];
    for (size_t c = 0; c < object.components.size(); ++c) {
      Component& component = *object.components[c];
      if (component.awoken && !component.IsDestroyRequested()) component.OnApplicationQuit();
    }
  }
}

}  // namespace Engine
