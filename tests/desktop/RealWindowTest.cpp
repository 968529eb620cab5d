// The game as a person plays it: a real X window (on Xvfb, started here), steered with held keys
// (W, then an arrow key) and with a mouse drag on the floating joystick (xdotool sends both, as a
// keyboard and a mouse would), read back from the display, then closed with the close request a
// window manager sends. The store it saved must hold the walk the inputs asked for.
//
// The test runs the programs named by TAVRIN_GAME, TAVRIN_XVFB and TAVRIN_XDOTOOL and reads the
// walking speed from the balance file TAVRIN_CONFIG (all set by CMake).
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/core/Clock.h"
#include "engine/json/JsonParse.h"
#include "engine/prefs/SqlitePrefsStore.h"
#include "game/data/Const.h"
#include "game/data/GameProgressData.h"
#include "game/data/PlayerInfoData.h"

// Last: Xlib's macros (None, Bool, Status) would clash with names in the headers above.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kWindowWidth = 540;
constexpr int kWindowHeight = 960;

std::string Variable(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

void Sleep(double seconds) { std::this_thread::sleep_for(std::chrono::duration<double>(seconds)); }

/// A child process of the test, ended (SIGTERM, then SIGKILL) when the test lets go of it.
class Child {
 public:
  /// Starts arguments[0] with the environment; output goes to the files named (or is dropped).
  /// Descriptors without close-on-exec (a pipe's end) are inherited.
  Child(const std::vector<std::string>& arguments, const std::vector<std::string>& environment,
        const std::filesystem::path& output = "/dev/null", const std::filesystem::path& errors = "/dev/null") {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    std::vector<char*> argv;
    for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    std::vector<char*> envp;
    for (const std::string& entry : environment) envp.push_back(const_cast<char*>(entry.c_str()));
    envp.push_back(nullptr);
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data()) != 0) pid = -1;
    posix_spawn_file_actions_destroy(&actions);
  }
  ~Child() {
    if (pid <= 0 || exited) return;
    kill(pid, SIGTERM);
    if (!WaitExit(3.0)) {
      kill(pid, SIGKILL);
      waitpid(pid, nullptr, 0);
    }
  }
  Child(const Child&) = delete;
  Child& operator=(const Child&) = delete;

  bool Started() const { return pid > 0; }
  /// Waits at most seconds for the child to end; its exit code is then in ExitCode.
  bool WaitExit(double seconds) {
    const auto deadline = Clock::now() + std::chrono::duration<double>(seconds);
    while (!exited) {
      int status = 0;
      if (waitpid(pid, &status, WNOHANG) == pid) {
        exited = true;
        exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        break;
      }
      if (Clock::now() > deadline) return false;
      Sleep(0.02);
    }
    return true;
  }
  int ExitCode() const { return exitCode; }

 private:
  pid_t pid = -1;
  bool exited = false;
  int exitCode = -1;
};

/// This process's environment with the entries named in remove left out and extra added.
std::vector<std::string> Environment(const std::vector<std::string>& remove, const std::vector<std::string>& extra) {
  std::vector<std::string> result;
  for (char** entry = environ; *entry; ++entry) {
    const std::string text = *entry;
    const std::string name = text.substr(0, text.find('='));
    if (std::find(remove.begin(), remove.end(), name) == remove.end()) result.push_back(text);
  }
  result.insert(result.end(), extra.begin(), extra.end());
  return result;
}

