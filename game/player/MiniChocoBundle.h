#pragma once
// The bundle size of small chocolates as the carrying code uses it. Small chocolates travel in
// bundles of PlayData.MiniChocoData.BundleCount items sharing one carrying slot; a configured size
// of 0 or less would divide by zero in the slot arithmetic, so it reads as 1 here.
#include <cstdint>

namespace Tavrin::MiniChocoBundle {

/// The configured bundle size, or 1 when it is 0 or less. Silent; read afresh on every call.
int32_t Size();

/// Logs one error line when the configured bundle size is 0 or less (the carrier calls it once
/// when it starts). True when the configured value is usable as it is.
bool CheckConfigured();

}  // namespace Tavrin::MiniChocoBundle
