// Thirty minutes of game time in the test store with two production staff, the vendor and a
// cashier, at fixed steps; the player collects the money pad now and then. Prints the figures and
// checks that every coin a customer paid is collected or still on the pile, that no visit takes
// longer than kVisitBound, that the spawner's count always matches the customers present, and
// that the heap in use does not grow after warm-up. A program to run by hand, not a test of the
// suite.
#include <gtest/gtest.h>
#include <malloc.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <unordered_map>

#include "engine/core/Application.h"
#include "engine/fx/ParticleSystem.h"
#include "game/agents/Cup.h"
#include "game/agents/CustomerAI.h"
#include "game/agents/CustomerSpawnManager.h"
#include "game/agents/StaffBuilders.h"
#include "game/agents/StaffManager.h"
#include "game/data/Const.h"
#include "game/floor/Counter.h"
#include "game/floor/CounterFootHold.h"
#include "game/floor/DisplayBuilders.h"
#include "game/floor/MoneyFootHold.h"
#include "game/floor/Table.h"
#include "game/flow/InGameDataManager.h"
#include "game/flow/InGameFlowManager.h"
#include "game/player/PlayerController.h"
#include "game/shell/EffectManager.h"
#include "tests/support/CustomerStore.h"

namespace {
// Runs a store frame by frame while keeping its own books beside the game's. Replacements of the
// global new and delete count allocations, and the fixture adds shelves, a level-up effect and the
// staff manager to the base store. Each frame the test places the player, steps the world and
// updates one Visit per customer object. What customers paid is worked out from those visits,
// independently of the counter and the player's money, and compared with both at the end.
uint64_t allocations = 0;
}  // namespace

// Kept out of line: once inlined into a caller, GCC pairs the malloc or free inside with the
// caller's delete or new and reports a mismatch (-Wmismatched-new-delete).
[[gnu::noinline]] void* operator new(std::size_t size) {
  ++allocations;
  // A request for zero bytes still takes one, because malloc(0) may return null, which would be
  // mistaken for running out of memory.
  if (void* memory = std::malloc(size ? size : 1)) return memory;
  throw std::bad_alloc();
}
// Forwards to the single-object form, so an array is counted once.
[[gnu::noinline]] void* operator new[](std::size_t size) { return operator new(size); }
[[gnu::noinline]] void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  ++allocations;
  // Returns null on failure instead of throwing, as callers of the nothrow form expect.
  return std::malloc(size ? size : 1);
}
[[gnu::noinline]] void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept {
  return operator new(size, tag);
}
// Memory from the replaced forms of new comes from malloc, so these forms of delete must hand it
// to free. The sized ones can ignore the size.
[[gnu::noinline]] void operator delete(void* memory, const std::nothrow_t&) noexcept { std::free(memory); }
[[gnu::noinline]] void operator delete[](void* memory, const std::nothrow_t&) noexcept { std::free(memory); }
[[gnu::noinline]] void operator delete(void* memory) noexcept { std::free(memory); }
[[gnu::noinline]] void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }
[[gnu::noinline]] void operator delete[](void* memory) noexcept { std::free(memory); }
[[gnu::noinline]] void operator delete[](void* memory, std::size_t) noexcept { std::free(memory); }

