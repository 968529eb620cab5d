// The whole frame loop in an offscreen window: fixed screenshot frames, clicks through SDL's
// event queue, and every way a run ends.
#include <SDL.h>
#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <unistd.h>

#include "engine/core/Application.h"
#include "engine/platform/Platform.h"
#include "engine/platform/QuitSignal.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/LogCapture.h"

using namespace Engine;

namespace {

/// Runs a callback with the frame number in every Update.
class FrameScript final : public Component {
 public:
  // Tests put their checks and input into the callback, which runs inside the real loop. The quit
  // counter lets them confirm that the shutdown notice came exactly once.
  explicit FrameScript(std::function<void(uint64_t)> onFrame_) : onFrame(std::move(onFrame_)) {}
  void Update() override { onFrame(GetClock().FrameCount()); }
  void OnApplicationQuit() override { ++quits; }
  int32_t quits = 0;

 private:
  std::function<void(uint64_t)> onFrame;
};

// Goes through SDL's own queue, so the loop has to poll and translate the event as it would real
// input. SDL copies the event, so the local variable may go out of scope. A press and its release
// should be pushed in separate frames, as the click test does.
void PushMouse(uint32_t type, int32_t x, int32_t yFromTop) {
  SDL_Event event{};
  event.type = type;
  event.button.button = SDL_BUTTON_LEFT;
  event.button.x = x;
  event.button.y = yFromTop;
  SDL_PushEvent(&event);
}

class PlatformRunTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The final 0 means don't overwrite, so a driver already chosen in the environment stays in
    // force.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    if (!std::getenv("XDG_RUNTIME_DIR")) setenv("XDG_RUNTIME_DIR", std::filesystem::temp_directory_path().c_str(), 0);
    // Tries video once so that a machine without it skips the tests instead of failing them. The
    // matching quit below undoes this start, leaving the loop to bring up SDL itself.
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) GTEST_SKIP() << "The loop needs SDL video: " << SDL_GetError();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    const char* source = std::getenv("TAVRIN_SOURCE_DIR");
    options.assetDirectory = std::string(source ? source : TAVRIN_TEST_SOURCE_DIR) + "/assets";
    options.window.width = 180;
    options.window.height = 320;
    // Tests run in parallel processes: one file each.
    const std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    screenshot = std::filesystem::temp_directory_path() / ("tavrin-" + name + "-" + std::to_string(getpid()) + ".png");
    // A process id can be reused, and a file left by an earlier run would make the checks for the
    // screenshot's existence meaningless.
    std::filesystem::remove(screenshot);
    Platform::ResetQuitSignal();
  }
  void TearDown() override {
    std::filesystem::remove(screenshot);
    Platform::ResetQuitSignal();
  }

  // Adds the script to the fixture's active scene, so call it before Run. The returned reference
  // is read after Run to count the quits.
  FrameScript& Script(std::function<void(uint64_t)> onFrame) {
    GameObject& object = app.Scenes().ActiveScene().CreateGameObject("Script");
    return object.AddComponent<FrameScript>(std::move(onFrame));
  }

  Application app;
  Platform::RunOptions options;
  std::filesystem::path screenshot;
};

TEST_F(PlatformRunTest, ScreenshotRunStepsFixedFramesWritesThePngAndQuits) {
  GameObject& eye = app.Scenes().ActiveScene().CreateGameObject("Camera");
  eye.SetTag(std::string(Camera::MainCameraTag));
  eye.AddComponent<Camera>().SetBackgroundColor(Color::FromHex(0x336699));
  uint64_t lastFrame = 0;
  FrameScript& script = Script([&](uint64_t frame) { lastFrame = frame; });
  options.screenshotPath = screenshot.string();
  options.frames = 12;

  EXPECT_EQ(Platform::Run(app, options), 0);
  EXPECT_EQ(lastFrame, 12u);
  // A screenshot run advances the clock by a fixed step rather than by real time: 12 frames at
  // 1/30 s make 0.4 s, however long they took to draw.
  EXPECT_NEAR(app.GetClock().GameTime(), 12.0 / 30.0, 1e-5);
  EXPECT_EQ(script.quits, 1);
  EXPECT_EQ(app.GetScreen().Width(), 180);
  ASSERT_TRUE(std::filesystem::exists(screenshot));
  // A size check shows that the file has content; the picture itself isn't compared.
  EXPECT_GT(std::filesystem::file_size(screenshot), 100u);
}

