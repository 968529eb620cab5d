/*
 * Loads the shipped game data and some deliberately broken data through the same loaders, and
 * judges them by the messages gathered in AssetErrors. The shipped files must produce no message
 * at all and must agree with the Const predicates and sound keys. The broken files are written to
 * a temporary asset folder, and the tests look for messages that name the file, the field and the
 * fault. The loaders report into the list they are given, so one run can show several faults.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "game/data/Const.h"
#include "game/data/DataAssets.h"
#include "game/data/GameContent.h"
#include "tests/support/AssetFolder.h"

using namespace Tavrin;

namespace {

// Falls back to the working directory when the variable is unset, so the tests then have to be
// started from the source root.
std::filesystem::path ShippedAssets() {
  const char* source = std::getenv("TAVRIN_SOURCE_DIR");
  return std::filesystem::path(source ? source : ".") / "assets";
}

TEST(DataAssetsTest, ShippedDataLoadsWithoutErrors) {
  Engine::AssetLibrary assets(ShippedAssets());
  Engine::AssetErrors errors;
  const auto config = LoadConfigDataObject(assets, {}, errors);
  const auto items = LoadObjectDatas(assets, {}, errors);
  const auto agents = LoadScriptableAIDatas(assets, errors);
  // Each message becomes its own non-fatal failure, so all faults are listed before the null check
  // below can end the test.
  for (const auto& message : errors.Messages()) ADD_FAILURE() << message;
  ASSERT_NE(config, nullptr);
  EXPECT_EQ(config->bundleCount, 4);
  EXPECT_GE(items.size(), 8u);
  EXPECT_EQ(agents.size(), 4u);
  // Bundle kinds leave with the customer in a container: small chocolates in a box, machine
  // items in a cup.
  for (const ObjectData& item : items) {
    SCOPED_TRACE(ToString(item.Type()));
    EXPECT_EQ(item.MachineObject(), Const::Choco::IsMachine(item.Type()));
    // A machine kind also counts as a mini kind, hence the extra condition: MiniChoco_Brola needs
    // a box, Machine_Brola does not, yet both must name a container template.
    EXPECT_EQ(item.NeedBoxObject(), Const::MiniChocoes::IsMiniChoco(item.Type()) && !item.MachineObject());
    EXPECT_EQ(!item.BoxTemplate().empty(), Const::MiniChocoes::IsMiniChoco(item.Type()));
  }
}

TEST(DataAssetsTest, ShippedSoundListsNameEveryGameSound) {
  Engine::AssetLibrary assets(ShippedAssets());
  Engine::AssetErrors errors;
  const GameContent content = LoadGameContent(assets, {}, errors);
  for (const auto& message : errors.Messages()) ADD_FAILURE() << message;
  auto listed = [](const std::vector<SoundClipEntry>& list, std::string_view key) {
    return std::any_of(list.begin(), list.end(), [key](const SoundClipEntry& entry) { return entry.key == key; });
  };
  EXPECT_TRUE(listed(content.musicClips, Const::Sound::BGM));
  for (std::string_view key : {Const::Sound::Button3, Const::Sound::Get_Money, Const::Sound::Cost_Money,
                               Const::Sound::Drop, Const::Sound::Purchase, Const::Sound::Success}) {
    EXPECT_TRUE(listed(content.effectClips, key)) << key;
  }
  // The configuration instance is process-wide, so it is cleared for the tests that follow. The
  // checks above are non-fatal, which means this line is reached even when one fails.
  Data::ConfigDataObject::SetInstance(nullptr);
}

TEST(DataAssetsTest, BrokenDefinitionsAreNamedByFileAndField) {
  Engine::Testing::AssetFolder folder;
  // Three faults sit in one file on purpose: the loader has to go on after the first and name them
  // all.
  folder.Write("Data/ObjectData/Bad.json", R"({"type":"Chocolate","template":"Nope","price":"five","moneyCount":1,
      "mesh":"m","uiImage":"i","needBoxObject":false,"machineObject":false})");
  folder.Write("Data/ConfigDataObject.json", R"({"bundleCount":0})");
  Engine::AssetLibrary assets(folder.Root());
  Engine::AssetErrors errors;
  KnownNames names;
  names.templates = {"Dulcett"};
  LoadObjectDatas(assets, names, errors);
  LoadConfigDataObject(assets, names, errors);
  auto has = [&](std::string_view text) {
    for (const auto& message : errors.Messages()) {
      if (message.find(text) != std::string::npos) return true;
    }
    return false;
  };
  EXPECT_TRUE(has("Bad.json: field 'type': unknown name 'Chocolate'"));
  EXPECT_TRUE(has("Bad.json: field 'template': unknown template 'Nope'"));
  EXPECT_TRUE(has("Bad.json: field 'price'"));
  EXPECT_TRUE(has("ConfigDataObject.json: field 'bundleCount': must be at least 1"));
  EXPECT_TRUE(has("ConfigDataObject.json: field 'playerDefaultSpeed'"));  // Missing fields are named too.
}

TEST(DataAssetsTest, PriceListsMustCoverEveryLevel) {
  Engine::Testing::AssetFolder folder;
  folder.Write("Data/ConfigDataObject.json", R"({"playerSpeedMaxLevel":6,"playerUpgradeSpeedPriceList":[1,2,3]})");
  Engine::AssetLibrary assets(folder.Root());
  Engine::AssetErrors errors;
  LoadConfigDataObject(assets, {}, errors);
  bool found = false;
  // The file leaves out many other fields, which bring messages of their own, so one match
  // anywhere in the list is enough.
  for (const auto& message : errors.Messages()) found |= message.find("has 3 prices for 6 levels") != std::string::npos;
  EXPECT_TRUE(found);
}

}  // namespace
