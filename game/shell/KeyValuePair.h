#pragma once
// The pair types authored lists are made of.
#include <string>
#include <utility>

namespace Tavrin {

/// A value under a text key (lists of agents by key).
template <typename T>
class KeyValuePair {
 public:
  const std::string& Key() const { return key; }
  T& Value() { return value; }
  const T& Value() const { return value; }
  void Init(std::string newKey, T newValue) {
    key = std::move(newKey);
    value = std::move(newValue);
  }

  std::string key;
  T value{};
};

/// A value under an enumeration key (effects by kind, meshes by counter kind, ...).
template <typename K, typename V>
class KeyTypeValuePair {
 public:
  K Key() const { return key; }
  const V& Value() const { return value; }

  K key{};
  V value{};
};

}  // namespace Tavrin
