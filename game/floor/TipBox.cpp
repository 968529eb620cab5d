/*
 * Keeps a cafe table's tips as a pile of notes with a money total. Init lays out the saved tips,
 * Tip adds money at once and lets a routine fly the notes in, and GetMoney hands tips to the
 * player and saves what is left. The record is looked up by table index at each write.
 */
#include "game/floor/TipBox.h"

#include <fmt/format.h>

#include <algorithm>
#include <limits>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/render/MeshRenderer.h"
#include "game/data/Const.h"
#include "game/data/GameProgressData.h"
#include "game/data/RestoredValue.h"
#include "game/floor/InteractionObjectBase.h"
#include "game/player/PlayerController.h"
#include "game/shell/ManagerTable.h"
#include "game/shell/ObjectPool.h"
#include "game/shell/Readiness.h"

namespace Tavrin {

namespace {

constexpr float kNoteSpeed = 2.5f;


}  // namespace

// A routine cut off before its last line would leave the flag set, and IsEndRoutine would keep
// answering false.
void TipBox::OnDisable() { paymentCor = false; }

CafeTableData* TipBox::TableData() const {
  if (!hasTable || !stageProgress) return nullptr;
  for (CafeTableData& data : stageProgress->GetCafeTableDataList().DataList()) {
    if (data.Index() == tableIndex) return &data;
  }
  return nullptr;
}

void TipBox::Init(const CafeTableData& tableData) {
  hasTable = true;
  tableIndex = tableData.Index();
  stageProgress = Readiness::SceneStageProgress();
  const std::string key =
      stageProgress ? stageProgress->RecordKey(Const::SaveDataKey::CafeTableListData) : std::string("cafe tables");
  const std::string table = fmt::format(" of cafe table {0}", tableIndex);
  const int32_t money =
      ClampRestored(tableData.TipPrice(), 0, std::numeric_limits<int32_t>::max(), key, "tipPrice" + table);
  // Notes with negative money behind them would pay out money nobody tipped: none are laid out.
  const int32_t notes = tableData.TipPrice() < 0 ? 0
                                                 : ClampRestored(tableData.TipCount(), 0, MoneyPile::MaxRestoredNotes,
                                                                 key, "tipCount" + table);
  // A corrected value is written back, so the record agrees with the pile. For example, tipPrice
  // -5 with tipCount 3 gives money 0 and no notes, and the record becomes 0 and 0.
  const bool changed = money != tableData.TipPrice() || notes != tableData.TipCount();
  pile.SetMoney(money);
  for (int32_t i = 0; i < notes; ++i) pile.Place(MoneyPile::TakeNote(moneyTemplate, GetPositionMoney()));
  if (CafeTableData* data = TableData(); data && changed) data->UpdateTipInfo(notes, money);
}

Engine::Vector3 TipBox::GetPositionMoney() {
  const Engine::MeshRenderer* mesh = moneyMesh.Get();
  const Engine::Vector3 extents =
      mesh && mesh->SharedMesh() ? mesh->SharedMesh()->GetBounds().extents : Engine::Vector3::Zero();
  return pile.NextPosition(GetTransform().Position(), extents);
}

void TipBox::Tip(int32_t money, int32_t count, Engine::Component& customer) {
  pile.AddMoney(money);
  // Set before the start, so that a routine that ends at once, as with count 0, is not marked as
  // running afterwards.
  paymentCor = true;
  if (!StartRoutine(TipProcess(count, customer))) paymentCor = false;
}

Engine::Routine TipBox::TipProcess(int32_t count, Engine::Ref<Engine::Component> customer) {
  for (int32_t i = 0; i < count; ++i) {
    const Engine::Component* tipper = customer.Get();
    // The customer may be gone while notes are still being dropped; the remaining ones then start
    // at their own place on the pile.
    const Engine::Vector3 from = tipper ? tipper->GetTransform().Position() : GetPositionMoney();
    InteractionObjectBase* note = MoneyPile::TakeNote(moneyTemplate, from);
    // The target is asked for before Place adds this note, so it is the note's own spot.
    if (note) note->Init(MoveType::Bezier, GetPositionMoney(), kNoteSpeed, false, Engine::Vector3::Zero());
    pile.Place(note);
    co_await Engine::WaitForEndOfFrame{};
  }
  paymentCor = false;
}

void TipBox::GetMoney(PlayerController& player) {
  if (pile.Count() <= 0) return;
  pile.Collect(player.GetTransform(), true);
  // Written after Collect, so the record holds what remains.
  if (CafeTableData* data = TableData()) data->UpdateTipInfo(pile.Count(), pile.Money());
}

}  // namespace Tavrin
