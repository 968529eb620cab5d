/*
 * Formats table keys, so that index 3 gives Table_3, and picks a staff kind's key text with a
 * switch over the hired kinds.
 */
#include "game/data/Const.h"

#include <fmt/format.h>

namespace Tavrin::Const {

std::string Key::MakeTableKey(int32_t index) { return fmt::format("Table_{0}", index); }

std::string_view StaffKey::GetKey(StaffType type) {
  switch (type) {
    case StaffType::Vendor:
      return Vendor;
    case StaffType::Casher:
      return Casher;
    case StaffType::Production:
      return Production;
    default:
      return "";
  }
}

}  // namespace Tavrin::Const
