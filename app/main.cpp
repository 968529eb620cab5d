// Until the window and the game exist, the executable runs a headless engine demo.
#include <cstdio>
#include <cstring>
#include <string_view>

#include "engine/core/Application.h"
#include "engine/core/Log.h"

namespace {

class Spinner final : public Engine::Component {
 public:
  void Update() override { GetTransform().Rotate({0.0f, 90.0f * GetClock().DeltaTime(), 0.0f}); }
};

void PrintHelp() {
  std::puts(
      "tavrin: the chocolate store game (engine demo build)\n"
      "  --frames N   run N frames headless, then exit (default 90)\n"
      "  --help       show this text");
}

}  // namespace

int main(int argc, char** argv) {
  int frames = 90;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--help") {
      PrintHelp();
      return 0;
    }
    if (arg == "--frames" && i + 1 < argc) {
      frames = std::atoi(argv[++i]);
      continue;
    }
    std::fprintf(stderr, "tavrin: unknown option '%s' (try --help)\n", argv[i]);
    return 2;
  }
  Engine::Application app;
  app.Scenes().SetBuildList({{"Demo", [](Engine::Scene& scene) {
                                for (int i = 0; i < 5; ++i) {
                                  auto& box = scene.CreateGameObject("Box");
                                  box.GetTransform().SetPosition({static_cast<float>(i) * 2.0f, 0.5f, 0.0f});
                                  box.AddComponent<Spinner>();
                                }
                              }}});
  app.Scenes().LoadSceneNow(0);
  for (int i = 0; i < frames; ++i) app.Step(1.0f / 30.0f);
  std::printf("tavrin: engine demo ran %d frames headless (%zu objects); the window comes with the renderer.\n",
              frames, app.ObjectCount());
  return 0;
}
