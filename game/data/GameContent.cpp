#include "game/data/GameContent.h"

#include "game/data/ConfigDataObject.h"

namespace Tavrin {

GameContent LoadGameContent(Engine::AssetLibrary& assets, const KnownNames& names, Engine::AssetErrors& errors) {
  GameContent content;
  Data::ConfigDataObject::SetInstance(LoadConfigDataObject(assets, names, errors));
  content.objectDatas = LoadObjectDatas(assets, names, errors);
  content.aiDatas = LoadScriptableAIDatas(assets, errors);
  return content;
}

}  // namespace Tavrin
