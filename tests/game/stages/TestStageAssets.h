#pragma once
// The shipped assets with the tests' own small stage (tests/game/stages/TestStages) as the
// second stage, after the shipped stage 1: two different stages however the shipped later stages
// change, so stage changes are tested between stages, not from a stage to itself. The small
// stage's Dulcett counter is bought at a coin place (its Brolas counter is open from the start),
// so a write that leaks from stage 1's scene shows there. The folder holds links to the shipped
// files, removed at the end.
#include <cstdint>
#include <cstdlib>
#include <iterator>
#include <filesystem>
#include <string_view>

#include "tests/support/AssetFolder.h"

namespace Tavrin::Testing {

inline std::filesystem::path SourceDirectory() {
  const char* source = std::getenv("TAVRIN_SOURCE_DIR");
  return std::filesystem::path(source ? source : ".");
}

inline std::filesystem::path SourceAssets() { return SourceDirectory() / "assets"; }

class AssetsWithTestStage {
 public:
  /// The test stage's name, as the stage list and the scenes know it.
  static constexpr std::string_view TestStageName = "SmallTestStage";

  AssetsWithTestStage() {
    namespace fs = std::filesystem;
    const fs::path shipped = SourceAssets();
    for (const fs::directory_entry& entry : fs::directory_iterator(shipped)) {
      if (entry.path().filename() != "Stages")
        fs::create_directory_symlink(entry.path(), folder.Root() / entry.path().filename());
    }
    const fs::path stages = folder.Root() / "Stages";
    fs::create_directories(stages);
    fs::create_symlink(shipped / "Stages/stage1.json", stages / "stage1.json");
    fs::create_symlink(SourceDirectory() / "tests/game/stages/TestStages/test_small_stage.json",
                       stages / "stage2_test_small_stage.json");
  }

  const std::filesystem::path& Root() const { return folder.Root(); }
  /// Stages of the game: the shipped ones and the test's.
  int32_t StageCount() const {
    const auto files = std::filesystem::directory_iterator(folder.Root() / "Stages");
    return static_cast<int32_t>(std::distance(std::filesystem::begin(files), std::filesystem::end(files)));
  }

 private:
  Engine::Testing::AssetFolder folder;
};

}  // namespace Tavrin::Testing
