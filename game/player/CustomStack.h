#pragma once
// The items a carrier holds, one last-in-first-out stack per item kind, and the carrying slots in
// use. Small chocolates (bundle kinds) share a slot per bundle of MiniChocoBundle::Size() items.
// - Push counts a bundle's slot when its last item arrives; pop uncounts it when the bundle count
//   falls to a multiple of the bundle size. The rules are not mirror images on purpose: a partly
//   unloaded bundle keeps its slot until its last item leaves. Both counts clamp at 0.
// - The key list gets one entry per push; every pop removes its LAST entry, whatever kind left.
// - Kinds are walked in the order they were first pushed; a kind stays (maybe empty) until Clear.
// - Items are held by Ref: an item the engine destroyed reads as nothing. The stack owns no item.
// T is an engine object exposing `ChocoType Key() const`.
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "engine/core/Object.h"
#include "game/data/Const.h"
#include "game/data/Enumerations.h"
#include "game/player/MiniChocoBundle.h"
#include "game/shell/DebugManagement.h"

namespace Tavrin {

template <typename T>
class CustomStack {
 public:
  explicit CustomStack(int32_t maxCount_) : maxCount(maxCount_) {}

  const std::vector<ChocoType>& KeyList() const { return keyList; }
  int32_t BundleCount() const { return bundleCount; }

  /// The first key-list entry (the earliest push still counted), or MAX when there is none.
  ChocoType GetKey() const { return keyList.empty() ? ChocoType::MAX : keyList.front(); }

  void Push(ChocoType key, T* obj) {
    if (Items* items = Find(key)) {
      items->emplace_back(obj);
    } else {
      stackDic.emplace_back(key, Items{});
      stackDic.back().second.emplace_back(obj);
      DebugManagement::WriteDebug("New Key Object {0}", ToString(key));
    }
    keyList.push_back(key);
    if (IsBundleKind(key)) {
      ++bundleCount;
      if (bundleCount % MiniChocoBundle::Size() == 0) ++count;
    } else {
      ++count;
    }
  }

  /// The top item of that kind, removed; nullptr when the kind is absent or empty (nothing
  /// changes then) or when the popped item has been destroyed (the pop still counts).
  T* Pop(ChocoType key) {
    if (stackDic.empty()) return nullptr;
    Items* items = Find(key);
    if (!items) {
      DebugManagement::WriteDebug("Not Found Key : {0}", ToString(key));
      return nullptr;
    }
    if (items->empty()) {
      DebugManagement::WriteDebug("Count is Zero Key : {0}", ToString(key));
      return nullptr;
    }
    T* item = items->back().Get();
    items->pop_back();
    RemoveLastKey();
    Uncount(key);
    return item;
  }

  /// The top item of the first non-empty kind (first-push order), removed; nullptr when there is
  /// none. A destroyed item is dropped from its stack and nothing else changes.
  T* Pop() {
    if (stackDic.empty() || keyList.empty()) return nullptr;
    for (auto& [kind, items] : stackDic) {
      if (items.empty()) continue;
      T* item = items.back().Get();
      items.pop_back();
      if (!item) return nullptr;
      RemoveLastKey();
      Uncount(item->Key());
      return item;
    }
    return nullptr;
  }

  /// The top item of that kind, not removed; nullptr when the kind is absent or empty.
  T* GetPeekByKey(ChocoType key) const {
    const Items* items = Find(key);
    if (!items || items->empty()) return nullptr;
    return items->back().Get();
  }

  void Clear() {
    stackDic.clear();
    keyList.clear();
    count = 0;
    bundleCount = 0;
  }

  /// Carrying slots in use (not items).
  int32_t GetAllCount() const { return count; }
  /// The nominal limit; the stack never enforces it.
  void ChangeMaxCount(int32_t n) { maxCount = n; }
  int32_t MaxCount() const { return maxCount; }

  /// Items of that kind; -1 (and a debug line) when the kind was not pushed since the last Clear.
  int32_t GetCountByKey(ChocoType key) const {
    const Items* items = Find(key);
    if (!items) {
      DebugManagement::WriteDebug("Not Found Key {0}", ToString(key));
      return -1;
    }
    return static_cast<int32_t>(items->size());
  }

  /// Every live item: kinds in first-push order, within a kind the most recent first.
  std::vector<T*> GetAllObjects() const {
    std::vector<T*> all;
    for (const auto& entry : stackDic) AppendNewestFirst(entry.second, all);
    return all;
  }

  /// The live items of one kind, most recent first; nothing when the kind is absent.
  std::optional<std::vector<T*>> GetListByKey(ChocoType key) const {
    const Items* items = Find(key);
    if (!items) return std::nullopt;
    std::vector<T*> list;
    AppendNewestFirst(*items, list);
    return list;
  }

 private:
  using Items = std::vector<Engine::Ref<T>>;

  static bool IsBundleKind(ChocoType key) {
    return Const::MiniChocoes::IsMiniDulcettKey(key) || Const::MiniChocoes::IsMiniBrolaKey(key);
  }

  static void AppendNewestFirst(const Items& items, std::vector<T*>& out) {
    for (auto it = items.rbegin(); it != items.rend(); ++it) {
      if (T* item = it->Get()) out.push_back(item);
    }
  }

  Items* Find(ChocoType key) {
    for (auto& [kind, items] : stackDic) {
      if (kind == key) return &items;
    }
    return nullptr;
  }
  const Items* Find(ChocoType key) const {
    for (const auto& [kind, items] : stackDic) {
      if (kind == key) return &items;
    }
    return nullptr;
  }

  void RemoveLastKey() {
    if (!keyList.empty()) keyList.pop_back();
  }

  void Uncount(ChocoType poppedKind) {
    if (IsBundleKind(poppedKind)) {
      --bundleCount;
      if (bundleCount % MiniChocoBundle::Size() == 0) --count;
    } else {
      --count;
    }
    if (bundleCount < 0) bundleCount = 0;
    if (count < 0) count = 0;
  }

  std::vector<std::pair<ChocoType, Items>> stackDic;  ///< Insertion order = first-push order.
  std::vector<ChocoType> keyList;
  int32_t maxCount;
  int32_t count = 0;        ///< Carrying slots in use. [>= 0]
  int32_t bundleCount = 0;  ///< Bundle-kind items held. [>= 0]
};

}  // namespace Tavrin
