// The authored data (balance configuration, item and agent definitions, sound lists): any text in
// one of their files loads without a crash, and is checked against the names start-up knows.
// The input replaces one file of a copy of the shipped data, picked by what it looks like: a text
// naming "staffType" is an agent definition, "bundleCount" the configuration, "sfx" the sound
// lists, anything else an item definition.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/assets/AssetLibrary.h"
#include "fuzz/FuzzSupport.h"
#include "game/data/ConfigDataObject.h"
#include "game/data/GameContent.h"
#include "game/shell/RunSetup.h"

namespace {

namespace fs = std::filesystem;

/// A copy of the shipped data and pictures in a folder of this run's, removed at exit.
struct DataCopy {
  DataCopy() {
    root = fs::temp_directory_path() / ("tavrin-fuzz-content-" + std::to_string(getpid())) / "assets";
    fs::remove_all(root.parent_path());
    fs::create_directories(root);
    for (const char* folder : {"Data", "Icons"}) {
      fs::copy(Tavrin::Fuzz::ShippedAssets() / folder, root / folder, fs::copy_options::recursive);
    }
  }
  ~DataCopy() {
    std::error_code ignored;
    fs::remove_all(root.parent_path(), ignored);
  }
  fs::path root;
};

void Write(const fs::path& file, std::string_view text) {
  std::ofstream(file, std::ios::binary | std::ios::trunc).write(text.data(), static_cast<std::streamsize>(text.size()));
}

std::string Read(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace Tavrin;
  static const DataCopy copy = (Fuzz::SilenceLog(), DataCopy());
  static const KnownNames names = ContentNames(copy.root);
  const std::string_view text = Fuzz::Text(data, size);
  const char* file = "Data/ObjectData/Dulcett.json";
  if (text.find("staffType") != std::string_view::npos) {
    file = "Data/AIData/Customer.json";
  } else if (text.find("bundleCount") != std::string_view::npos) {
    file = "Data/ConfigDataObject.json";
  } else if (text.find("sfx") != std::string_view::npos) {
    file = "Data/SoundResources.json";
  }
  const fs::path path = copy.root / file;
  const std::string shipped = Read(path);
  Write(path, text);
  Engine::AssetLibrary assets(copy.root);
  Engine::AssetErrors errors;
  const GameContent content = LoadGameContent(assets, names, errors);
  Data::ConfigDataObject::SetInstance(nullptr);
  Write(path, shipped);
  return 0;
}
