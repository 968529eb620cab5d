/*
 * Fills a scene with a camera, a sun, some meshes, a world-space label and a screen canvas, all
 * made in code. The camera comes first because the world label takes it as its event camera.
 * Places given through OnView follow the diagonal the camera looks along, so they can be read as
 * left, right, near and far. Once built, Bobber moves its box on each Update, and ClickCounter
 * acts when the button's listener calls it.
 */
#include "app/DemoScene.h"

#include <array>
#include <cmath>
#include <string>

#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/DirectionalLight.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace Demo {

namespace {

using namespace Engine;

// BuildWorld reads entries 0 to 4 with a fixed loop count, so the array must not get shorter than
// five.
constexpr std::array<uint32_t, 5> kPastels = {0xF7A8C0, 0x9EDFC8, 0xB9C3F2, 0xFFC9A3, 0xFFE38F};
constexpr Color kCocoa = Color::FromHex(0x6B4632);

/// Floats up and down and turns, each box with its own phase.
class Bobber final : public Component {
 public:
  Bobber(float baseHeight_, float phase_) : baseHeight(baseHeight_), phase(phase_) {}
  void Update() override {
    const auto time = static_cast<float>(GetClock().GameTime());
    Transform& transform = GetTransform();
    Vector3 position = transform.Position();
    // Worked out from the clock and not from the last height, so no error builds up. With a base
    // of 0.8 the centre runs from 0.45 to 1.15, and a box 0.8 tall stays 0.05 above the floor.
    position.y = baseHeight + 0.35f * std::sin(time * 2.0f + phase);
    transform.SetPosition(position);
    // Forty degrees a second is a full turn in nine seconds. The 57 takes the phase from radians
    // to roughly degrees: 1.3 becomes about 74.
    transform.SetEulerAngles({0.0f, time * 40.0f + phase * 57.0f, 0.0f});
  }

 private:
  float baseHeight;
  float phase;
};

/// Counts the button's clicks on its label and gives the button the next pastel each time.
class ClickCounter final : public Component {
 public:
  ClickCounter(Ref<Text> label_, Ref<Image> face_) : label(label_), face(face_) {}
  void Click() {
    ++clicks;
    if (Text* text = label.Get()) text->SetText(clicks == 1 ? "Clicked once" : "Clicked " + std::to_string(clicks) + " times");
    // The button starts with entry 0, so the first click picks entry 1; the fifth gives 5 % 5 = 0
    // and returns to the starting colour.
    if (Image* image = face.Get()) image->SetColor(Color::FromHex(kPastels[static_cast<size_t>(clicks) % kPastels.size()]));
  }

