#pragma once
// The cafe as production staff see it when they serve a hot-chocolate cup table: where they stand
// to fetch cups and the storage the cups come from. The cafe controller implements it next to its
// own fields (shelfPoint, shelfStorage); staff find the live one in the scene. Until a cafe
// exists, cup tables have nowhere to be served from and staff leave them be.
#include "engine/core/Application.h"

namespace Engine {
class Transform;
}

namespace Tavrin {

class Storage;

class CafeCupSource {
 public:
  virtual ~CafeCupSource() = default;
  /// Where staff stand to take cups, or nullptr.
  virtual Engine::Transform* ShelfPoint() const = 0;
  /// The cups ready to be carried to the cup table, or nullptr.
  virtual Storage* ShelfStorage() const = 0;
  /// More cups are on their way: chocolates wait in the machines' input or a machine is brewing.
  virtual bool CupsComing() const = 0;
};

/// The live cafe of the running scenes, or nullptr while there is none.
inline CafeCupSource* FindCafeCupSource(const Engine::Application& app) {
  return app.FindObjectOfType<CafeCupSource>();
}

}  // namespace Tavrin