std::string ReadFile(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

/// The player's walking speed at level 0 with the stick pushed all the way: the game sets the
/// velocity to playerDefaultSpeed times the physics step. [m/s]
float WalkSpeed(const std::filesystem::path& config) {
  const Engine::JsonParseResult parsed = Engine::ParseJsonObject(ReadFile(config));
  return parsed.Ok() ? parsed.value.Float("playerDefaultSpeed") * Engine::Clock().FixedDeltaTime() : 0.0f;
}

/// Polls condition every 50 ms for at most seconds.
bool WaitFor(double seconds, const std::function<bool()>& condition) {
  const auto deadline = Clock::now() + std::chrono::duration<double>(seconds);
  while (Clock::now() < deadline) {
    if (condition()) return true;
    Sleep(0.05);
  }
  return condition();
}

/// A picture of the window read back from the X server, 8-bit channels.
struct Picture {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgb;  ///< Rows from the top.

  /// Pixels in the box (centre, half sides) for which keep(r, g, b) holds.
  int Count(int centreX, int centreY, int halfWidth, int halfHeight,
            const std::function<bool(int, int, int)>& keep) const {
    int count = 0;
    for (int y = std::max(0, centreY - halfHeight); y < std::min(height, centreY + halfHeight); ++y) {
      for (int x = std::max(0, centreX - halfWidth); x < std::min(width, centreX + halfWidth); ++x) {
        const uint8_t* pixel = &rgb[(static_cast<size_t>(y) * width + x) * 3];
        if (keep(pixel[0], pixel[1], pixel[2])) ++count;
      }
    }
    return count;
  }
};

/// The display the test started, seen through Xlib.
class TestDisplay {
 public:
  explicit TestDisplay(const std::string& name) : display(XOpenDisplay(name.c_str())) {}
  ~TestDisplay() {
    if (display) XCloseDisplay(display);
  }
  TestDisplay(const TestDisplay&) = delete;
  TestDisplay& operator=(const TestDisplay&) = delete;
  bool Open() const { return display != nullptr; }

  /// The mapped top-level window titled title, or 0.
  ::Window FindWindow(const std::string& title) const {
    ::Window root = 0, parent = 0;
    ::Window* children = nullptr;
    unsigned int count = 0;
    ::Window found = 0;
    if (XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count) == 0) return 0;
    for (unsigned int i = 0; i < count && !found; ++i) {
      char* name = nullptr;
      XWindowAttributes attributes;
      if (XFetchName(display, children[i], &name) && name && title == name &&
          XGetWindowAttributes(display, children[i], &attributes) && attributes.map_state == IsViewable) {
        found = children[i];
      }
      if (name) XFree(name);
    }
    if (children) XFree(children);
    return found;
  }

  /// What the display shows of window: a screenshot of the screen, cut to the window.
  Picture Shoot(::Window window) const {
    Picture picture;
    XWindowAttributes attributes;
    ::Window child = 0;
    int x = 0, y = 0;
    if (!XGetWindowAttributes(display, window, &attributes) ||
        !XTranslateCoordinates(display, window, DefaultRootWindow(display), 0, 0, &x, &y, &child)) {
      return picture;
    }
    XImage* image = XGetImage(display, DefaultRootWindow(display), x, y, static_cast<unsigned>(attributes.width),
                              static_cast<unsigned>(attributes.height), AllPlanes, ZPixmap);
    if (!image) return picture;
    picture.width = attributes.width;
    picture.height = attributes.height;
    picture.rgb.resize(static_cast<size_t>(picture.width) * picture.height * 3);
    const auto channel = [](unsigned long pixel, unsigned long mask) {
      int shift = 0;
      while (mask && !(mask & 1)) {
        mask >>= 1;
        ++shift;
      }
      return static_cast<uint8_t>(((pixel >> shift) & mask) * 255 / (mask ? mask : 1));
    };
    for (int row = 0; row < picture.height; ++row) {
      for (int column = 0; column < picture.width; ++column) {
        const unsigned long pixel = XGetPixel(image, column, row);
        uint8_t* out = &picture.rgb[(static_cast<size_t>(row) * picture.width + column) * 3];
        out[0] = channel(pixel, image->red_mask);
        out[1] = channel(pixel, image->green_mask);
        out[2] = channel(pixel, image->blue_mask);
      }
    }
    XDestroyImage(image);
    return picture;
  }

  /// The width and height of the icon the window gives the desktop (_NET_WM_ICON: width,
  /// height, then the pixels), or 0 x 0.
  std::pair<long, long> IconSize(::Window window) const {
    Atom type = 0;
    int format = 0;
    unsigned long items = 0, after = 0;
    unsigned char* data = nullptr;
    std::pair<long, long> size{0, 0};
    if (XGetWindowProperty(display, window, XInternAtom(display, "_NET_WM_ICON", False), 0, 2, False, AnyPropertyType,
                           &type, &format, &items, &after, &data) == Success &&
        data && format == 32 && items == 2) {
      const long* values = reinterpret_cast<const long*>(data);
      size = {values[0], values[1]};
    }
    if (data) XFree(data);
    return size;
  }

  /// What a window manager sends when the window's close button is pressed.
  void RequestClose(::Window window) const {
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(display, window, False, NoEventMask, &event);
    XFlush(display);
  }

 private:
  ::Display* display;
};

class RealWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    game = Variable("TAVRIN_GAME");
    xvfb = Variable("TAVRIN_XVFB");
    xdotool = Variable("TAVRIN_XDOTOOL");
    ASSERT_FALSE(game.empty() || xvfb.empty() || xdotool.empty()) << "TAVRIN_GAME, TAVRIN_XVFB and TAVRIN_XDOTOOL";
    walkSpeed = WalkSpeed(Variable("TAVRIN_CONFIG"));
    ASSERT_GT(walkSpeed, 0.0f) << "no playerDefaultSpeed in TAVRIN_CONFIG";
    work = std::filesystem::temp_directory_path() / ("tavrin-real-window-" + std::to_string(getpid()));
    std::filesystem::remove_all(work);
    std::filesystem::create_directories(work);
  }
  void TearDown() override { std::filesystem::remove_all(work); }

  /// Runs xdotool with arguments on the test's display; false when it fails.
  bool Xdotool(const std::vector<std::string>& arguments) {
    std::vector<std::string> command{xdotool};
    command.insert(command.end(), arguments.begin(), arguments.end());
    Child tool(command, Environment({"DISPLAY"}, {"DISPLAY=" + display}));
    return tool.Started() && tool.WaitExit(10.0) && tool.ExitCode() == 0;
  }
  bool Hold(const std::string& key, double seconds) {
    if (!Xdotool({"keydown", key})) return false;
    Sleep(seconds);
    return Xdotool({"keyup", key});
  }

  std::string game, xvfb, xdotool, display;
  std::filesystem::path work;
  float walkSpeed = 0.0f;  ///< [m/s]
};

/// The player's blue in the window's middle: the stage is up (the splash has no blue).
bool ShowsThePlayer(const Picture& picture) {
  return picture.Count(picture.width / 2, picture.height / 2, 60, 120,
                       [](int r, int g, int b) { return b > 150 && r < 110 && g < 150; }) > 200;
}

/// Nearly white pixels: the floating joystick's knob over the floor.
int KnobPixels(const Picture& picture, int x, int y) {
  return picture.Count(x, y, 18, 18, [](int r, int g, int b) { return r > 242 && g > 242 && b > 238; });
}

