/*
 * Registers factories for the customer and its two carrying containers, and builds the spawner
 * that uses the customer template. Each factory makes a complete object when the registry runs it:
 * visible mesh or body first, then the component that drives it, with references to the child
 * objects it needs. The containers list their item places in their Cup component, while a customer
 * gets its body from BuildAgentBody and its balloon from BuildBalloon. The templates have to be
 * registered before BuildCustomerSpawner unless the layout brings its own customer template, since
 * the lookup by name happens while the spawner is built.
 */
#include "game/agents/AgentBuilders.h"

#include <array>
#include <cmath>
#include <memory>
#include <string>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/agents/AgentBody.h"
#include "game/agents/Cup.h"
#include "game/agents/CustomerAI.h"
#include "game/agents/CustomerSpawnManager.h"
#include "game/data/Const.h"
#include "game/player/PlayableCanvasHelper.h"

namespace Tavrin {

namespace {

using Engine::Color;
using Engine::MeshBuilder;
using Engine::Vector3;

// The balloon is laid out in pixels and scaled down as a whole: 110 pixels * 0.006 gives a bubble
// 0.66 m across.
constexpr float kCanvasMetresPerPixel = 0.006f;
constexpr float kBalloonPixels = 110.0f;
constexpr float kBoxWidth = 0.34f;   ///< [m]
constexpr float kBoxDepth = 0.26f;   ///< [m]
constexpr float kBoxHeight = 0.12f;  ///< [m]
constexpr float kCupRadius = 0.11f;  ///< [m]
constexpr float kCupHeight = 0.16f;  ///< [m]

/// Shirts customers come in, one after another.
constexpr std::array<uint32_t, 8> kShirtColors{0xE4572E, 0x29A3D6, 0xF2C14E, 0x9B5DE5,
                                               0x43AA8B, 0xF15BB5, 0x577590, 0xFF8C42};

// Anchors on the parent's opposite corners with no size difference make the element cover its
// parent exactly, so the bubble follows the canvas size without a size of its own.
Engine::RectTransform& Stretched(Engine::Scene& scene, std::string name, Engine::Transform& parent) {
  Engine::RectTransform& rect = Engine::RectTransform::Create(scene, std::move(name), &parent);
  rect.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
  rect.SetSizeDelta({0.0f, 0.0f});
  return rect;
}

/// The balloon: a white bubble with the wished item's picture, turned to the camera. Returns the
/// picture; the balloon's object is node.
Engine::Image& BuildBalloon(Engine::Scene& scene, Engine::GameObject& node) {
  Engine::RectTransform& canvasRect = Engine::RectTransform::Create(scene, "Canvas", &node.GetTransform());
  canvasRect.SetSizeDelta({kBalloonPixels, kBalloonPixels});
  Engine::Transform& canvasTransform = canvasRect.GetTransform();
  canvasTransform.SetLocalEulerAngles({0.0f, 180.0f, 0.0f});  // Read from the camera's side.
  canvasTransform.SetLocalScale(Vector3::One() * kCanvasMetresPerPixel);
  auto& canvas = canvasRect.GetGameObject().AddComponent<Engine::Canvas>(Engine::CanvasRenderMode::WorldSpace);
  node.AddComponent<PlayableCanvasHelper>().canvas = canvas;

  Engine::RectTransform& bubble = Stretched(scene, "Bubble", canvasTransform);
  bubble.GetGameObject().AddComponent<Engine::Image>(Engine::Sprite::Circle(), Color::White());
  // Created after the bubble, because later siblings are in front; the other way round the white
  // circle would cover the picture. At 77 of 110 pixels it leaves a white rim.
  Engine::RectTransform& picture = Engine::RectTransform::Create(scene, "Image", &canvasTransform);
  picture.SetSizeDelta({kBalloonPixels * 0.7f, kBalloonPixels * 0.7f});
  auto& image = picture.GetGameObject().AddComponent<Engine::Image>();
  image.ReserveTextureName();  // The wish changes in play.
  return image;
}

Engine::GameObject& BuildCustomer(Engine::Scene& scene, Color shirt) {
  Engine::Application& app = scene.App();
  // BuildAgentBody opens and closes a batch of its own inside this one. This outer batch stays
  // open until the customer is wired and its balloon hidden, so both calls must remain paired
  // around all of that.
  app.BeginConstruction();
  AgentLook look;
  look.name = std::string(Const::Key::Customer);
  look.bodyColor = shirt;
  // Scaling the three channels alike gives a darker shade of the shirt, so each customer's cap
  // matches its clothes.
  look.capColor = Color(shirt.r * 0.6f, shirt.g * 0.6f, shirt.b * 0.6f);
  const AgentBody body = BuildAgentBody(scene, look);
  Engine::GameObject& root = body.root;
  root.SetTag(std::string(Const::Key::Customer));

  // With the default body height of 1.2 m the balloon's centre is 2.15 m above the root, which
  // leaves room for the head and cap.
  Engine::GameObject& balloon =
      scene.CreateChild("Balloon", root.GetTransform(), {0.0f, look.bodyHeight + 0.95f, 0.0f});
  Engine::Image& picture = BuildBalloon(scene, balloon);

  auto& customer = root.AddComponent<CustomerAI>();
  WireAgent(customer, body);
  customer.canvasObject = balloon;
  customer.image = picture;
  balloon.SetActive(false);
  app.EndConstruction();
  return root;
}

}  // namespace

const Engine::Template& RegisterCustomerBoxTemplate(Engine::TemplateRegistry& templates, int32_t places) {
  // Zero or negative counts become one place, so a container is never built without room for an
  // item.
  const int32_t count = places > 0 ? places : 1;
  // One mesh for every box: copies made in play upload nothing new.
  constexpr float wall = 0.015f;
  std::vector<Engine::MeshPart> parts;
  // Raised by half its thickness so that the underside lies at height 0, the object's origin; the
  // walls below are raised by half their height for the same reason.
  parts.push_back({MeshBuilder::Box({kBoxWidth, wall, kBoxDepth}), {0.0f, wall * 0.5f, 0.0f}});
  // Each pass adds one long wall and one short wall on the same side of the centre, so two passes
  // close the box.
  for (const float side : {-1.0f, 1.0f}) {
    parts.push_back(
        {MeshBuilder::Box({kBoxWidth, kBoxHeight, wall}), {0.0f, kBoxHeight * 0.5f, side * kBoxDepth * 0.5f}});
    parts.push_back(
        {MeshBuilder::Box({wall, kBoxHeight, kBoxDepth}), {side * kBoxWidth * 0.5f, kBoxHeight * 0.5f, 0.0f}});
  }
  const Engine::MeshPtr mesh = MeshBuilder::Compose("CustomerBox", parts);
  // The count and mesh are captured by value because the factory runs after this function has
  // returned.
  return templates.Register("Box", [count, mesh](Engine::Scene& scene) -> Engine::GameObject& {
    Engine::GameObject& object = scene.CreateGameObject("Box");
    const Color cardboard = Color::FromHex(0xD8B07A);
    object.AddComponent<Engine::MeshRenderer>(mesh, Engine::Material{cardboard});
    auto& cup = object.AddComponent<Cup>();
    cup.key = ChocoType::MiniChoco_Dulcett;
    // Places in a grid of two rows, filling the box from one end.
    const int32_t columns = (count + 1) / 2;
    // With 4 places there are 2 columns: x is -0.12 or 0.12, and z is -0.065 for places 0 and 1,
    // 0.065 for 2 and 3. An odd count leaves the second row one short. One or two places give a
    // single column, where x is fixed at 0 because the formula would divide by zero.
    for (int32_t i = 0; i < count; ++i) {
      const float x =
          columns > 1 ? (static_cast<float>(i % columns) / static_cast<float>(columns - 1) - 0.5f) * (kBoxWidth - 0.1f)
                      : 0.0f;
      const float z = count > 1 ? (i < columns ? -0.25f : 0.25f) * kBoxDepth : 0.0f;
      Engine::GameObject& place =
          scene.CreateChild("Place_" + std::to_string(i), object.GetTransform(), {x, wall + 0.04f, z});
      cup.transList.emplace_back(place.GetTransform());
    }
    return object;
  });
}

const Engine::Template& RegisterCustomerCupTemplate(Engine::TemplateRegistry& templates, int32_t places) {
  const int32_t count = places > 0 ? places : 1;
  return templates.Register(std::string(CustomerCupTemplateName), [count](Engine::Scene& scene) -> Engine::GameObject& {
    Engine::GameObject& object = scene.CreateGameObject(std::string(CustomerCupTemplateName));
    // A striped paper cup; the candies heap on its open top, where the camera sees them.
    const Color paper = Color::FromHex(0xFFF4F8);
    const Color stripe = Color::FromHex(0xF07AA0);
    std::vector<Engine::MeshPart> parts;
    parts.push_back(
        {MeshBuilder::Cylinder(kCupRadius * 0.85f, kCupHeight, 12, paper), {0.0f, kCupHeight * 0.5f, 0.0f}});
    // The bands are slightly wider than the cup (0.88 against 0.85 of the radius), otherwise they
    // would be hidden inside its wall.
    for (const float height : {0.3f, 0.7f}) {
      parts.push_back({MeshBuilder::Cylinder(kCupRadius * 0.88f, kCupHeight * 0.14f, 12, stripe),
                       {0.0f, kCupHeight * height, 0.0f}});
    }
    parts.push_back({MeshBuilder::Cylinder(kCupRadius, 0.02f, 12, paper), {0.0f, kCupHeight, 0.0f}});
    // The colours are given to the parts themselves, since paper and stripes share one mesh, so no
    // material colour is passed here as it is for the box.
    object.AddComponent<Engine::MeshRenderer>(MeshBuilder::Compose("CandyCup", parts));
    auto& cup = object.AddComponent<Cup>();
    cup.key = ChocoType::Machine_Dulcett;
    // Places in a ring on the top, the candies touching each other.
    for (int32_t i = 0; i < count; ++i) {
      // With 4 places the angles are 0, 90, 180 and 270 degrees on a ring of 0.0495 m, which puts
      // neighbours about 0.07 m apart. A single place sits in the centre instead.
      const float angle = 6.2831853f * static_cast<float>(i) / static_cast<float>(count);
      const float ring = count > 1 ? kCupRadius * 0.45f : 0.0f;
      Engine::GameObject& place =
          scene.CreateChild("Place_" + std::to_string(i), object.GetTransform(),
                            {ring * std::cos(angle), kCupHeight + 0.04f, ring * std::sin(angle)});
      cup.transList.emplace_back(place.GetTransform());
    }
    return object;
  });
}

const Engine::Template& BuildCustomerTemplate(Engine::TemplateRegistry& templates) {
  // Both containers are registered here with their default 4 places, replacing earlier ones of the
  // same name. A stage that wants another count must register its container after this call.
  RegisterCustomerBoxTemplate(templates);
  RegisterCustomerCupTemplate(templates);
  // The counter is shared through a pointer so that it survives between runs of the factory and
  // stays common to all copies of the lambda. The ninth customer has index 8, and 8 % 8 is 0, so
  // the first shirt comes round again. Registering anew starts from the first colour.
  auto copies = std::make_shared<size_t>(0);
  return templates.Register(std::string(Const::Key::Customer), [copies](Engine::Scene& scene) -> Engine::GameObject& {
    const Color shirt = Color::FromHex(kShirtColors[(*copies)++ % kShirtColors.size()]);
    return BuildCustomer(scene, shirt);
  });
}

CustomerSpawnManager& BuildCustomerSpawner(Engine::Scene& scene, const CustomerSpawnerLayout& layout,
                                           Engine::Transform* parent) {
  Engine::Application& app = scene.App();
  ConfigureAgentLayers(scene.Service<Engine::PhysicsWorld>());
  app.BeginConstruction();
  Engine::GameObject& object = scene.CreateGameObject(layout.name, parent);
  object.GetTransform().SetPosition(layout.position);
  auto& spawner = object.AddComponent<CustomerSpawnManager>();
  spawner.customerTemplate =
      layout.customerTemplate ? layout.customerTemplate : app.Templates().Find(Const::Key::Customer);
  spawner.defaultSpawnTime = layout.interval;
  spawner.decreaseRatio = layout.intervalPerTable;
  spawner.minSeconds = layout.shortestInterval;
  spawner.maxCustomerCountPerTable = layout.customersPerTable;
  spawner.mostItemsPerCustomer = layout.mostItemsPerCustomer;
  // A missing template is only logged: the spawner is still finished and returned, with
  // customerTemplate left at nullptr.
  if (!spawner.customerTemplate) Engine::Log::Error("Customer spawner {0}: no \"Customer\" template", layout.name);
  spawner.balloonSprites.push_back(
      {CustomerBalloonSprite::Box, Engine::Sprite::Texture("Icons/Icon_MiniChoco_Dulcett")});
  spawner.balloonSprites.push_back({CustomerBalloonSprite::Cup, Engine::Sprite::Texture("Icons/Icon_HotChocoCup")});
  app.EndConstruction();
  return spawner;
}

}  // namespace Tavrin
