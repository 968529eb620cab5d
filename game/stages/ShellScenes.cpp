/*
 * Builds the two scenes that come before the stages, and the list that puts all scenes in order.
 * The start scene creates the objects marked to be kept across scenes (stage data, sound, haptics,
 * curtain) along with the starter, which is not marked. The splash scene holds only its own
 * canvas. Small helpers make the full-screen canvases, stretched elements and centred labels both
 * scenes are put together from.
 */
#include "game/stages/ShellScenes.h"

#include "engine/audio/AudioClipLibrary.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/audio/GlobalSoundManager.h"
#include "game/audio/HapticManager.h"
#include "game/audio/SoundResourceTable.h"
#include "game/data/Const.h"
#include "game/data/GameContent.h"
#include "game/shell/Curatin.h"
#include "game/shell/DeviceSettings.h"
#include "game/shell/GlobalDataManager.h"
#include "game/shell/StartUp.h"
#include "game/ui/PanelFit.h"

namespace Tavrin {

namespace {

constexpr Engine::Color kCurtainColor = Engine::Color::FromHex(0x3B2416);
constexpr Engine::Color kSplashBackground = Engine::Color::FromHex(0xFFF1DC);
constexpr Engine::Color kSplashTitle = Engine::Color::FromHex(0x5A3220);
constexpr Engine::Color kSplashAccent = Engine::Color::FromHex(0xC97B3D);
/// The splash's badge and texts with a margin on each side. [reference pixels]
constexpr Engine::Vector2 kSplashContentSize{960.0f, 1000.0f};

// With the anchors on the parent's opposite corners, a size delta of zero means exactly the
// parent's size, so the element follows the window when it is resized.
Engine::RectTransform& Stretched(Engine::Scene& scene, std::string name, Engine::Transform& parent) {
  Engine::RectTransform& element = Engine::RectTransform::Create(scene, std::move(name), &parent);
  element.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
  element.SetSizeDelta({0.0f, 0.0f});
  element.SetAnchoredPosition({0.0f, 0.0f});
  return element;
}

Engine::Text& Label(Engine::Scene& scene, Engine::Transform& parent, std::string text, float size,
                    Engine::Color color, Engine::Vector2 position, bool bold) {
  Engine::RectTransform& element = Engine::RectTransform::Create(scene, "Label", &parent);
  element.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  // The box is taller than the font so a line fits with room to spare: size 56 gives a height of
  // 89.6.
  element.SetSizeDelta({1000.0f, size * 1.6f});
  element.SetAnchoredPosition(position);
  Engine::Text& label = element.GetGameObject().AddComponent<Engine::Text>(text, size);
  label.SetColor(color);
  label.SetBold(bold);
  return label;
}

Engine::GameObject& ScreenCanvas(Engine::Scene& scene, std::string name, int32_t sortingOrder) {
  Engine::RectTransform& root = Engine::RectTransform::Create(scene, std::move(name));
  Engine::Canvas& canvas = root.GetGameObject().AddComponent<Engine::Canvas>(Engine::CanvasRenderMode::ScreenSpaceOverlay);
  canvas.SetSortingOrder(sortingOrder);
  return root.GetGameObject();
}

// The clip library and the game content are both optional here. Without either one, the sound
// objects are still created, but the table is not filled.
void BuildSoundObjects(Engine::Scene& scene) {
  Engine::GameObject& sound = scene.CreateGameObject("GlobalSoundManager");
  sound.AddComponent<KeepAcrossScenes>();
  sound.AddComponent<Manager::GlobalSoundManager>();
  auto& table = sound.AddComponent<SoundResourceTable>();
  table.soundFolderArray = {"Global"};
  const auto* library = scene.App().Services().Find<Engine::AudioClipLibrary>();
  const auto* content = scene.App().Services().Find<GameContent>();
  if (library && content) {
    std::vector<SoundClipName> effects;
    std::vector<SoundClipName> music;
    for (const SoundClipEntry& entry : content->effectClips) effects.push_back({entry.key, entry.clip});
    for (const SoundClipEntry& entry : content->musicClips) music.push_back({entry.key, entry.clip});
    // A failed fill is logged and the scene goes on building, so missing sounds do not keep the
    // game from starting.
    if (!table.FillFromLibrary(*library, effects, music)) {
      Engine::Log::Error("Some game sounds are missing from assets/Sounds; they stay silent");
    }
  }
  Engine::GameObject& haptics = scene.CreateGameObject("HapticManager");
  haptics.AddComponent<KeepAcrossScenes>();
  haptics.AddComponent<HapticManager>();
}

// Sorting order 1000 puts the curtain above the start and splash canvases, which use 0. A new
// overlay that the curtain should cover has to stay below 1000.
void BuildCurtain(Engine::Scene& scene) {
  Engine::GameObject& curtainCanvas = ScreenCanvas(scene, "Curtain", 1000);
  curtainCanvas.AddComponent<KeepAcrossScenes>();
  Engine::RectTransform& fill = Stretched(scene, "Fade", curtainCanvas.GetTransform());
  Engine::Image& fade = fill.GetGameObject().AddComponent<Engine::Image>(Engine::Sprite{}, kCurtainColor);
  auto& curtain = curtainCanvas.AddComponent<Curatin>();
  curtain.fade = fade;
}

}  // namespace

// The stage names are copied into the manager in the order of the scene list, and the run begins
// at index 0, the first stage.
void BuildStartScene(Engine::Scene& scene, const std::vector<std::string>& stageNames) {
  Engine::GameObject& data = scene.CreateGameObject("GlobalDataManager");
  data.AddComponent<KeepAcrossScenes>();
  auto& manager = data.AddComponent<GlobalDataManager>();
  manager.scenes = stageNames;
  manager.curStageIndex = 0;
  BuildSoundObjects(scene);
  BuildCurtain(scene);

  Engine::GameObject& starter = scene.CreateGameObject("ApplicationStarter");
  starter.AddComponent<Common::ApplicationStarter>();
  starter.AddComponent<TargetFrameSetter>();
  starter.AddComponent<NeverSleepSetter>();
  // The start scene is up for a frame: show the splash's background so nothing flashes.
  Engine::GameObject& canvas = ScreenCanvas(scene, "StartCanvas", 0);
  Stretched(scene, "Background", canvas.GetTransform())
      .GetGameObject()
      .AddComponent<Engine::Image>(Engine::Sprite{}, kSplashBackground);
}

// Creation order is drawing order here: the background first, then the content, then the black
// layer over both. Moving the black layer up would leave the badge and texts uncovered when it
// fades in.
void BuildSplashScene(Engine::Scene& scene) {
  Engine::GameObject& canvas = ScreenCanvas(scene, "SplashCanvas", 0);
  Engine::Transform& root = canvas.GetTransform();
  Stretched(scene, "Background", root).GetGameObject().AddComponent<Engine::Image>(Engine::Sprite{}, kSplashBackground);

  // The badge and the texts shrink together on a window narrower than they are.
  Engine::RectTransform& content = Stretched(scene, "Content", root);
  // The size must enclose everything placed below. The badge reaches up to 260 + 210 = 470 and the
  // last text down to about -225, both within the 500 above and below the centre.
  content.GetGameObject().AddComponent<PanelFit>().contentSize = kSplashContentSize;
  Engine::RectTransform& badge = Engine::RectTransform::Create(scene, "Badge", &content.GetTransform());
  badge.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  badge.SetSizeDelta({420.0f, 420.0f});
  badge.SetAnchoredPosition({0.0f, 260.0f});
  badge.GetGameObject().AddComponent<Engine::Image>(Engine::Sprite::Circle(), kSplashAccent);
  Label(scene, badge.GetTransform(), "C", 260.0f, kSplashBackground, {0.0f, 0.0f}, true);

  Label(scene, content.GetTransform(), "Chocolate Store", 96.0f, kSplashTitle, {0.0f, -60.0f}, true);
  Label(scene, content.GetTransform(), "carry, serve, grow", 56.0f, kSplashAccent, {0.0f, -180.0f}, false);

  Engine::RectTransform& black = Stretched(scene, "Black", root);
  // Starts fully transparent, so the splash is visible at first; SplashPanel receives the image
  // below. As it covers the whole screen even while unseen, it is taken out of raycasts so it does
  // not catch pointer input.
  Engine::Image& blackImage = black.GetGameObject().AddComponent<Engine::Image>(Engine::Sprite{}, kCurtainColor.WithAlpha(0.0f));
  blackImage.SetRaycastTarget(false);
  canvas.AddComponent<SplashPanel>().blackImage = blackImage;
}

// The position in the list is the build index: Start is 0, Splash is 1 and the stages follow from
// 2, so a scene inserted before them would shift every stage.
std::vector<Engine::SceneEntry> MakeSceneList(const std::vector<StageScene>& stages) {
  std::vector<std::string> names;
  for (const StageScene& stage : stages) names.push_back(stage.name);
  std::vector<Engine::SceneEntry> list;
  // The names are captured by value because the builder runs after this function has returned. The
  // stages' own builders are copied too, but whatever they refer to must still outlive the list.
  list.push_back({"Start", [names](Engine::Scene& scene) { BuildStartScene(scene, names); }});
  list.push_back({"Splash", BuildSplashScene});
  for (const StageScene& stage : stages) list.push_back({stage.name, stage.build});
  return list;
}

}  // namespace Tavrin