TEST_F(RealWindowTest, KeysAndADragWalkThePlayerAndClosingTheWindowSavesTheWalk) {
  // Xvfb picks a free display and writes its number to the pipe once it takes connections.
  int pipeEnds[2];
  ASSERT_EQ(pipe(pipeEnds), 0);
  Child server({xvfb, "-displayfd", std::to_string(pipeEnds[1]), "-screen", "0", "1280x1024x24", "-nolisten", "tcp"},
               Environment({}, {}));
  close(pipeEnds[1]);
  ASSERT_TRUE(server.Started());
  std::string number;
  char digit = 0;
  while (read(pipeEnds[0], &digit, 1) == 1 && digit != '\n') number += digit;
  close(pipeEnds[0]);
  ASSERT_FALSE(number.empty()) << "Xvfb did not start";
  display = ":" + number;
  TestDisplay x(display);
  ASSERT_TRUE(x.Open()) << display;

  const std::filesystem::path data = work / "data";
  Child player({game, "--data-dir", data.string(), "--window",
                std::to_string(kWindowWidth) + "x" + std::to_string(kWindowHeight)},
               Environment({"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"}, {"DISPLAY=" + display}), work / "stdout",
               work / "stderr");
  ASSERT_TRUE(player.Started());
  ::Window window = 0;
  ASSERT_TRUE(WaitFor(30.0, [&] { return (window = x.FindWindow("Tavrin")) != 0; }))
      << "no window; the game said: " << ReadFile(work / "stderr");
  ASSERT_TRUE(WaitFor(40.0, [&] { return ShowsThePlayer(x.Shoot(window)); }))
      << "the stage never showed; the game said: " << ReadFile(work / "stderr");
  Sleep(2.5);  // The tutorial's camera trip to its first target; the stick is off until it ends.
  EXPECT_EQ(x.IconSize(window), (std::pair<long, long>{256, 256})) << "the window shows no icon of the game's";

  const std::string id = std::to_string(window);
  ASSERT_TRUE(Xdotool({"windowfocus", "--sync", id}));
  ASSERT_TRUE(Xdotool({"mousemove", "--window", id, "270", "880"}));
  ASSERT_TRUE(Hold("w", 1.0));     // Up the screen.
  ASSERT_TRUE(Hold("Left", 0.6));  // To the left of the screen.

  // Down the screen on the floating joystick: press below the player, drag 80 px further down.
  // The knob stops at the stick's edge, 70 px from where the finger went down.
  const int pressX = kWindowWidth / 2, pressY = 640, knobY = pressY + 70;
  const int knobBefore = KnobPixels(x.Shoot(window), pressX, knobY);
  const std::string column = std::to_string(pressX);
  ASSERT_TRUE(Xdotool({"mousemove", "--window", id, column, std::to_string(pressY), "mousedown", "1"}));
  ASSERT_TRUE(Xdotool({"mousemove", "--window", id, column, std::to_string(pressY + 40)}));
  ASSERT_TRUE(Xdotool({"mousemove", "--window", id, column, std::to_string(pressY + 80)}));
  Sleep(0.3);
  const int knobDuring = KnobPixels(x.Shoot(window), pressX, knobY);
  Sleep(0.3);
  ASSERT_TRUE(Xdotool({"mouseup", "1"}));
  EXPECT_GT(knobDuring, 800) << "no joystick knob under the drag (" << knobBefore << " white pixels before)";
  EXPECT_LT(knobBefore, knobDuring / 2);

  x.RequestClose(window);
  ASSERT_TRUE(player.WaitExit(15.0)) << "the close request did not end the game";
  EXPECT_EQ(player.ExitCode(), 0);
  EXPECT_EQ(ReadFile(work / "stderr"), "");
  EXPECT_EQ(ReadFile(work / "stdout"), "");

  // The walk, in the camera's frame: forward is up the screen, right is to its right.
  std::unique_ptr<Engine::SqlitePrefsStore> store = Engine::SqlitePrefsStore::Open(data / "prefs.sqlite3");
  Tavrin::PlayerInfoData saved;
  saved.Load(*store, Tavrin::GameProgressData::StageKey(Tavrin::Const::SaveDataKey::PlayerInfo, 0));
  ASSERT_TRUE(saved.IsParse()) << "no player record saved";
  const Engine::Vector3 start{0.0f, 0.0f, 4.5f};
  const Engine::Vector3 walked = saved.GetPlayerPos() - start;
  const float half = std::sqrt(0.5f);
  const float forward = (walked.x + walked.z) * half;
  const float right = (walked.x - walked.z) * half;
  // W for 1 s forward, then the drag for about 0.6 s back; the arrow for 0.6 s to the left.
  // About 0.3 s of the stick's time either way is tolerated; each input alone moves the player
  // at least 0.6 s's worth.
  const float tolerance = 0.3f * walkSpeed;
  EXPECT_NEAR(forward, walkSpeed * (1.0f - 0.6f), tolerance) << "W or the drag did not walk as long as held";
  EXPECT_NEAR(right, -walkSpeed * 0.6f, tolerance) << "the arrow key did not walk as long as held";
}

}  // namespace
