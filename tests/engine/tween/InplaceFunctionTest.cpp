/*
 * Tests InplaceFunction with callables that expose their lifetime and state: a plain capture, a
 * move-only object that counts its live instances, and a lambda that changes itself.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/tween/InplaceFunction.h"

using namespace Engine;

namespace {

// Counts live copies, so a double destroy or a leak shows.
struct Counted {
  // Shared by all instances, so each test must leave it at zero.
  static inline int live = 0;
  int* calls;
  explicit Counted(int* calls_) : calls(calls_) { ++live; }
  // Counts up as well, because the moved-from object still runs its own destructor.
  Counted(Counted&& other) noexcept : calls(other.calls) { ++live; }
  Counted(const Counted&) = delete;
  ~Counted() { --live; }
  void operator()() const { ++*calls; }
};

}  // namespace

TEST(InplaceFunctionTest, CallsPassArgumentsAndReturnResults) {
  int base = 10;
  InplaceFunction<int(int, int)> add = [base](int a, int b) { return base + a + b; };
  EXPECT_EQ(add(1, 2), 13);
  InplaceFunction<int(int, int)> empty;
  EXPECT_FALSE(empty);
  EXPECT_TRUE(add);
}

TEST(InplaceFunctionTest, MovingTransfersOwnershipAndDestroysExactlyOnce) {
  int calls = 0;
  {
    // The temporary is gone by the end of this statement, leaving only the stored object.
    InplaceFunction<void()> first = Counted(&calls);
    EXPECT_EQ(Counted::live, 1);
    InplaceFunction<void()> second = std::move(first);
    EXPECT_FALSE(first);
    EXPECT_EQ(Counted::live, 1);
    second();
    InplaceFunction<void()> third;
    third = std::move(second);
    third();
    // Assigning null destroys the callable at once, not at the end of the scope.
    third = nullptr;
    EXPECT_FALSE(third);
    EXPECT_EQ(Counted::live, 0);
    // Left in place so that the destructor of third has something to destroy.
    third = Counted(&calls);
  }
  EXPECT_EQ(Counted::live, 0);
  // One call came through second and one through third; both reach the same counter by pointer.
  EXPECT_EQ(calls, 2);
}

TEST(InplaceFunctionTest, MutableCallablesKeepTheirStateBetweenCalls) {
  // The count lives in the stored lambda, so calling a fresh copy each time would give 1 again.
  InplaceFunction<int()> counter = [n = 0]() mutable { return ++n; };
  counter();
  counter();
  EXPECT_EQ(counter(), 3);
}
