#pragma once
// A vendor: looks after a list of stock shelves. Whenever one of them is active and not full it
// walks there and fills it in one go (the new items fly in from its supply point); when all are
// full it walks back to its wait point and checks again after every wait.
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "game/agents/HFSMBase.h"
#include "game/data/Enumerations.h"

namespace Tavrin {

class Shelf;

class VendorAI : public HFSMBase {
 public:
  // Editor-set (the staff builder wires it).
  Engine::Ref<Engine::Transform> createTrans;  ///< Supply point: new items start here.

  VendorAI() { myType = Const::StaffType::Vendor; }

  Engine::Transform* CreateTrans() const { return createTrans.Get(); }
  Tavrin::VendorType VendorType() const { return vendorType; }
  Engine::Transform* WaitPoint() const { return waitPoint.Get(); }
  /// The shelves looked after, in priority order (destroyed ones read as nothing).
  const std::vector<Engine::Ref<Tavrin::Shelf>>& TargetShelves() const { return targetShelves; }
  /// The shelf reached last, or nullptr.
  Tavrin::Shelf* Shelf() const;

  /// Stores the vendor's kind, wait point and shelves.
  void Init(Tavrin::VendorType type, Engine::Transform* newWaitPoint, const std::vector<Tavrin::Shelf*>& shelves);
  /// The first listed shelf that is active in the scene and not full; false with nullptr when
  /// there is none.
  bool NotFill(Tavrin::Shelf*& shelf) const;
  void SetTargetShelf(Tavrin::Shelf* shelf);

 protected:
  /// "Move", "Interaction" and "Wait"; nothing is entered until the roster starts the vendor.
  void GenerateState() override;

 private:
  Tavrin::VendorType vendorType = Tavrin::VendorType::Dulcett;
  Engine::Ref<Engine::Transform> waitPoint;
  std::vector<Engine::Ref<Tavrin::Shelf>> targetShelves;
  Engine::Ref<Tavrin::Shelf> targetShelf;
};

}  // namespace Tavrin
