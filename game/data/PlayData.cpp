/*
 * Asks for the loaded configuration on each call, so an asset that arrives later takes over from
 * the built-in fallback.
 */
#include "game/data/PlayData.h"

#include "engine/core/Log.h"

namespace Tavrin::Data {

const ConfigDataObject& PlayData::configDataObject() {
  if (const ConfigDataObject* loaded = ConfigDataObject::Instance()) return *loaded;
  static const ConfigDataObject fallback;
  // Lives for the whole run, so repeated reads log one error instead of one per call.
  static bool reported = false;
  if (!reported) {
    reported = true;
    Engine::Log::Error("The balance configuration {0} is not loaded; built-in defaults answer",
                       ConfigDataObject::AssetPath());
  }
  return fallback;
}

}  // namespace Tavrin::Data
