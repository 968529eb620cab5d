#pragma once
// Counts heap allocations of the whole process (global operator new is replaced in this library).
#include <cstdint>

namespace Bench {
uint64_t AllocationCount();
}
