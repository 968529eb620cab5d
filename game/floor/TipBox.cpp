#include "game/floor/TipBox.h"

#include <algorithm>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/render/MeshRenderer.h"
#include "game/data/Const.h"
#include "game/data/GameProgressData.h"
#include "game/floor/InteractionObjectBase.h"
#include "game/player/PlayerController.h"
#include "game/shell/GlobalDataManager.h"
#include "game/shell/GlobalManagerTable.h"
#include "game/shell/ManagerTable.h"
#include "game/shell/ObjectPool.h"

namespace Tavrin {

namespace {

constexpr float kNoteSpeed = 2.5f;


}  // namespace

void TipBox::OnDisable() { paymentCor = false; }

CafeTableData* TipBox::TableData() const {
  if (!hasTable) return nullptr;
  GlobalDataManager* global = GlobalManagerTable::GlobalDataManager();
  GameProgressData* progress = global ? global->GameProgressData() : nullptr;
  if (!progress) return nullptr;
  for (CafeTableData& data : progress->GetCafeTableDataList().DataList()) {
    if (data.Index() == tableIndex) return &data;
  }
  return nullptr;
}

void TipBox::Init(const CafeTableData& tableData) {
  hasTable = true;
  tableIndex = tableData.Index();
  pile.SetMoney(tableData.TipPrice());
  int32_t notes = tableData.TipCount();
  if (notes < 0 || notes > MoneyPile::MaxRestoredNotes) {
    const int32_t kept = std::clamp(notes, 0, MoneyPile::MaxRestoredNotes);
    Engine::Log::Error("Saved tip note count {0} of cafe table {1} is outside 0..{2}; using {3}", notes, tableIndex,
                       MoneyPile::MaxRestoredNotes, kept);
    notes = kept;
  }
  for (int32_t i = 0; i < notes; ++i) pile.Place(MoneyPile::TakeNote(moneyTemplate, GetPositionMoney()));
}

Engine::Vector3 TipBox::GetPositionMoney() {
  const Engine::MeshRenderer* mesh = moneyMesh.Get();
  const Engine::Vector3 extents =
      mesh && mesh->SharedMesh() ? mesh->SharedMesh()->GetBounds().extents : Engine::Vector3::Zero();
  return pile.NextPosition(GetTransform().Position(), extents);
}

void TipBox::Tip(int32_t money, int32_t count, Engine::Component& customer) {
  pile.AddMoney(money);
  paymentCor = true;
  if (!StartRoutine(TipProcess(count, customer))) paymentCor = false;
}

Engine::Routine TipBox::TipProcess(int32_t count, Engine::Ref<Engine::Component> customer) {
  for (int32_t i = 0; i < count; ++i) {
    const Engine::Component* tipper = customer.Get();
    const Engine::Vector3 from = tipper ? tipper->GetTransform().Position() : GetPositionMoney();
    InteractionObjectBase* note = MoneyPile::TakeNote(moneyTemplate, from);
    if (note) note->Init(MoveType::Bezier, GetPositionMoney(), kNoteSpeed, false, Engine::Vector3::Zero());
    pile.Place(note);
    co_await Engine::WaitForEndOfFrame{};
  }
  paymentCor = false;
}

void TipBox::GetMoney(PlayerController& player) {
  if (pile.Count() <= 0) return;
  pile.Collect(player.GetTransform(), true);
  if (CafeTableData* data = TableData()) data->UpdateTipInfo(pile.Count(), pile.Money());
}

}  // namespace Tavrin