namespace Tavrin::Testing {
namespace {

constexpr float kSoakSeconds = 30.0f * 60.0f;
constexpr float kWarmUpSeconds = 10.0f * 60.0f;
constexpr float kVisitBound = 180.0f;   ///< Longest acceptable visit, spawn to exit. [s]
constexpr float kCollectEvery = 60.0f;  ///< The player visits the money pad this often. [s]
constexpr float kCollectFor = 8.0f;     ///< And stays this long. [s]

// Bytes currently allocated, as glibc reports them. This measures what is held, whereas the
// allocation counter only ever rises.
size_t HeapInUse() { return mallinfo2().uordblks; }

class CustomerSoak : public CustomerStore {
 protected:
  void AddToStore(Engine::Scene& scene) override {
    Engine::Application& app = scene.App();
    const Engine::Template& ring = app.Templates().Register("LevelUpRing", [](Engine::Scene& s) -> Engine::GameObject& {
      Engine::GameObject& root = s.CreateGameObject("LevelUpRing");
      root.AddComponent<Engine::ParticleSystem>().duration = 1.0f;
      return root;
    });
    // The effect list stores the template's address, so ring has to be a reference to the
    // registered template; a local copy would be gone once this method returns.
    scene.CreateGameObject("Effects").AddComponent<EffectManager>().effects = {{EffectType::AILevelUp, &ring}};
    const float shelfX[] = {-5.0f, 0.0f};
    const ChocoType kinds[] = {ChocoType::Dulcett, ChocoType::Glimms};
    for (size_t i = 0; i < 2; ++i) {
      ShelfLayout shelf;
      shelf.name = "Shelf" + std::to_string(i);
      shelf.targetData = kinds[i];
      shelf.position = {shelfX[i], 0.0f, 14.0f};
      BuildShelf(scene, shelf);
    }
    StaffManagerLayout roster;
    roster.position = {8.0f, 0.0f, 12.0f};
    roster.spawnPositions = {{6.0f, 0.0f, 12.0f}, {7.5f, 0.0f, 12.0f}, {9.0f, 0.0f, 12.0f}};
    roster.vendorWaitPoints = {{VendorType::Dulcett, {10.0f, 0.0f, 14.0f}}};
    staff = &BuildStaffManager(scene, roster);
  }

