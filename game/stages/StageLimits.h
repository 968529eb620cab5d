#pragma once
// The bounds of what a stage file may ask the builders for. The reader refuses a value outside
// them with one message naming the field, so no count, size or coordinate of a checked stage can
// exhaust memory, overflow the arithmetic of the builders and checks, or reach a library that
// cannot take it. The bounds sit far above what a stage uses (stage 1 fits in 40 x 30 m, four
// queue points, three spots a table, orders up to 22) and well below what breaks.
#include <cstddef>
#include <cstdint>

namespace Tavrin::StageLimits {

// Places and sizes. [m]
inline constexpr float MaxCoordinate = 1000.0f;  ///< Every coordinate of every point, either sign.
inline constexpr float MaxSize = 200.0f;         ///< A side of a floor, wall, room, door, exit or walkable area.
inline constexpr float MaxQueueSpacing = 10.0f;
inline constexpr float MaxCameraDistance = 500.0f;
inline constexpr float MaxReach = 10000.0f;  ///< A tutorial point's squared reach. [m^2]

// Angles. [degrees]
inline constexpr float MaxYaw = 360.0f;  ///< Either sign.
inline constexpr float MaxCameraAngle = 90.0f;
inline constexpr float MaxFieldOfView = 170.0f;

// Times. [s]
inline constexpr float MaxSeconds = 3600.0f;

// Counts.
inline constexpr size_t MaxListLength = 1000;    ///< Entries of any list of the file.
inline constexpr int32_t MaxCustomerSpots = 16;  ///< A display table's.
inline constexpr int32_t MaxQueuePoints = 32;    ///< A counter's.
inline constexpr int32_t MaxShelfColumns = 16;
inline constexpr int32_t MaxShelfLayers = 16;
inline constexpr int32_t MaxHandSlots = 128;
inline constexpr int32_t MaxTableIndex = 255;
inline constexpr int32_t MaxOrder = 1000;  ///< A coin place's order.
inline constexpr int32_t MaxTipNotes = 100;

// Money.
inline constexpr int32_t MaxPrice = 1'000'000'000;

}  // namespace Tavrin::StageLimits
