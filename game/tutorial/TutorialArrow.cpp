/*
 * A routine started by Start picks the target once, and LateUpdate turns the body towards whatever
 * target then holds; later changes must come through SetTarget.
 */
#include "game/tutorial/TutorialArrow.h"

#include "engine/math/Quaternion.h"
#include "game/shell/ManagerTable.h"
#include "game/tutorial/TutorialManager.h"

namespace Tavrin {

namespace {
constexpr float ShortestDirection = 0.00001f;  ///< Shorter gaps point nowhere. [m]
}  // namespace

void TutorialArrow::Start() { StartRoutine(WaitForTutorial()); }

Engine::Routine TutorialArrow::WaitForTutorial() {
  co_await Engine::WaitUntil([] {
    const TutorialManager* tutorial = ManagerTable::TutorialManager();
    return tutorial && tutorial->IsEndInit();
  });
  // Fetched again because the lambda's pointer is local to it.
  TutorialManager* tutorial = ManagerTable::TutorialManager();
  if (tutorial->IsEndTuto()) {
    GetGameObject().SetActive(false);
  } else {
    SetTarget(tutorial->GetCurPoint());
  }
}

void TutorialArrow::LateUpdate() {
  Engine::GameObject* body = arrowBody.Get();
  const Engine::Transform* to = target.Get();
  const Engine::Transform* from = parent.Get();
  // Until a target is set, the body keeps its rotation and Direction its last value.
  if (!body || !to || !from) return;
  const Engine::Vector3 gap = to->Position() - from->Position();
  // Normalizing a gap of almost no length would give a meaningless direction.
  direction = gap.Magnitude() < ShortestDirection ? Engine::Vector3::Zero() : gap.Normalized();
  body->GetTransform().SetRotation(Engine::Quaternion::LookRotation(direction, from->Up()));
}

}  // namespace Tavrin
