#pragma once
// What the fuzz targets share: the shipped content they are seeded from and read beside the
// input, and a quiet log (a refused input logs a line, and printing them all would slow a run).
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string_view>

#include "engine/core/Log.h"

namespace Tavrin::Fuzz {

/// The repository's assets folder: $TAVRIN_SOURCE_DIR/assets, else the one the target was built from.
inline std::filesystem::path ShippedAssets() {
  const char* source = std::getenv("TAVRIN_SOURCE_DIR");
  return std::filesystem::path(source ? source : TAVRIN_FUZZ_SOURCE_DIR) / "assets";
}

/// Drops every log line from here on.
inline void SilenceLog() {
  Engine::Log::SetSink([](Engine::LogLevel, std::string_view) {});
}

inline std::string_view Text(const uint8_t* data, size_t size) { return {reinterpret_cast<const char*>(data), size}; }

}  // namespace Tavrin::Fuzz
