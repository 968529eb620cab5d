// The splash as the game draws it, read back from its own screenshot: the title keeps clear of
// both edges of the window, on the default window and on one narrower than the design.
#include <gtest/gtest.h>
#include <stb/stb_image.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include <unistd.h>

namespace {

struct WindowCase {
  int width;
  int height;
};

class SplashPictureTest : public ::testing::TestWithParam<WindowCase> {};

TEST_P(SplashPictureTest, TheTitleKeepsClearOfTheEdges) {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  const std::string game = TAVRIN_GAME;
  const WindowCase window = GetParam();
  const std::filesystem::path work =
      std::filesystem::temp_directory_path() / ("tavrin-splash-" + std::to_string(getpid()));
  std::filesystem::create_directories(work);
  const std::filesystem::path picture = work / "splash.png";
  // Frame 60 of fixed 1/30 s frames is two seconds in: the splash, fully shown.
  const std::string command = game + " --data-dir " + (work / "data").string() + " --window " +
                              std::to_string(window.width) + "x" + std::to_string(window.height) +
                              " --frames 60 --screenshot " + picture.string();
  ASSERT_EQ(std::system(command.c_str()), 0) << command;

  int width = 0, height = 0, channels = 0;
  std::unique_ptr<stbi_uc, void (*)(void*)> pixels(stbi_load(picture.c_str(), &width, &height, &channels, 3),
                                                   stbi_image_free);
  std::filesystem::remove_all(work);
  ASSERT_TRUE(pixels) << picture;
  // The title's dark brown, in the lower half of the badge-and-title block; the badge above it
  // is caramel and the subtitle below it lighter, so dark pixels are the title's.
  int left = width, right = -1;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const stbi_uc* pixel = pixels.get() + (static_cast<size_t>(y) * width + x) * 3;
      if (pixel[0] < 140 && pixel[1] < 100 && pixel[2] < 80) {
        left = std::min(left, x);
        right = std::max(right, x);
      }
    }
  }
  ASSERT_GE(right, 0) << "no title on the splash";
  const int margin = width / 20;
  EXPECT_GE(left, margin) << "the title starts " << left << " px from the left edge";
  EXPECT_LE(right, width - 1 - margin) << "the title ends " << width - 1 - right << " px from the right edge";
}

INSTANTIATE_TEST_SUITE_P(Windows, SplashPictureTest, ::testing::Values(WindowCase{540, 960}, WindowCase{360, 900}),
                         [](const auto& info) {
                           return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

}  // namespace