 private:
  Ref<Text> label;
  Ref<Image> face;
  int32_t clicks = 0;
};

GameObject& AddMesh(Scene& scene, const char* name, MeshPtr mesh, Color color, Vector3 position,
                    bool castsShadow) {
  GameObject& object = scene.CreateGameObject(name);
  object.GetTransform().SetPosition(position);
  auto& renderer = object.AddComponent<MeshRenderer>(std::move(mesh), Material{color});
  renderer.SetCastsBlobShadow(castsShadow);
  return object;
}

/// A floor point by where it shows: across the view (right positive) and into it (away positive),
/// for the camera that looks down the diagonal.
Vector3 OnView(float across, float away, float height = 0.0f) {
  // The factor of about 0.707 keeps distances true along the diagonals. OnView(0.6, 2.6) gives x =
  // 3.2 * 0.707 = 2.26 and z = 2.0 * 0.707 = 1.41.
  const float half = std::sqrt(0.5f);
  return {(across + away) * half, height, (away - across) * half};
}

RectTransform& AddRect(Scene& scene, const char* name, Transform& parent, Vector2 anchor, Vector2 position,
                       Vector2 size) {
  RectTransform& rect = RectTransform::Create(scene, name, &parent);
  // Both anchors sit on one point, so the rect does not stretch with its parent, and the position
  // counts from there: anchor {0.5, 1.0} with y = -150 is 150 below the middle of the top edge.
  rect.SetAnchors(anchor, anchor);
  rect.SetSizeDelta(size);
  rect.SetAnchoredPosition(position);
  return rect;
}

void BuildWorld(Scene& scene, Camera& camera) {
  GameObject& sun = scene.CreateGameObject("Sun");
  sun.GetTransform().SetEulerAngles({50.0f, 30.0f, 0.0f});  // From behind the camera's left shoulder.
  sun.AddComponent<DirectionalLight>();

  // The floor is 0.4 thick around -0.2, so its top is at height zero. Single shapes are raised by
  // half their height to stand on it, as the 1.4 tall cone is by 0.7.
  AddMesh(scene, "Floor", MeshBuilder::RoundedBox({11.0f, 0.4f, 11.0f}, 0.18f, 6), Color::FromHex(0xFFF4DE),
          {0.0f, -0.2f, 0.0f}, false);
  // A counter with a cup on it, its long side across the view.
  GameObject& counter = AddMesh(
      scene, "Counter",
      MeshBuilder::Compose("Counter",
                           {{MeshBuilder::RoundedBox({3.2f, 0.2f, 1.2f}, 0.08f, 4), {0.0f, 1.0f, 0.0f}, {}, Vector3::One(),
                             Color::FromHex(0xE8BC90)},
                            {MeshBuilder::RoundedBox({2.9f, 0.9f, 0.9f}, 0.06f, 4), {0.0f, 0.45f, 0.0f}, {}, Vector3::One(),
                             Color::FromHex(0xF2CDA6)}}),
      Color::White(), OnView(0.6f, 2.6f), true);
  // Turns the long x side onto OnView's across axis; the angle has to follow the view's diagonal.
  counter.GetTransform().SetEulerAngles({0.0f, 45.0f, 0.0f});
  // The counter's top is at 1.0 + 0.1 = 1.1, and half the cup's height of 0.36 brings its centre
  // to 1.28.
  AddMesh(scene, "Cup", MeshBuilder::Cylinder(0.2f, 0.36f, 20), Color::White(), OnView(1.4f, 2.6f, 1.28f), true);
  AddMesh(scene, "Cone", MeshBuilder::Cone(0.5f, 1.4f, 24), Color::FromHex(0x9EDFC8), OnView(2.6f, 3.4f, 0.7f), true);
  AddMesh(scene, "Ball", MeshBuilder::Sphere(0.45f, 24, 12), Color::FromHex(0xB9C3F2), OnView(-2.2f, -2.4f, 0.45f), true);

  // A shopkeeper beside the counter: a capsule body with a round head, and a label over it.
  GameObject& keeper = AddMesh(
      scene, "Keeper",
      MeshBuilder::Compose("Keeper", {{MeshBuilder::Capsule(0.38f, 1.3f, 20), {0.0f, 0.65f, 0.0f}, {}, Vector3::One(),
                                       Color::FromHex(0xF7A8C0)},
                                      {MeshBuilder::Sphere(0.3f, 20, 10), {0.0f, 1.55f, 0.0f}, {}, Vector3::One(),
                                       Color::FromHex(0xFFE0C2)}}),
      Color::White(), OnView(-1.7f, 2.4f), true);

  for (size_t i = 0; i < 5; ++i) {
    const float angle = static_cast<float>(i) / 5.0f * 2.0f * Mathf::Pi + 0.6f;
    const Vector3 position = OnView(std::cos(angle) * 2.3f, std::sin(angle) * 1.6f - 0.6f, 0.8f);
    GameObject& box = AddMesh(scene, "Box", MeshBuilder::RoundedBox({0.8f, 0.8f, 0.8f}, 0.12f, 6),
                              Color::FromHex(kPastels[i]), position, true);
    // The base height repeats the 0.8 of the position above, because Bobber overwrites y from its
    // first update. Phases 1.3 radians apart keep the boxes out of step.
    box.AddComponent<Bobber>(0.8f, static_cast<float>(i) * 1.3f);
  }

  GameObject& labelRoot = RectTransform::Create(scene, "KeeperLabel").GetGameObject();
  Canvas& labelCanvas = labelRoot.AddComponent<Canvas>(CanvasRenderMode::WorldSpace);
  labelCanvas.SetEventCamera(&camera);
  // Worked out once, and the label is not a child of the keeper: moving the keeper later would
  // leave the label behind.
  labelRoot.GetTransform().SetPosition(keeper.GetTransform().Position() + Vector3{0.0f, 2.45f, 0.0f});
  // Shrinks the large UI units to world size: 360 * 0.006 makes the label 2.16 wide, and 110 *
  // 0.006 makes it 0.66 high.
  labelRoot.GetTransform().SetLocalScale({0.006f, 0.006f, 0.006f});
  labelRoot.GetComponent<RectTransform>()->SetSizeDelta({360.0f, 110.0f});
  RectTransform& badge = AddRect(scene, "Badge", labelRoot.GetTransform(), {0.5f, 0.5f}, {0, 0}, {360, 110});
  badge.GetGameObject().AddComponent<Image>(Sprite::RoundedRectangle(55.0f), Color::FromHex(0xFFFFFF, 0.92f));
  RectTransform& labelText = AddRect(scene, "Text", badge.GetTransform(), {0.5f, 0.5f}, {0, 0}, {360, 110});
  auto& text = labelText.GetGameObject().AddComponent<Text>("Welcome!", 60.0f);
  text.SetColor(kCocoa);
  text.SetBold(true);
}

void BuildScreenUi(Scene& scene) {
  GameObject& root = RectTransform::Create(scene, "Canvas").GetGameObject();
  root.AddComponent<Canvas>();
  Transform& canvas = root.GetTransform();

  RectTransform& title = AddRect(scene, "Title", canvas, {0.5f, 1.0f}, {0, -150}, {760, 150});
  title.GetGameObject().AddComponent<Image>(Sprite::RoundedRectangle(75.0f), Color::FromHex(0xFFFFFF, 0.9f));
  RectTransform& titleText = AddRect(scene, "TitleText", title.GetTransform(), {0.5f, 0.5f}, {0, 0}, {760, 150});
  auto& heading = titleText.GetGameObject().AddComponent<Text>("Tavrin engine demo", 62.0f);
  heading.SetColor(kCocoa);
  heading.SetBold(true);

  RectTransform& coin = AddRect(scene, "Coin", canvas, {0.0f, 1.0f}, {130, -360}, {130, 130});
  coin.GetGameObject().AddComponent<Image>(Sprite::Circle(), Color::FromHex(0xFFD36E));
  RectTransform& ring = AddRect(scene, "Ring", coin.GetTransform(), {0.5f, 0.5f}, {0, 0}, {100, 100});
  auto& fill = ring.GetGameObject().AddComponent<Image>(Sprite::Ring(14.0f), Color::FromHex(0xE59A3A));
  fill.SetType(ImageType::Filled);
  fill.SetFillMethod(FillMethod::Radial360);
  fill.SetFillOrigin(FillOrigin::RadialTop);
  fill.SetFillAmount(0.7f);

  RectTransform& button = AddRect(scene, "Button", canvas, {0.5f, 0.0f}, {0, 260}, {620, 170});
  auto& face = button.GetGameObject().AddComponent<Image>(Sprite::RoundedRectangle(85.0f), Color::FromHex(kPastels[0]));
  RectTransform& buttonText = AddRect(scene, "Label", button.GetTransform(), {0.5f, 0.5f}, {0, 0}, {620, 170});
  auto& label = buttonText.GetGameObject().AddComponent<Text>("Tap me", 64.0f);
  label.SetColor(kCocoa);
  label.SetBold(true);
  auto& counter = button.GetGameObject().AddComponent<ClickCounter>(Ref<Text>(label), Ref<Image>(face));
  // The counter is added before this so the listener can refer to it. The listener holds a Ref and
  // checks it, so a click without a living counter does nothing.
  button.GetGameObject().AddComponent<Button>().OnClick().AddListener([ref = Ref<ClickCounter>(counter)] {
    if (ClickCounter* target = ref.Get()) target->Click();
  });
}

}  // namespace

void BuildDemoScene(Scene& scene) {
  GameObject& cameraObject = scene.CreateGameObject("Main Camera");
  cameraObject.SetTag(std::string(Camera::MainCameraTag));
  Camera& camera = cameraObject.AddComponent<Camera>();
  camera.SetFieldOfView(38.0f);
  camera.SetBackgroundColor(Color::FromHex(0xFDEBD3));
  const Quaternion view = Quaternion::Euler(45.0f, 45.0f, 0.0f);
  cameraObject.GetTransform().SetRotation(view);
  // Backs the camera 19 units from its target against its own view direction, so the target stays
  // in the middle of the picture whatever the rotation, and the 19 changes only the distance.
  cameraObject.GetTransform().SetPosition(OnView(0.0f, 0.6f, 0.6f) - view * Vector3::Forward() * 19.0f);
  BuildWorld(scene, camera);
  BuildScreenUi(scene);
}

}  // namespace Demo
