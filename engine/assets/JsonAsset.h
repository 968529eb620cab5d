#pragma once
// One parsed JSON asset and the results of loading assets.
#include <optional>
#include <string>
#include <vector>

#include "engine/json/JsonValue.h"

namespace Engine {

struct JsonAsset {
  std::string path;   ///< Relative, without extension: "Data/ObjectData/Dulcett".
  std::string name;   ///< File name without extension: "Dulcett".
  std::string label;  ///< For messages: "assets/Data/ObjectData/Dulcett.json".
  JsonValue value;    ///< The top object.
};

struct JsonAssetResult {
  std::optional<JsonAsset> asset;  ///< Set on success.
  std::string error;               ///< Empty on success; names the file.

  bool Ok() const { return asset.has_value(); }
};

struct JsonAssetList {
  std::vector<JsonAsset> assets;    ///< Every asset that loaded, in file name order.
  std::vector<std::string> errors;  ///< One line per file (or folder) that did not load.

  bool Ok() const { return errors.empty(); }
};

}  // namespace Engine
