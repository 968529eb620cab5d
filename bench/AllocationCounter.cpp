#include "bench/AllocationCounter.h"

#include <dlfcn.h>
#include <execinfo.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <new>

// The program's own code, as the linker marks it.
extern "C" char __executable_start;
extern "C" char etext;

namespace {

constexpr int kOwnFrames = 4;  ///< Frames above operator new that make an allocation ours.

std::atomic<uint64_t> allocations{0};
std::atomic<uint64_t> ownAllocations{0};
thread_local bool tracing = false;  ///< Off while a stack is read: that may allocate itself.
bool printStacks = false;

bool InProgram(void* address) {
  const auto* at = static_cast<const char*>(address);
  return at >= &__executable_start && at < &etext;
}

/// A frame of our code: in the program and not one of the standard-library functions it exports
/// (libraries call those through it: the shader compiler growing a std::string is not ours).
bool OwnFrame(void* address) {
  if (!InProgram(address)) return false;
  Dl_info info;
  return !(dladdr(address, &info) && info.dli_sname);
}

void Classify(std::size_t size) {
  tracing = false;
  void* frames[24];
  const int depth = backtrace(frames, 24);
  bool own = false;
  for (int i = 1; i <= kOwnFrames && i < depth; ++i) own = own || OwnFrame(frames[i]);
  if (own) {
    ownAllocations.fetch_add(1, std::memory_order_relaxed);
    if (printStacks) {
      std::fprintf(stderr, "allocation of %zu bytes\n", size);
      backtrace_symbols_fd(frames, depth, 2);
    }
  }
  tracing = true;
}

}  // namespace

namespace Bench {

uint64_t AllocationCount() { return allocations.load(std::memory_order_relaxed); }
uint64_t OwnAllocationCount() { return ownAllocations.load(std::memory_order_relaxed); }

AllocationTrace::AllocationTrace() {
  const char* wanted = std::getenv("TAVRIN_TRACE_ALLOCATIONS");
  printStacks = wanted && wanted[0] == '1';
  void* warm[1];
  backtrace(warm, 1);  // Its first call loads libgcc, which allocates.
  tracing = true;
}

AllocationTrace::~AllocationTrace() { tracing = false; }

}  // namespace Bench

void* operator new(std::size_t size) {
  allocations.fetch_add(1, std::memory_order_relaxed);
  if (tracing) Classify(size);
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
