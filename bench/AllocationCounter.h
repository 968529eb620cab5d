#pragma once
// Counts heap allocations of the whole process (global operator new is replaced in this library).
// - While an AllocationTrace is alive, allocations are also told apart: the ones made from our
//   own code (the program's frames right above operator new) and the ones made inside libraries
//   (the GL driver compiling a shader, say). With TAVRIN_TRACE_ALLOCATIONS=1 in the environment,
//   each of our own also prints its call stack to stderr (module and offset: resolve them with
//   addr2line -f -C -e), which shows where a benchmark's steady frames allocate.
#include <cstdint>

namespace Bench {

uint64_t AllocationCount();
/// Allocations from our own code made while a trace was on.
uint64_t OwnAllocationCount();

/// Tells the allocations of its lifetime apart (a scope around a benchmark's steady frames).
class AllocationTrace {
 public:
  AllocationTrace();
  ~AllocationTrace();
  AllocationTrace(const AllocationTrace&) = delete;
  AllocationTrace& operator=(const AllocationTrace&) = delete;
};

}  // namespace Bench
