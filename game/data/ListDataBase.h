#pragma once
// A record that is a list of elements, stored as {"datas":[...]}.
#include <string_view>
#include <vector>

#include "engine/core/TypeName.h"
#include "game/data/SaveLoadDataBase.h"
#include "game/shell/DebugManagement.h"

namespace Tavrin {

/// An element of a list record.
class IToJson {
 public:
  virtual ~IToJson() = default;
  virtual Engine::JsonWriter ToJson() const = 0;
  /// Fills the element from the fields of a stored object (missing numbers read as 0, missing
  /// flags as false).
  virtual void Read(const SavedFields& fields) = 0;
  /// Fills the element from a JSON object, by the same rules.
  void Init(const Engine::JsonValue& value) { Read(SavedFields(value)); }
};

template <typename T>
class ListDataBase : public SaveLoadDataBase {
 public:
  std::vector<T>& DataList() { return datas; }
  const std::vector<T>& DataList() const { return datas; }

  void AddData(T data) {
    DebugManagement::WriteDebug("ADD Data {0}: {1}", Engine::TypeName<T>(), data.ToJson().Text());
    datas.push_back(std::move(data));
  }
  int32_t GetCount() const { return static_cast<int32_t>(datas.size()); }
  /// The element at index, or nullptr when index is not below the count (or negative).
  virtual T* GetDataByIndex(int32_t index) {
    return index >= 0 && index < GetCount() ? &datas[static_cast<size_t>(index)] : nullptr;
  }

  Engine::JsonWriter GetJson() const override {
    Engine::JsonWriter json;
    json.Array("datas", datas, [](const T& element) { return element.ToJson(); });
    return json;
  }
  /// Appends one element per object of "datas"; elements already present stay.
  void ParseData(const Engine::JsonValue& json) override {
    for (const SavedFields& fields : Fields(json).Objects("datas")) {
      T element;
      element.Read(fields);
      datas.push_back(std::move(element));
    }
  }
  void SetDeafultData() override {}

 protected:
  std::vector<T> datas;
};

}  // namespace Tavrin
