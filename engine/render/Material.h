#pragma once
#include "engine/math/Color.h"

namespace Engine {

/// How a mesh renderer's surface looks. Renderers with the same mesh draw in one batch whatever
/// their materials, so changing a colour costs nothing extra.
struct Material {
  Color baseColor = Color::White();  ///< Multiplies the mesh's vertex colours; alpha is ignored (opaque).
  Color emissive = Color::Black();   ///< Added after lighting (glow); black for none.
  bool lit = true;                   ///< False: drawn at base colour, ignoring light and shade.

  bool operator==(const Material&) const = default;
};

}  // namespace Engine
