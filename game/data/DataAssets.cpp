/*
 * Turns the authored JSON assets into the configuration object, the item list and the agent list.
 * Each loader fetches its assets from the library, wraps an asset in a reader bound to the shared
 * error collection, and copies the fields across. A bad field is noted and reading carries on, so
 * one start can report many problems together. The results may hold fallback values, so they are
 * fit for use when the error collection has stayed empty.
 */
#include "game/data/DataAssets.h"

#include <fmt/format.h>

namespace Tavrin {

namespace {

// The elements of a braced list are evaluated left to right, so the channels are read, and their
// problems reported, in the order r, g, b, a.
Engine::Color ReadColor(Engine::AssetReader& reader, std::string_view field) {
  Engine::AssetReader color = reader.Object(field);
  return {color.Float("r"), color.Float("g"), color.Float("b"), color.Float("a")};
}

// An empty set switches the check off and the name is taken as it stands. With a filled set the
// reader gets the set and the kind of thing the name refers to.
std::string ReadReference(Engine::AssetReader& reader, std::string_view field, std::string_view kind,
                          const Engine::NameSet& known) {
  return known.empty() ? reader.String(field) : reader.Reference(field, kind, known);
}

// The result alone cannot show a failure: both an empty and an unknown name give E{}, which is
// value 0 and a real member, such as ChocoType::Dulcett. An unknown name is reported here; an
// empty one gets no message from this function.
template <typename E>
E ReadEnum(Engine::AssetReader& reader, std::string_view field) {
  const std::string name = reader.String(field);
  if (const auto value = EnumFromString<E>(name)) return *value;
  if (!name.empty()) reader.Fail(field, fmt::format("unknown name '{0}'", name));
  return E{};
}

/// Each price list needs one price per level below the top one.
void CheckPriceList(Engine::AssetReader& reader, std::string_view field, const std::vector<int32_t>& prices,
                    int32_t maxLevel) {
  // A negative level needs its own test, because the size test below lets it through: 0 prices
  // against level -1 is not "fewer".
  if (maxLevel < 0) reader.Fail(field, "the highest level is negative");
  // Both sides are compared as signed 64-bit numbers; against the unsigned size, a level of -1
  // would turn into a huge value. With a top level of 4, 3 prices fail and 4 pass; 5 also pass,
  // since surplus prices are accepted.
  if (static_cast<int64_t>(prices.size()) < maxLevel) {
    reader.Fail(field, fmt::format("has {0} prices for {1} levels", prices.size(), maxLevel));
  }
}

}  // namespace

std::unique_ptr<Data::ConfigDataObject> LoadConfigDataObject(Engine::AssetLibrary& assets, const KnownNames& names,
                                                             Engine::AssetErrors& errors) {
  const Engine::JsonAssetResult loaded = assets.Load(Data::ConfigDataObject::AssetPath());
  // Null is returned just for an asset that cannot be loaded. Bad fields still give an object, so
  // a non-null result does not mean the configuration is valid.
  if (!loaded.Ok()) {
    errors.Add(loaded.error);
    return nullptr;
  }
  Engine::AssetReader reader(*loaded.asset, errors);
  auto config = std::make_unique<Data::ConfigDataObject>();
  Data::ConfigDataObject& c = *config;
  c.isMoveXYPosition = reader.Bool("isMoveXYPosition");
  c.isUseAxis = reader.Bool("isUseAxis");
  c.onHandMaxCount = reader.Int("onHandMaxCount");
  c.playerDefaultMoney = reader.Int("playerDefaultMoney");
  c.changeStateDelay = reader.Float("changeStateDelay");
  c.cameraSpeed = reader.Float("cameraSpeed");
  c.duration = reader.Float("duration");
  c.levelSlotOnColor = ReadColor(reader, "levelSlotOnColor");
  c.levelSlotOffColor = ReadColor(reader, "levelSlotOffColor");
  c.levelSlotTemplate = ReadReference(reader, "levelSlotTemplate", "template", names.templates);
  c.footHoldTimerSeconds = reader.Float("footHoldTimerSeconds");
  c.onHandDuration = reader.Float("onHandDuration");
  // Fields are looked up by this exact text, so a change of spelling has to be made in the asset
  // as well.
  c.maxHeihgt = reader.Float("maxHeihgt");
  c.timerSeconds = reader.Float("timerSeconds");
  c.playerDefaultSpeed = reader.Float("playerDefaultSpeed");
  c.playerDefaultStack = reader.Int("playerDefaultStack");
  c.playerUpgradeSpeedPriceList = reader.Ints("playerUpgradeSpeedPriceList");
  c.playerUpgradeStackPriceList = reader.Ints("playerUpgradeStackPriceList");
  c.playerCartScaleList = reader.Floats("playerCartScaleList");
  c.playerSpeedMaxLevel = reader.Int("playerSpeedMaxLevel");
  c.playerStackMaxLevel = reader.Int("playerStackMaxLevel");
  c.playerSpeedIncreaseScale = reader.Float("playerSpeedIncreaseScale");
  c.playerStackIncreaseScale = reader.Int("playerStackIncreaseScale");
  c.aiUpgradeMoveSpeedMaxLevel = reader.Int("aiUpgradeMoveSpeedMaxLevel");
  c.aiUpgradeStackMaxLevel = reader.Int("aiUpgradeStackMaxLevel");
  c.hireStaffMaxCount = reader.Int("hireStaffMaxCount");
  c.aiUpgradeMoveSpeedPriceList = reader.Ints("aiUpgradeMoveSpeedPriceList");
  c.aiUpgradeStackPriceList = reader.Ints("aiUpgradeStackPriceList");
  c.hireStaffPriceList = reader.Ints("hireStaffPriceList");
  c.bundleCount = reader.Int("bundleCount");

  // The checks come after all the reads because the lists are read before their top levels;
  // checked earlier, a list would be measured against a level not yet loaded.
  CheckPriceList(reader, "playerUpgradeSpeedPriceList", c.playerUpgradeSpeedPriceList, c.playerSpeedMaxLevel);
  CheckPriceList(reader, "playerUpgradeStackPriceList", c.playerUpgradeStackPriceList, c.playerStackMaxLevel);
  CheckPriceList(reader, "aiUpgradeMoveSpeedPriceList", c.aiUpgradeMoveSpeedPriceList, c.aiUpgradeMoveSpeedMaxLevel);
  CheckPriceList(reader, "aiUpgradeStackPriceList", c.aiUpgradeStackPriceList, c.aiUpgradeStackMaxLevel);
  // Here the limit is a head count: a hireStaffMaxCount of 3 needs at least 3 prices, one for each
  // hire.
  CheckPriceList(reader, "hireStaffPriceList", c.hireStaffPriceList, c.hireStaffMaxCount);
  if (c.bundleCount < 1) reader.Fail("bundleCount", "must be at least 1");
  return config;
}

std::vector<ObjectData> LoadObjectDatas(Engine::AssetLibrary& assets, const KnownNames& names,
                                        Engine::AssetErrors& errors) {
  const Engine::JsonAssetList loaded = assets.LoadAll("Data/ObjectData");
  // Assets that failed to load are reported here, and the loop still goes through those that did
  // load, so their field problems show up in the same run.
  errors.AddAll(loaded.errors);
  std::vector<ObjectData> datas;
  for (const Engine::JsonAsset& asset : loaded.assets) {
    Engine::AssetReader reader(asset, errors);
    ObjectData data;
    data.type = ReadEnum<ChocoType>(reader, "type");
    data.templateName = ReadReference(reader, "template", "template", names.templates);
    data.price = reader.Int("price");
    data.moneyCount = reader.Int("moneyCount");
    data.meshName = ReadReference(reader, "mesh", "mesh", names.meshes);
    data.uiImage = ReadReference(reader, "uiImage", "sprite", names.sprites);
    data.needBoxObject = reader.Bool("needBoxObject");
    data.machineObject = reader.Bool("machineObject");
    // Customers carry both small chocolates and machine items away in a container.
    if (data.needBoxObject || data.machineObject) {
      // With both flags false the field is not read at all, so an asset without a container can
      // leave it out and boxTemplateName keeps its initial value.
      data.boxTemplateName = ReadReference(reader, "boxTemplate", "template", names.templates);
    }
    // Zero is accepted, both here and for moneyCount.
    if (data.price < 0) reader.Fail("price", "must not be negative");
    if (data.moneyCount < 0) reader.Fail("moneyCount", "must not be negative");
    // The item is added even if a check above failed, and two assets with the same type both stay
    // in the list.
    datas.push_back(std::move(data));
  }
  return datas;
}

// Takes no KnownNames, since none of the fields read here refers to a template, mesh or sprite by
// name.
std::vector<ScriptableAIData> LoadScriptableAIDatas(Engine::AssetLibrary& assets, Engine::AssetErrors& errors) {
  const Engine::JsonAssetList loaded = assets.LoadAll("Data/AIData");
  errors.AddAll(loaded.errors);
  std::vector<ScriptableAIData> datas;
  for (const Engine::JsonAsset& asset : loaded.assets) {
    Engine::AssetReader reader(asset, errors);
    ScriptableAIData data;
    // A missing or misspelled staff type falls back to value 0, Vendor, so such an entry looks
    // like a real vendor in the list.
    data.staffType = ReadEnum<Const::StaffType>(reader, "staffType");
    data.aiDefualtSpeed = reader.Float("aiDefualtSpeed");
    data.aiDefaultHandStack = reader.Int("aiDefaultHandStack");
    data.aiSpeedIncreaseScale = reader.Float("aiSpeedIncreaseScale");
    data.aiHandStackIncreaseScale = reader.Int("aiHandStackIncreaseScale");
    data.cartScaleIncrease = reader.Float("cartScaleIncrease");
    datas.push_back(data);
  }
  return datas;
}

}  // namespace Tavrin