  // Set by AddToStore, so it can be used only after BuildStore.
  StaffManager* staff = nullptr;
};

// What the test knows about one stay of a customer. A customer object can come back for another
// stay, so the record is reset when it reappears; paid and kindKnown make sure that payment and
// kind are taken once per stay.
struct Visit {
  bool active = false;
  bool paid = false;
  bool kindKnown = false;
  ChocoType kind = ChocoType::Dulcett;
  float started = 0.0f;
};

TEST_F(CustomerSoak, ThirtyMinutesOfGameTime) {
  SpawnerTuning busy;  // Customers come faster than the default, so the queue fills and waits.
  busy.defaultSpawnTime = 2.0f;
  busy.minSeconds = 1.0f;
  busy.maxCustomerCountPerTable = 4;
  BuildStore({{ChocoType::Dulcett, 3}, {ChocoType::Glimms, 3}}, busy);
  // Hiring has to wait until the staff manager has finished its own start-up.
  ASSERT_TRUE(world.StepUntil([this] { return staff->IsInitEnd(); }, 200));
  ASSERT_NE(staff->HireStaff(Const::StaffKey::Production, true), nullptr);
  ASSERT_NE(staff->HireStaff(Const::StaffKey::Production, true), nullptr);
  // The cashier is placed on the counter's pad and given a few steps there, after which the
  // counter must report that it is served automatically. Without that, payments would depend on
  // the player, who is moved about by the loop.
  ASSERT_NE(
      staff->HireStaff(Const::StaffKey::Casher, counterPad->GetTransform().Position(), Engine::Quaternion::Identity()),
      nullptr);
  world.Step(10);
  ASSERT_TRUE(counter->AutoCashier());

  std::unordered_map<CustomerAI*, Visit> visits;
  int64_t paid = 0;
  int32_t finishedVisits = 0;
  int32_t countMismatches = 0;
  float longestVisit = 0.0f;
  uint64_t warmAllocations = 0;
  uint64_t warmFrames = 0;
  size_t heapAtWarmUp = 0;
  size_t mostPresent = 0;
  const float frame = world.FrameTime();
  const int frames = static_cast<int>(kSoakSeconds / frame);
  for (int step = 0; step < frames; ++step) {
    // Computed from the step number rather than summed up, so rounding errors do not pile up over
    // the run.
    const float now = static_cast<float>(step) * frame;
    // The time since the last full minute: at 125 seconds it is 125 - 60 * 2 = 5, within the 8
    // seconds of collecting; at 130 it is 10 and the player is away. The half-interval condition
    // below skips the window at the very start, so the first collection begins at 60 seconds.
    const float sinceCollect = now - kCollectEvery * static_cast<float>(static_cast<int>(now / kCollectEvery));
    const bool collecting = now > kCollectEvery * 0.5f && sinceCollect < kCollectFor;
    const Engine::Vector3 wanted =
        collecting ? moneyPad->GetTransform().Position() : Engine::Vector3{-10.0f, 0.0f, -7.0f};
    // Moves the player only when more than 0.1 units off, since the limit is squared; otherwise
    // the position is left untouched.
    if ((player->GetTransform().Position() - wanted).SqrMagnitude() > 0.01f) player->GetTransform().SetPosition(wanted);

    // Zero means not yet measured, so the heap is read once, in the first frame after warm-up.
    if (now >= kWarmUpSeconds && heapAtWarmUp == 0) heapAtWarmUp = HeapInUse();
    // Taken right around the step, so the allocations of the bookkeeping below do not count
    // towards the game's figure.
    const uint64_t before = allocations;
    world.Step();
    if (now >= kWarmUpSeconds) {
      warmAllocations += allocations - before;
      ++warmFrames;
    }

    std::vector<CustomerAI*> present = Customers();
    mostPresent = std::max(mostPresent, present.size());
    if (spawner->GetCustomerCount() != static_cast<int32_t>(present.size())) ++countMismatches;
    // Ends the visits of customers that have gone inactive. Entries stay in the map, ready to be
    // restarted when the same object turns up again.
    for (auto& [customer, visit] : visits) {
      if (visit.active && !customer->GetGameObject().ActiveSelf()) {
        visit.active = false;
        ++finishedVisits;
        longestVisit = std::max(longestVisit, now - visit.started);
      }
    }
    for (CustomerAI* customer : present) {
      Visit& visit = visits[customer];
      // Resets the whole record, including paid and kindKnown; otherwise a returning customer's
      // second payment would be left out of the total.
      if (!visit.active) visit = {true, false, false, ChocoType::Dulcett, now};
      // The kind is noted while the customer has its hands full, ahead of the payment that needs
      // it for the price. A Cup is asked for the key it carries, any other item for its own.
      if (!visit.kindKnown && customer->IsFullHand() && customer->Peek()) {
        const auto* box = dynamic_cast<const Cup*>(customer->Peek());
        visit.kind = box ? box->GetKey() : customer->Peek()->Key();
        visit.kindKnown = true;
      }
      // The flag keeps a payment from being added again in later frames. The amount is the wanted
      // number times the unit price, so 3 items at 5 add 15.
      if (!visit.paid && customer->IsAllPayment()) {
        visit.paid = true;
        ObjectData* definition = nullptr;
        if (data->TryGetObjectData(visit.kind, definition)) {
          paid += static_cast<int64_t>(customer->WantProductionCount()) * definition->Price();
        }
      }
      // Visits still under way count too, so a customer that gets stuck breaks the bound even
      // though its visit never finishes.
      longestVisit = std::max(longestVisit, now - visit.started);
    }
  }

  const int64_t collected = flow->Money();
  const int64_t onPile = counter->Money();
  // Read before the report is printed, so that printing cannot affect the figure.
  const size_t heapAtEnd = HeapInUse();
  std::printf("soak: %.0f min of game time, %d frames of %.3f s\n", kSoakSeconds / 60.0f, frames, frame);
  std::printf("soak: visits finished %d, customers present at the end %zu (count %d), most at once %zu\n",
              finishedVisits, Customers().size(), spawner->GetCustomerCount(), mostPresent);
  std::printf("soak: money paid %lld = collected %lld + on the pile %lld\n", static_cast<long long>(paid),
              static_cast<long long>(collected), static_cast<long long>(onPile));
  std::printf("soak: longest visit %.1f s (bound %.0f s); count mismatches %d frames\n", longestVisit, kVisitBound,
              countMismatches);
  std::printf("soak: after warm-up %.2f allocations per frame; heap in use %zu -> %zu bytes\n",
              warmFrames ? static_cast<double>(warmAllocations) / static_cast<double>(warmFrames) : 0.0, heapAtWarmUp,
              heapAtEnd);

  EXPECT_GT(finishedVisits, 100);
  // Balances only if nothing else adds to or spends the player's money during the run, since the
  // whole of it is taken as collected.
  EXPECT_EQ(paid, collected + onPile);
  EXPECT_GT(collected, 0);
  EXPECT_LE(longestVisit, kVisitBound);
  EXPECT_EQ(countMismatches, 0);
  EXPECT_LE(heapAtEnd, heapAtWarmUp + heapAtWarmUp / 100);  // No growth beyond allocator noise (1 %).
  // The message is evaluated only when the check fails, so front() is not called on an empty list.
  EXPECT_TRUE(log.Errors().empty()) << log.Errors().front();
}

}  // namespace
}  // namespace Tavrin::Testing
