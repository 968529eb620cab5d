/*
 * Builds the shape of each item kind from simple primitives and registers it as a mesh and as a
 * template. Looks is the single table behind it all: RegisterItemArt runs its mesh makers, while
 * ItemArtNames reads only the kinds, so the names it reports follow the same table. A kind added
 * to Looks is thereby registered and known to the checks in one step.
 */
#include "game/stages/ItemArt.h"

#include <functional>
#include <memory>

#include "engine/core/Application.h"
#include "engine/render/MeshBuilder.h"
#include "game/agents/AgentBuilders.h"
#include "game/floor/FloorBuilders.h"
#include "game/floor/ItemMeshLibrary.h"
#include "game/floor/MachineTableArt.h"

namespace Tavrin {

namespace {

using Engine::Color;
using Engine::MeshBuilder;
using Engine::Vector3;

/// A kind and how to build its mesh: built only when registered, so the names come cheap.
struct ItemLook {
  ChocoType kind;
  // Called on demand, so walking the table for names builds no geometry.
  std::function<Engine::MeshPtr()> makeMesh;
};

// Not an item kind of its own, so it has no entry in Looks; RegisterItemArt and ItemArtNames each
// handle it separately.
constexpr std::string_view BoxTemplateName = "Box";

Engine::MeshPtr Bar(Color color) { return MeshBuilder::RoundedBox({0.34f, 0.09f, 0.18f}, 0.03f, 1, color); }

// The ball is centred at 0.03 with radius 0.11 and reaches down to -0.08, while the paper cup's
// top lies at -0.04 + 0.03 = -0.01. The parts overlap, so no gap shows between them.
Engine::MeshPtr Praline(Color color) {
  return MeshBuilder::Compose("Praline", {{MeshBuilder::Cylinder(0.13f, 0.06f, 10, Color::FromHex(0xE9D6B8)), {0, -0.04f, 0}},
                                          {MeshBuilder::Sphere(0.11f, 10, 6, color), {0, 0.03f, 0}}});
}

Engine::MeshPtr GiftBox(Color color, Color ribbon) {
  return MeshBuilder::Compose("GiftBox", {{MeshBuilder::RoundedBox({0.3f, 0.14f, 0.3f}, 0.02f, 1, color)},
                                          {MeshBuilder::Box({0.31f, 0.15f, 0.05f}, ribbon)},
                                          {MeshBuilder::Box({0.05f, 0.15f, 0.31f}, ribbon)}});
}

// Two five-sided prisms make the star. The upper one is turned by 36 degrees, half of the 72
// between corners, so its corners point at the middles of the lower one's sides. It is 0.01 taller
// and raised by 0.005, which leaves the bottoms level and lifts its top 0.01 clear.
Engine::MeshPtr StarBox(Color color) {
  return MeshBuilder::Compose("StarBox", {{MeshBuilder::Cylinder(0.16f, 0.12f, 5, color)},
                                          {MeshBuilder::Cylinder(0.08f, 0.13f, 5, Color::FromHex(0xFFF1B8)),
                                           {0, 0.005f, 0}, Engine::Quaternion::Euler(0, 36, 0)}});
}

Engine::MeshPtr Mini(Color color) { return MeshBuilder::RoundedBox({0.11f, 0.08f, 0.11f}, 0.02f, 1, color); }

Engine::MeshPtr MiniBall(Color color) {
  return MeshBuilder::Compose("MiniBall",
                              {{MeshBuilder::Cylinder(0.06f, 0.02f, 8, Color::FromHex(0xE9D6B8)), {0, -0.04f, 0}},
                               {MeshBuilder::Sphere(0.055f, 8, 5, color), {0, 0.0f, 0}}});
}

// The heart lies flat: two balls side by side form the lobes, and the cone, turned -90 degrees
// about x, points its tip along negative z between them.
Engine::MeshPtr MiniHeart(Color color) {
  return MeshBuilder::Compose(
      "MiniHeart",
      {{MeshBuilder::Sphere(0.04f, 8, 5, color), {-0.03f, 0.0f, 0.02f}},
       {MeshBuilder::Sphere(0.04f, 8, 5, color), {0.03f, 0.0f, 0.02f}},
       {MeshBuilder::Cone(0.055f, 0.07f, 8, color), {0.0f, 0.0f, -0.03f}, Engine::Quaternion::Euler(-90, 0, 0)}});
}

/// A foil-wrapped drop: a cone with a paper tip.
Engine::MeshPtr MiniKiss(Color color) {
  return MeshBuilder::Compose("MiniKiss",
                              {{MeshBuilder::Cone(0.06f, 0.09f, 10, color), {0, -0.01f, 0}},
                               {MeshBuilder::Box({0.01f, 0.05f, 0.025f}, Color::FromHex(0xFFFFFF)), {0, 0.055f, 0}}});
}

// The machines' candies: small enough that a machine's hopper holds a heap of them.
Engine::MeshPtr Gumball(Color color) { return MeshBuilder::Sphere(0.05f, 8, 5, color); }
Engine::MeshPtr Lentil(Color color) { return MeshBuilder::Cylinder(0.055f, 0.035f, 10, color); }

// Makes a new table on each call. The machine candies take their colours from CandyColor instead
// of a literal, so they follow any change made there.
std::vector<ItemLook> Looks() {
  return {
      {ChocoType::Dulcett, [] { return Bar(Color::FromHex(0x5B3420)); }},
      {ChocoType::Dulcett_White, [] { return Bar(Color::FromHex(0xF4EAD8)); }},
      {ChocoType::Glimms, [] { return Praline(Color::FromHex(0x7A4128)); }},
      {ChocoType::Glimms_White, [] { return Praline(Color::FromHex(0xFBF3E6)); }},
      {ChocoType::Brolas, [] { return GiftBox(Color::FromHex(0xE2733A), Color::FromHex(0xFFE08A)); }},
      {ChocoType::Brolas_Star, [] { return StarBox(Color::FromHex(0xF2B632)); }},
      {ChocoType::Brolas_Bundle, [] { return GiftBox(Color::FromHex(0xB7415B), Color::FromHex(0xFFD9E1)); }},
      {ChocoType::MiniChoco_Dulcett, [] { return Mini(Color::FromHex(0x6E3F25)); }},
      {ChocoType::MiniChoco_Dulcett_White, [] { return Mini(Color::FromHex(0xF1E6D2)); }},
      {ChocoType::MiniChoco_Glimms, [] { return MiniBall(Color::FromHex(0x8E4B2C)); }},
      {ChocoType::MiniChoco_Glimms_White, [] { return MiniBall(Color::FromHex(0xFFF6EA)); }},
      {ChocoType::MiniChoco_Brola, [] { return MeshBuilder::Sphere(0.06f, 8, 5, Color::FromHex(0xD94B5B)); }},
      {ChocoType::MiniChoco_Brola_Heart, [] { return MiniHeart(Color::FromHex(0xF06C93)); }},
      {ChocoType::MiniChoco_Brola_Silver, [] { return MiniKiss(Color::FromHex(0xC9CED6)); }},
      {ChocoType::Machine_Dulcett, [] { return Gumball(CandyColor(ChocoType::Machine_Dulcett)); }},
      {ChocoType::Machine_Dulcett_White, [] { return Gumball(CandyColor(ChocoType::Machine_Dulcett_White)); }},
      {ChocoType::Machine_Glimms, [] { return Lentil(CandyColor(ChocoType::Machine_Glimms)); }},
      {ChocoType::Machine_Glimms_White, [] { return Lentil(CandyColor(ChocoType::Machine_Glimms_White)); }},
      {ChocoType::Machine_Brola, [] { return Gumball(CandyColor(ChocoType::Machine_Brola)); }},
      {ChocoType::Machine_Brola_Heart, [] { return Gumball(CandyColor(ChocoType::Machine_Brola_Heart)); }},
      {ChocoType::Machine_Brola_Silver, [] { return Lentil(CandyColor(ChocoType::Machine_Brola_Silver)); }},
      {ChocoType::Money,
       [] {
         return MeshBuilder::Box({0.3f, 0.04f, 0.16f}, Color::FromHex(0x4CB86A));
       }},
      {ChocoType::HotChocoCup, [] { return MeshBuilder::Cylinder(0.09f, 0.18f, 10, Color::FromHex(0xFFFFFF)); }},
      {ChocoType::Trash,
       [] {
         return MeshBuilder::Box({0.18f, 0.06f, 0.14f}, Color::FromHex(0xA9A49A));
       }},
  };
}

/// The template an item kind is registered under.
std::string ItemTemplateName(ChocoType kind) {
  // Money is registered under this fixed name whatever ToString gives for it; its mesh name still
  // goes through ToString.
  return std::string(kind == ChocoType::Money ? "Money" : ToString(kind));
}

}  // namespace

std::string ItemMeshName(ChocoType kind) { return "Mesh_" + std::string(ToString(kind)); }

void RegisterItemArt(Engine::Application& app) {
  // The library is created only if no one has set it yet, so meshes registered by others stay in
  // place.
  ItemMeshLibrary* meshes = app.Services().Find<ItemMeshLibrary>();
  if (!meshes) meshes = &app.Services().Set(std::make_unique<ItemMeshLibrary>());
  for (const ItemLook& look : Looks()) {
    // Each call builds and registers the meshes again, but a template already present under the
    // name is left alone, together with the mesh it was first given.
    const Engine::MeshPtr mesh = look.makeMesh();
    meshes->Register(ItemMeshName(look.kind), mesh);
    const std::string name = ItemTemplateName(look.kind);
    if (!app.Templates().Find(name)) RegisterItemTemplate(app.Templates(), name, look.kind, mesh);
  }
  if (!app.Templates().Find(BoxTemplateName)) {
    // The box borrows a mini's kind because a template needs one. Its mesh goes to the template
    // alone and not into the library, so ItemArtNames lists the box among the templates only.
    RegisterItemTemplate(app.Templates(), std::string(BoxTemplateName), ChocoType::MiniChoco_Dulcett,
                         MeshBuilder::RoundedBox({0.28f, 0.16f, 0.22f}, 0.02f, 1, Color::FromHex(0xD8B07A)));
  }
}

// Must stay in step with RegisterItemArt: a name listed here but not registered would pass the
// check of the item definitions and then be missing when used.
KnownNames ItemArtNames() {
  KnownNames names;
  for (const ItemLook& look : Looks()) {
    names.meshes.insert(ItemMeshName(look.kind));
    names.templates.insert(ItemTemplateName(look.kind));
  }
  names.templates.insert(std::string(BoxTemplateName));
  // Every stage registers the customers' cup with its customers, before any item is made.
  names.templates.insert(std::string(CustomerCupTemplateName));
  return names;
}

}  // namespace Tavrin
