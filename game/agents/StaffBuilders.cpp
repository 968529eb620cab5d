/*
 * Builds the staff characters and the roster that hires them. RegisterStaffTemplates stores one
 * build function per staff key, and BuildStaffManager hands the resulting templates to a
 * StaffManager together with its spawn spots and vendor wait points. Each build function makes a
 * body, adds the agent component, wires the two together and then attaches what that agent
 * carries. Production agents take their hand slots and cart layouts from the same capacity
 * calculation, so the definition and the balance configuration must be in place before an agent is
 * built.
 */
#include "game/agents/StaffBuilders.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Application.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "game/agents/AgentBody.h"
#include "game/agents/Casher.h"
#include "game/agents/ProductionAI.h"
#include "game/agents/StaffManager.h"
#include "game/agents/VendorAI.h"
#include "game/data/Const.h"
#include "game/data/GameContent.h"
#include "game/data/PlayData.h"
#include "game/floor/Cart.h"
#include "game/floor/CartObject.h"
#include "game/player/CarryPlaces.h"
#include "game/player/MiniChocoBundle.h"
#include "game/player/OnHandObject.h"
#include "game/player/CharacterModel.h"

namespace Tavrin {

namespace {

using Data::PlayData;
using Engine::Vector3;

constexpr float kHandSlotStep = 0.22f;    ///< Height of one carrying slot. [m]
constexpr float kBundleSpacing = 0.09f;   ///< Between the places of one bundle. [m]
constexpr float kCartSlotSpacing = 0.3f;  ///< Between cart slots (at the shown scale). [m]
constexpr float kCartLayerHeight = 0.2f;  ///< [m, at the shown scale]
constexpr float kCartShownScale = 1.3f;   ///< The cart pops to this scale.
constexpr int32_t kCartColumns = 2;
constexpr int32_t kCartRows = 2;
/// Staff walk to spots that others may be standing on (slot 0 of a shelf is every staff member's,
/// slot 0 of a table is also a customer's): bodies keep two radii apart, so staff count as arrived
/// a little beyond that from the spot. [m]
constexpr float kStaffStoppingDistance = 0.8f;

// Returns the first definition of the type, or null when there is no content or no match; the
// pointer refers into the content's own list.
const ScriptableAIData* FindDefinition(Engine::Application& app, Const::StaffType type) {
  const GameContent* content = app.Services().Find<GameContent>();
  if (!content) return nullptr;
  for (const ScriptableAIData& definition : content->aiDatas) {
    if (definition.StaffType() == type) return &definition;
  }
  return nullptr;
}

/// Items (or bundles) a production agent carries at capacity level level; at least 1.
int32_t CapacityAt(const ScriptableAIData* definition, int32_t level) {
  if (!definition) return 1;
  // Clamped as 64 bits before narrowing, so a huge stack cannot wrap round: 0 gives 1, and 1000
  // gives 256.
  return static_cast<int32_t>(std::clamp<int64_t>(definition->HandStackAt(level), 1, 256));
}


// Adds count slots above the hand, each with a place for a single item and a set of places for a
// bundle. Slots rise by kHandSlotStep, so slot 3 sits 0.66 m up. The two lists on the agent grow
// together, so one index names both a slot and its cup place.
void BuildHandSlots(Engine::Scene& scene, ProductionAI& production, Engine::Transform& hand, int32_t count) {
  for (int32_t n = 0; n < count; ++n) {
    Engine::GameObject& slot = scene.CreateChild("OnHandObject_" + std::to_string(n), hand,
                                                 {0.0f, kHandSlotStep * static_cast<float>(n), 0.0f});
    auto& holder = slot.AddComponent<OnHandObject>();
    holder.standardObjectTrans = scene.CreateChild("Standard", slot.GetTransform(), Vector3::Zero()).GetTransform();
    holder.miniTrans =
        BuildBundlePlaces(scene, scene.CreateChild("Mini", slot.GetTransform(), Vector3::Zero()), kBundleSpacing);
    production.onHandObjectTrans.emplace_back(holder);
    // Cup places all start at the hand's origin, unlike the item slots, which are already stacked.
    production.onHandTransList.emplace_back(
        scene.CreateChild("CupPlace_" + std::to_string(n), hand, Vector3::Zero()).GetTransform());
  }
}

/// The cart: a basket on wheels with one layout per capacity level. A layout has one slot more
/// than the capacity (the item completing the last bundle names the slot after it). Authored at
/// 1 / kCartShownScale, the scale it pops to.
Cart& BuildCart(Engine::Scene& scene, Engine::Transform& root, const ScriptableAIData* definition, float frontOffset) {
  // Every length below is multiplied by unit, so the pop to 1.3 restores the metres written here:
  // the 0.3 m slot spacing is authored as about 0.23 m. A new measure without the factor would
  // show 1.3 times too large.
  const float unit = 1.0f / kCartShownScale;
  Engine::GameObject& cartNode = scene.CreateChild("Cart", root, {0.0f, 0.0f, frontOffset});
  auto& cart = cartNode.AddComponent<Cart>();
  // At the shown scale the basket is 0.3 * 2 + 0.12 = 0.72 m wide, and equally deep with the
  // present two rows.
  const float width = (kCartSlotSpacing * kCartColumns + 0.12f) * unit;
  const float depth = (kCartSlotSpacing * kCartRows + 0.12f) * unit;
  const float basketTop = 0.45f * unit;
  std::vector<Engine::MeshPart> parts;
  parts.push_back({Engine::MeshBuilder::Box({width, 0.05f * unit, depth}), {0.0f, basketTop - 0.2f * unit, 0.0f}});
  // Each pass adds one wall across the width and one along the depth, on opposite sides for -1 and
  // 1.
  for (const float end : {-1.0f, 1.0f}) {
    parts.push_back({Engine::MeshBuilder::Box({width, 0.2f * unit, 0.03f * unit}),
                     {0.0f, basketTop - 0.1f * unit, end * depth * 0.5f}});
    parts.push_back({Engine::MeshBuilder::Box({0.03f * unit, 0.2f * unit, depth}),
                     {end * width * 0.5f, basketTop - 0.1f * unit, 0.0f}});
  }
  // Four wheels, one near each corner; their centres sit one radius up, so they touch the cart's
  // base plane.
  for (const float side : {-1.0f, 1.0f}) {
    for (const float end : {-1.0f, 1.0f}) {
      parts.push_back({Engine::MeshBuilder::Sphere(0.06f * unit, 10, 6),
                       {side * width * 0.4f, 0.06f * unit, end * depth * 0.4f},
                       Engine::Quaternion::Identity(),
                       Vector3::One(),
                       Engine::Color::FromHex(0x30343A)});
    }
  }
  AddColouredMesh(scene.CreateChild("CartBody", cartNode.GetTransform(), Vector3::Zero()),
                  Engine::MeshBuilder::Compose("StaffCart", parts), Engine::Color::FromHex(0xB07A4A));

  // A negative maximum still yields level 0, so the cart has at least one layout.
  const int32_t maxLevel = std::max(0, PlayData::AbilityData::AiUpgradeStackMaxLevel());
  const int32_t perLayer = kCartColumns * kCartRows;
  // Layouts are appended in level order, so the index in levelObject is the capacity level.
  for (int32_t level = 0; level <= maxLevel; ++level) {
    Engine::GameObject& layoutNode = scene.CreateChild("CartLevel_" + std::to_string(level), cartNode.GetTransform(),
                                                       {0.0f, basketTop - 0.17f * unit, 0.0f});
    auto& layout = layoutNode.AddComponent<CartLevel>();
    const int32_t slots = CapacityAt(definition, level) + 1;
    for (int32_t slot = 0; slot < slots; ++slot) {
      const int32_t inLayer = slot % perLayer;
      // Fills a layer column by column, then row by row, then starts the next layer. Slot 5 has
      // inLayer 1 and layer 1, which at the shown scale gives x = 0.15, y = 0.2 and z = -0.15.
      // Subtracting 0.5 centres exactly two columns and two rows; other counts would need another
      // offset.
      const Vector3 position{(static_cast<float>(inLayer % kCartColumns) - 0.5f) * kCartSlotSpacing * unit,
                             static_cast<float>(slot / perLayer) * kCartLayerHeight * unit,
                             (static_cast<float>(inLayer / kCartColumns) - 0.5f) * kCartSlotSpacing * unit};
      Engine::GameObject& slotNode =
          scene.CreateChild("CartObject_" + std::to_string(slot), layoutNode.GetTransform(), position);
      layout.cartObjectList.emplace_back(BuildBundlePlaces(scene, slotNode, kBundleSpacing * unit));
    }
    cart.levelObject.emplace_back(layout);
  }
  // The cart starts hidden, once all its layouts are in place.
  cartNode.SetActive(false);
  return cart;
}

Engine::GameObject& BuildProduction(Engine::Scene& scene) {
  Engine::Application& app = scene.App();
  // BeginConstruction must be matched by EndConstruction on every way out of the function. The
  // agent's slots and cart are filled in only after AddComponent, so the whole build stays between
  // the two.
  app.BeginConstruction();
  AgentLook look;
  look.stoppingDistance = kStaffStoppingDistance;
  look.name = std::string(Const::StaffKey::Production);
  look.bodyColor = Engine::Color::FromHex(0xF08A24);
  look.capColor = Engine::Color::FromHex(0x8C3B0C);
  const AgentBody body = BuildAgentBody(scene, look);
  // Staff is the main tag and AI an additional one; the vendor below has AI as its main tag
  // instead.
  body.root.SetTag(std::string(Const::Tag::Staff));
  body.root.AddTag(std::string(Const::Tag::AI));
  auto& production = body.root.AddComponent<ProductionAI>();
  WireAgent(production, body);
  const ScriptableAIData* definition = FindDefinition(app, Const::StaffType::Production);
  // Hand slots are built once for the highest capacity level, whereas the cart has a separate
  // layout for each level.
  BuildHandSlots(scene, production, body.onHand,
                 CapacityAt(definition, std::max(0, PlayData::AbilityData::AiUpgradeStackMaxLevel())));
  // The offset is measured to the cart's centre. Half the shown depth is 0.36 m, so a little under
  // 0.2 m stays free between the body and the cart.
  production.cart = BuildCart(scene, body.root.GetTransform(), definition, look.bodyRadius + 0.55f);
  app.EndConstruction();
  return body.root;
}

Engine::GameObject& BuildVendor(Engine::Scene& scene) {
  Engine::Application& app = scene.App();
  app.BeginConstruction();
  AgentLook look;
  look.stoppingDistance = kStaffStoppingDistance;
  look.name = std::string(Const::StaffKey::Vendor);
  look.bodyColor = Engine::Color::FromHex(0x7B4FC9);
  look.capColor = Engine::Color::FromHex(0x3A2266);
  const AgentBody body = BuildAgentBody(scene, look);
  body.root.SetTag(std::string(Const::Tag::AI));
  auto& vendor = body.root.AddComponent<VendorAI>();
  WireAgent(vendor, body);
  // The crate the vendor carries; new stock leaves from it.
  Engine::GameObject& crate = scene.CreateChild("Supply", body.onHand, Vector3::Zero());
  AddColouredMesh(crate, Engine::MeshBuilder::Box({0.45f, 0.3f, 0.35f}), Engine::Color::FromHex(0xC89B5E));
  // The vendor refers to the crate's transform, so the crate has to exist first and stay part of
  // the body.
  vendor.createTrans = crate.GetTransform();
  app.EndConstruction();
  return body.root;
}

Engine::GameObject& BuildCasher(Engine::Scene& scene) {
  Engine::Application& app = scene.App();
  app.BeginConstruction();
  AgentLook look;
  look.name = std::string(Const::StaffKey::Casher);
  look.bodyColor = Engine::Color::FromHex(0xD94A8C);
  look.capColor = Engine::Color::FromHex(0x6E1D45);
  // A casher does not walk, which is why no staff stopping distance is set in its look.
  look.walks = false;
  const AgentBody body = BuildAgentBody(scene, look);
  body.root.SetTag(std::string(Const::Tag::Casher));
  body.root.AddTag(std::string(Const::Tag::AI));
  auto& casher = body.root.AddComponent<Casher>();
  WireAgent(casher, body);
  app.EndConstruction();
  return body.root;
}

// Makes an empty marker node whose transform the roster refers to; it lives as long as the
// parent's children do.
Engine::Transform& Spot(Engine::Scene& scene, std::string name, Engine::Transform& parent, Vector3 position) {
  Engine::GameObject& spot = scene.CreateGameObject(std::move(name), &parent);
  spot.GetTransform().SetPosition(position);
  return spot.GetTransform();
}

}  // namespace

void RegisterStaffTemplates(Engine::Application& app) {
  Engine::TemplateRegistry& templates = app.Templates();
  // An already registered template is kept, so building several rosters in one run is harmless.
  if (!templates.Find(Const::StaffKey::Production))
    templates.Register(std::string(Const::StaffKey::Production), BuildProduction);
  if (!templates.Find(Const::StaffKey::Vendor)) templates.Register(std::string(Const::StaffKey::Vendor), BuildVendor);
  if (!templates.Find(Const::StaffKey::Casher)) templates.Register(std::string(Const::StaffKey::Casher), BuildCasher);
}

StaffManager& BuildStaffManager(Engine::Scene& scene, const StaffManagerLayout& layout, Engine::Transform* parent) {
  Engine::Application& app = scene.App();
  // Must come before the loop over the staff keys: Find would otherwise give null, and
  // StaffManager refuses to hire from a null template.
  RegisterStaffTemplates(app);
  ConfigureAgentLayers(scene.Service<Engine::PhysicsWorld>());
  app.BeginConstruction();
  Engine::GameObject& root = scene.CreateGameObject("StaffManager", parent);
  // The root is placed before its spots exist, because moving it later would carry the children
  // along.
  root.GetTransform().SetPosition(layout.position);
  auto& roster = root.AddComponent<StaffManager>();
  for (const std::string_view key : {Const::StaffKey::Production, Const::StaffKey::Vendor, Const::StaffKey::Casher}) {
    KeyValuePair<const Engine::Template*> entry;
    entry.Init(std::string(key), app.Templates().Find(key));
    roster.staffTemplate.push_back(std::move(entry));
  }
  // The order matters: the roster uses the list index as the number of the hire.
  for (size_t i = 0; i < layout.spawnPositions.size(); ++i) {
    roster.productionStaffSpawnPosList.emplace_back(
        Spot(scene, "SpawnPos_" + std::to_string(i), root.GetTransform(), layout.spawnPositions[i]));
  }
  // Several entries may share a vendor kind; each still gets its own wait point and vendor.
  for (size_t i = 0; i < layout.vendorWaitPoints.size(); ++i) {
    const auto& [kind, position] = layout.vendorWaitPoints[i];
    KeyTypeValuePair<VendorType, Engine::Ref<Engine::Transform>> entry;
    entry.key = kind;
    entry.value = Spot(scene, "VendorWaitPoint_" + std::to_string(i), root.GetTransform(), position);
    roster.vendorWaitPointList.push_back(entry);
  }
  app.EndConstruction();
  return roster;
}

}  // namespace Tavrin
