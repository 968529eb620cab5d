#include "game/floor/MoneyPile.h"

#include <gtest/gtest.h>

#include <vector>

namespace Tavrin {
namespace {

struct PileCase {
  int32_t note;          ///< Notes already on the pile.
  Engine::Vector3 steps;  ///< Expected offset from the corner in units of 4 x the note's extents.
  int32_t layersAfter;   ///< yCount once this note's place has been asked for.
};

TEST(MoneyPileTest, NotesLieInLayersOfThreeByThreeAndWrapAfterEightyOne) {
  const Engine::Vector3 corner{1.0f, 2.0f, 3.0f};
  const Engine::Vector3 extents{0.1f, 0.05f, 0.2f};
  const std::vector<PileCase> cases{
      {0, {0, 0, 0}, 0},  {1, {1, 0, 0}, 0},  {2, {2, 0, 0}, 0},  {3, {0, 0, 1}, 0},
      {8, {2, 0, 2}, 0},  {9, {0, 1, 0}, 1},  {10, {1, 1, 0}, 1}, {17, {2, 1, 2}, 1},
      {18, {0, 2, 0}, 2}, {80, {2, 8, 2}, 8}, {81, {0, 0, 0}, 9},  // The 82nd lies on the first.
  };
  MoneyPile pile;
  size_t next = 0;
  for (int32_t k = 0; k <= 81 && next < cases.size(); ++k) {
    const Engine::Vector3 position = pile.NextPosition(corner, extents);
    if (k == cases[next].note) {
      const PileCase& expected = cases[next++];
      const Engine::Vector3 want{corner.x + 4.0f * extents.x * expected.steps.x,
                                 corner.y + 4.0f * extents.y * expected.steps.y,
                                 corner.z + 4.0f * extents.z * expected.steps.z};
      EXPECT_TRUE(Engine::Vector3::Approximately(position, want)) << "note " << k;
      EXPECT_EQ(pile.YCount(), expected.layersAfter) << "note " << k;
    }
    pile.Place(nullptr);
  }
  EXPECT_EQ(next, cases.size());
  EXPECT_EQ(pile.Count(), 82);
}

TEST(MoneyPileTest, MoneySaturatesAndResetKeepsTheNotesListed) {
  MoneyPile pile;
  pile.AddMoney(2147483000);
  pile.AddMoney(1000);
  EXPECT_EQ(pile.Money(), 2147483647);
  pile.Place(nullptr);
  pile.Place(nullptr);
  pile.Reset();
  EXPECT_EQ(pile.Money(), 0);
  EXPECT_EQ(pile.Count(), 0);
  EXPECT_EQ(pile.MoneyList().size(), 2u);
}

}  // namespace
}  // namespace Tavrin