TEST_F(PlatformRunTest, ClickInTheWindowReachesTheButton) {
  GameObject& root = RectTransform::Create(app.Scenes().ActiveScene(), "Canvas").GetGameObject();
  // The reference resolution equals the window size set in SetUp, so one canvas unit is one pixel
  // and the click positions can be worked out by hand.
  root.AddComponent<Canvas>().SetReferenceResolution({180.0f, 320.0f});
  RectTransform& rect = RectTransform::Create(app.Scenes().ActiveScene(), "Button", &root.GetTransform());
  // With both anchors and the pivot at the bottom left, the anchored position is the button's
  // lower left corner.
  rect.SetAnchors({0, 0}, {0, 0});
  rect.SetPivot({0, 0});
  rect.SetSizeDelta({80, 40});
  rect.SetAnchoredPosition({10, 10});  // Pixels 10..90 across, 10..50 up from the bottom.
  rect.GetGameObject().AddComponent<Image>();
  int32_t clicks = 0;
  rect.GetGameObject().AddComponent<Button>().OnClick().AddListener([&] { ++clicks; });
  Script([](uint64_t frame) {
    // Heights are subtracted from 320 because SDL counts from the top. The press lands at (50, 30)
    // and the release at (52, 28), both inside the button, which makes one click. The second pair
    // at x = 150 lies past its right edge at 90 and must add none.
    if (frame == 2) PushMouse(SDL_MOUSEBUTTONDOWN, 50, 320 - 30);
    if (frame == 3) PushMouse(SDL_MOUSEBUTTONUP, 52, 320 - 28);
    if (frame == 4) PushMouse(SDL_MOUSEBUTTONDOWN, 150, 320 - 30);  // Beside the button.
    if (frame == 5) PushMouse(SDL_MOUSEBUTTONUP, 150, 320 - 30);
  });
  // Leaves frames after the last push in frame 5 for the queued release to be handled before the
  // run ends.
  options.frames = 8;
  options.screenshotPath = screenshot.string();  // Fixed frames, no waiting.

  EXPECT_EQ(Platform::Run(app, options), 0);
  EXPECT_EQ(clicks, 1);
}

TEST_F(PlatformRunTest, TheGameQuittingOrATerminationSignalEndsTheRun) {
  for (const bool bySignal : {false, true}) {
    // Each pass needs its own application, because the run before it ended by quitting.
    Application local;
    uint64_t lastFrame = 0;
    FrameScript& script =
        local.Scenes().ActiveScene().CreateGameObject("Script").AddComponent<FrameScript>([&](uint64_t frame) {
          lastFrame = frame;
          if (frame != 3) return;
          if (bySignal) {
            // The default action of SIGTERM would end the whole test process, so getting past this
            // line relies on the loop having its handler installed.
            std::raise(SIGTERM);
          } else {
            local.Quit();
          }
        });
    // Far more than 3, so a last frame of 3 can only come from the early stop and not from the
    // frame limit.
    options.frames = 50;
    options.screenshotPath = screenshot.string();
    EXPECT_EQ(Platform::Run(local, options), 0);
    EXPECT_EQ(lastFrame, 3u) << (bySignal ? "signal" : "quit");
    EXPECT_EQ(script.quits, 1);
    EXPECT_FALSE(std::filesystem::exists(screenshot));  // It stopped before the last frame.
    // A signal flag left set would make the next run look as if it had been asked to quit.
    Platform::ResetQuitSignal();
  }
}

// A screenshot that could not be saved fails the run before its first frame, saying why.
TEST_F(PlatformRunTest, AScreenshotIntoAMissingFolderFailsBeforeTheFirstFrame) {
  // Must exist before Run so that it catches the error logged there.
  Testing::LogCapture log;
  const std::filesystem::path folder = std::filesystem::temp_directory_path() / "no-such-folder";
  options.screenshotPath = (folder / "x.png").string();
  options.frames = 2;
  uint64_t frames = 0;
  Script([&frames](uint64_t) { ++frames; });
  EXPECT_EQ(Platform::Run(app, options), 1);
  EXPECT_EQ(frames, 0u);
  // Comparing the whole list also proves that this was the single error logged.
  EXPECT_EQ(log.Errors(), std::vector<std::string>{"Cannot write the screenshot '" + options.screenshotPath +
                                                   "': the folder '" + folder.string() + "' does not exist"});
}

}  // namespace
