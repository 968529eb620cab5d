/*
 * Assembles the player in code: physics body, model, animation, controller, hand slots, cart and
 * two canvases that face the camera. BuildPlayer creates the root and its components first, since
 * the builders for the hands and canvases store what they make in the PlayerController's fields;
 * BuildCart returns its cart for the caller to assign. Slot counts come from PlayData and
 * PlayerStat, so hands and cart layouts follow the configured carrying capacity. The whole
 * assembly runs between BeginConstruction and EndConstruction, with the controller's references
 * filled in before the latter.
 */
#include "game/player/PlayerBuilder.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Application.h"
#include "engine/physics/CircleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/data/Const.h"
#include "game/data/PlayData.h"
#include "game/floor/Cart.h"
#include "game/floor/CartObject.h"
#include "game/player/CarryPlaces.h"
#include "game/player/CharacterModel.h"
#include "game/player/MiniChocoBundle.h"
#include "game/player/OnHandObject.h"
#include "game/player/PlayableCanvasHelper.h"
#include "game/player/PlayerController.h"
#include "game/player/PlayerStat.h"
#include "game/player/WalkAnimation.h"
#include "game/shell/AnimationPlayer.h"

namespace Tavrin {

namespace {

using Data::PlayData;
using Engine::Vector3;

constexpr float CartShownScale = 1.6f;  ///< The cart pops to this scale when shown.
// Canvas sizes are given in pixels and scaled by this: the badge's 150 x 64 becomes 0.9 x 0.384 m.
constexpr float CanvasMetresPerPixel = 0.006f;
constexpr int32_t CartColumns = 2;
constexpr int32_t CartRows = 2;
constexpr float CartLayerHeight = 0.2f;  ///< [m, at the shown scale]

/// The column of hand slots in front of the body, one step h apart.
void BuildHandSlots(Engine::Scene& scene, PlayerController& player, Engine::GameObject& root, const PlayerLook& look,
                    int32_t slotCount) {
  // Slightly above half the body's height and 0.22 beyond its radius, so the column stands clear
  // of the body.
  Engine::GameObject& handParent =
      scene.CreateChild("OnHandParent", root.GetTransform(), {0.0f, look.bodyHeight * 0.55f, look.bodyRadius + 0.22f});
  player.onHandParent = handParent.GetTransform();
  for (int32_t n = 0; n < slotCount; ++n) {
    Engine::GameObject& slot = scene.CreateChild("OnHandObject_" + std::to_string(n), handParent.GetTransform(),
                                                 {0.0f, look.handSlotStep * static_cast<float>(n), 0.0f});
    auto& hand = slot.AddComponent<OnHandObject>();
    Engine::GameObject& standard = scene.CreateChild("Standard", slot.GetTransform(), Vector3::Zero());
    Engine::GameObject& mini = scene.CreateChild("Mini", slot.GetTransform(), Vector3::Zero());
    hand.standardObjectTrans = standard.GetTransform();
    hand.miniTrans = BuildBundlePlaces(scene, mini, 0.09f);
    // Both lists grow together: index n means the same slot node in each, counted from the bottom
    // up.
    player.onHandObjectTrans.emplace_back(hand);
    player.onHand.emplace_back(slot.GetTransform());
  }
}

/// The cart: a basket and a handle, and one layout per carrying level (slots of that level's
/// capacity, filled in 2 x 2 layers). Authored at 1 / CartShownScale, the scale it pops to.
Cart& BuildCart(Engine::Scene& scene, Engine::GameObject& root, const PlayerLook& look) {
  // 1 / 1.6 is 0.625, so the basket top of 0.45 is authored at about 0.28 and measures 0.45 again
  // at the shown scale. A new length inside the cart needs this factor too.
  const float unit = 1.0f / CartShownScale;
  // The offset from the player is not multiplied by unit, because scaling the cart node does not
  // move the node itself.
  Engine::GameObject& cartNode = scene.CreateChild("Cart", root.GetTransform(), {0.0f, 0.0f, look.bodyRadius + 0.6f});
  auto& cart = cartNode.AddComponent<Cart>();

  // Two slot spacings plus a margin of 0.06 on either side, measured at the shown scale.
  const float width = (look.cartSlotSpacing * CartColumns + 0.12f) * unit;
  const float depth = (look.cartSlotSpacing * CartRows + 0.12f) * unit;
  const float basketTop = 0.45f * unit;
  std::vector<Engine::MeshPart> parts;
  parts.push_back({Engine::MeshBuilder::Box({width, 0.05f * unit, depth}), {0.0f, basketTop - 0.2f * unit, 0.0f}});
  // Each wall is 0.2 high and centred 0.1 below the rim, so it reaches from the basket's floor up
  // to basketTop.
  parts.push_back(
      {Engine::MeshBuilder::Box({width, 0.2f * unit, 0.03f * unit}), {0.0f, basketTop - 0.1f * unit, depth * 0.5f}});
  parts.push_back(
      {Engine::MeshBuilder::Box({width, 0.2f * unit, 0.03f * unit}), {0.0f, basketTop - 0.1f * unit, -depth * 0.5f}});
  parts.push_back(
      {Engine::MeshBuilder::Box({0.03f * unit, 0.2f * unit, depth}), {width * 0.5f, basketTop - 0.1f * unit, 0.0f}});
  parts.push_back(
      {Engine::MeshBuilder::Box({0.03f * unit, 0.2f * unit, depth}), {-width * 0.5f, basketTop - 0.1f * unit, 0.0f}});
  // Turned 90 degrees about z so that the bar lies across the cart. Negative z is the side nearer
  // the player, as the cart stands in front of the body.
  parts.push_back({Engine::MeshBuilder::Cylinder(0.02f * unit, width, 8),
                   {0.0f, basketTop + 0.25f * unit, -depth * 0.5f - 0.08f * unit},
                   Engine::Quaternion::Euler(0.0f, 0.0f, 90.0f)});
  // The sign pairs give four wheels, each 40% of the width and depth from the middle. Their centre
  // height equals their radius, so they rest at the cart node's own height.
  for (const float side : {-1.0f, 1.0f}) {
    for (const float end : {-1.0f, 1.0f}) {
      parts.push_back({Engine::MeshBuilder::Sphere(0.06f * unit, 10, 6),
                       {side * width * 0.4f, 0.06f * unit, end * depth * 0.4f},
                       Engine::Quaternion::Identity(),
                       Vector3::One(),
                       Engine::Color::FromHex(0x30343A)});
    }
  }
  Engine::GameObject& body = scene.CreateChild("CartBody", cartNode.GetTransform(), Vector3::Zero());
  AddColouredMesh(body, Engine::MeshBuilder::Compose("PlayerCart", parts), look.cartColor);

  const int32_t maxLevel = std::max(0, PlayData::AbilityData::PlayerStackMaxLevel());
  // The bound is inclusive: a maximum level of 3 makes four layouts, and a negative one still
  // makes the layout for level 0.
  for (int32_t level = 0; level <= maxLevel; ++level) {
    // A temporary stat used only to ask what this level can carry; the player's own stat is not
    // touched.
    PlayerStat stat;
    stat.StatUpStack(level);
    // The floor is 0.05 thick and centred 0.2 below the rim, so its upper face is 0.175 below. At
    // 0.17 the lowest slots start just above it.
    Engine::GameObject& layoutNode = scene.CreateChild("CartLevel_" + std::to_string(level), cartNode.GetTransform(),
                                                       {0.0f, basketTop - 0.17f * unit, 0.0f});
    auto& layout = layoutNode.AddComponent<CartLevel>();
    const int32_t perLayer = CartColumns * CartRows;
    for (int32_t slot = 0; slot < std::max(0, stat.Stack()); ++slot) {
      // Slot 5 has inLayer 1: column 1, row 0, in layer 1. That puts it half a spacing to the
      // right, half a spacing towards the player and 0.2 up, each times unit.
      const int32_t inLayer = slot % perLayer;
      const Vector3 position{(static_cast<float>(inLayer % CartColumns) - 0.5f) * look.cartSlotSpacing * unit,
                             static_cast<float>(slot / perLayer) * CartLayerHeight * unit,
                             (static_cast<float>(inLayer / CartColumns) - 0.5f) * look.cartSlotSpacing * unit};
      Engine::GameObject& slotNode =
          scene.CreateChild("CartObject_" + std::to_string(slot), layoutNode.GetTransform(), position);
      // The distance within a bundle shrinks with unit as well, so a bundle in the shown cart is
      // spaced like one in the hands, at 0.09.
      layout.cartObjectList.emplace_back(BuildBundlePlaces(scene, slotNode, 0.09f * unit));
    }
    // Appended in level order, so the index in levelObject is the carrying level.
    cart.levelObject.emplace_back(layout);
  }
  // The cart starts hidden, with its layouts already in place beneath it.
  cartNode.SetActive(false);
  return cart;
}

/// A world-space canvas turned to the camera: the helper node faces the camera, the canvas (its
/// child, half a turn about up) shows its readable side.
Engine::Canvas& BuildFacingCanvas(Engine::Scene& scene, Engine::GameObject& helperNode, Engine::Vector2 size) {
  Engine::RectTransform& canvasRect = Engine::RectTransform::Create(scene, "Canvas", &helperNode.GetTransform());
  canvasRect.SetSizeDelta(size);
  Engine::Transform& canvasTransform = canvasRect.GetTransform();
  canvasTransform.SetLocalEulerAngles({0.0f, 180.0f, 0.0f});
  canvasTransform.SetLocalScale(Vector3::One() * CanvasMetresPerPixel);
  auto& canvas = canvasRect.GetGameObject().AddComponent<Engine::Canvas>(Engine::CanvasRenderMode::WorldSpace);
  auto& helper = helperNode.AddComponent<PlayableCanvasHelper>();
  helper.canvas = canvas;
  return canvas;
}

// Makes a child that fills its parent: anchors on opposite corners and a size delta of 0 leave no
// size of its own, so backgrounds and labels follow the size given to the canvas.
Engine::RectTransform& Stretched(Engine::Scene& scene, std::string name, Engine::Transform& parent) {
  Engine::RectTransform& rect = Engine::RectTransform::Create(scene, std::move(name), &parent);
  rect.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
  rect.SetSizeDelta({0.0f, 0.0f});
  return rect;
}

void BuildBadge(Engine::Scene& scene, PlayerController& player, Engine::GameObject& root, const PlayerLook& look) {
  Engine::GameObject& badge = scene.CreateChild("MaxBadge", root.GetTransform(), {0.0f, look.bodyHeight + 0.8f, 0.0f});
  Engine::Canvas& canvas = BuildFacingCanvas(scene, badge, {150.0f, 64.0f});
  Engine::RectTransform& background = Stretched(scene, "Background", canvas.GetTransform());
  background.GetGameObject().AddComponent<Engine::Image>(Engine::Sprite::RoundedRectangle(24.0f),
                                                         Engine::Color::FromHex(0xE0302A));
  Engine::RectTransform& label = Stretched(scene, "Text", canvas.GetTransform());
  auto& text = label.GetGameObject().AddComponent<Engine::Text>("MAX", 48.0f);
  text.SetBold(true);
  player.maxObject = badge;
}

void BuildCapacityCanvas(Engine::Scene& scene, PlayerController& player, Engine::GameObject& root,
                         const PlayerLook& look) {
  // Its centre is 0.45 above the badge's. The two half heights are 0.144 and 0.192, together
  // 0.336, so the canvases do not overlap when upright; enlarging either one uses up that gap.
  Engine::GameObject& holder =
      scene.CreateChild("PercentCanvas", root.GetTransform(), {0.0f, look.bodyHeight + 1.25f, 0.0f});
  Engine::Canvas& canvas = BuildFacingCanvas(scene, holder, {180.0f, 48.0f});
  Engine::RectTransform& background = Stretched(scene, "Background", canvas.GetTransform());
  background.GetGameObject().AddComponent<Engine::Image>(Engine::Sprite::RoundedRectangle(20.0f),
                                                         Engine::Color(0.1f, 0.1f, 0.1f, 0.6f));
  Engine::RectTransform& label = Stretched(scene, "PercentText", canvas.GetTransform());
  player.percentText = label.GetGameObject().AddComponent<Engine::Text>("", 36.0f);
  player.percentCanvas = canvas;
}

/// Idle, walking and carrying walk; the model bobs while walking.
std::shared_ptr<const Engine::AnimatorController> WalkController() {
  return MakeWalkController("Player", 0.09f, 0.05f);
}

void BuildModel(Engine::Scene& scene, Engine::GameObject& root, const PlayerLook& look) {
  const CharacterModel character =
      BuildCharacterModel(scene, root, look.bodyRadius, look.bodyHeight, look.bodyColor, look.headColor);
  Engine::GameObject& head = character.head;
  const float headRadius = character.headRadius;
  // A cap's peak shows which way the player faces.
  Engine::GameObject& peak =
      scene.CreateChild("CapPeak", head.GetTransform(), {0.0f, headRadius * 0.45f, headRadius * 0.75f});
  AddColouredMesh(peak, Engine::MeshBuilder::Box({headRadius * 1.2f, 0.05f, headRadius * 0.7f}), look.bodyColor);
}

}  // namespace

PlayerController& BuildPlayer(Engine::Scene& scene, const PlayerLook& look) {
  Engine::Application& app = scene.App();
  app.BeginConstruction();
  Engine::GameObject& root = scene.CreateGameObject("Player");
  root.SetTag(std::string(Const::Key::Player));
  root.GetTransform().SetPosition(look.position);

  auto& body = root.AddComponent<Engine::Rigidbody>();
  body.SetBodyType(Engine::RigidbodyType::Dynamic);
  // Contacts may push the player across the floor, but the solver can neither lift the body nor
  // tip or turn it.
  body.SetConstraints(Engine::RigidbodyConstraints::FreezePositionY | Engine::RigidbodyConstraints::FreezeRotation);
  root.AddComponent<Engine::CircleCollider>().SetRadius(look.bodyRadius);

  BuildModel(scene, root, look);
  auto& animator = root.AddComponent<Engine::Animator>();
  animator.SetController(WalkController());
  auto& animation = root.AddComponent<AnimationPlayer>();
  animation.animator = animator;

  auto& player = root.AddComponent<PlayerController>();
  player.rigid = body;
  player.aniPlayer = animation;
  // Measured at the highest carrying level, so the slots built now also suffice after the capacity
  // upgrades.
  PlayerStat top;
  top.StatUpStack(std::max(0, PlayData::AbilityData::PlayerStackMaxLevel()));
  // A positive handSlotCount in the look is taken as it is, even when below the capacity.
  // Otherwise the largest value wins: a hand maximum of 4 and a top capacity of 10 give 10 slots,
  // and two zeros still give 1.
  const int32_t slotCount =
      look.handSlotCount > 0 ? look.handSlotCount : std::max({PlayData::PlayerData::OnHandMaxCount(), top.Stack(), 1});
  BuildHandSlots(scene, player, root, look, slotCount);
  player.cart = BuildCart(scene, root, look);
  BuildBadge(scene, player, root, look);
  BuildCapacityCanvas(scene, player, root, look);
  app.EndConstruction();
  return player;
}

}  // namespace Tavrin
